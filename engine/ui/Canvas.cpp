/*
 * Keeps the list of enabled canvases and fits a root canvas to the output. Scale settings come
 * from the topmost enabled canvas, found by walking up the parents, so a nested canvas's own
 * settings do not affect its scale. UpdateRootTransform applies that scale and the output centre
 * to the transform, and rootRect gives the same area in canvas units.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLookup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"

namespace bb {

namespace {
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

Vec2 OutputSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("match", &Canvas::match)
        .Field("scaleFactorConstant", &Canvas::scaleFactorConstant)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return List();
}
void Canvas::ForceUpdateCanvases() {
    UpdateCanvasLayouts();
}

void Canvas::Awake() {
    RequireRectTransform(*gameObject());
}

void Canvas::OnEnable() {
    if (!listed_) List().push_back(this);
    listed_ = true;
}
void Canvas::OnDisable() {
    Unlist();
}
void Canvas::OnDestroy() {
    Unlist();
}

// Called from both OnDisable and OnDestroy; listed_ makes the second call do nothing.
void Canvas::Unlist() {
    if (listed_) std::erase(List(), this);
    listed_ = false;
}

bool Canvas::isRootCanvas() const {
    if (!enabled()) return false;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = FindUi<Canvas>(*t->gameObject()); c && c->enabled()) return false;
    return true;
}

// The walk goes on past the first match, so the last enabled canvas found, the topmost, wins.
const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = FindUi<Canvas>(*t->gameObject()); c && c->enabled()) root = c;
    return root;
}

float Canvas::ScaleFactorFor(Vec2 output, Vec2 reference, ScreenMatchMode mode, float match, float constant) {
    // Keeps zero sizes out of the divisions and the logarithms below.
    if (reference.x <= 0 || reference.y <= 0 || output.x <= 0 || output.y <= 0) return 1;
    float sx = output.x / reference.x, sy = output.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::ConstantPixelSize:
            return constant > 0 ? constant : 1;
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending logarithms lets opposite ratios cancel: sx 2 and sy 0.5 at match 0.5 give 1
            // and -1, so the scale is 1, where a plain average would give 1.25.
            return std::exp2(Lerp(std::log2(sx), std::log2(sy), Clamp01(match)));
    }
    return 1;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return ScaleFactorFor(OutputSize(), root->referenceResolution, root->screenMatchMode, root->match,
                          root->scaleFactorConstant);
}

Rect Canvas::rootRect() const {
    Vec2 size = OutputSize() / scaleFactor();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::UpdateRootTransform() {
    Transform& t = transform();
    float s = scaleFactor();
    Vec2 parentScale = t.parent() ? t.parent()->lossyScale() : Vec2{1, 1};
    // Divides out the parent's scale so the canvas ends up at s overall: s 1.5 under a parent
    // scaled by 3 gives a local 0.5. A parent scale of zero falls back to s.
    Vec3 scale{parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s, 1};
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
    if (std::fabs(t.rotation()) > 1e-4f) t.SetRotation(0);
    Vec2 centre = OutputSize() * 0.5f;
    if (!(t.position().xy() == centre)) t.SetPosition(centre);
}

}  // namespace bb
