/*
 * Places a rectangle inside its parent's rectangle and keeps the result in step with the object's
 * Transform. The setters share one order: take over any outside move of the Transform while the
 * old anchors and pivot still hold, change the fields, then write the new local position. Reads of
 * the anchored position do the first step too, which is why the fields it touches are mutable.
 * Sizes are not stored: they are worked out on demand by walking up the parents until a root
 * canvas supplies a fixed rectangle.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace bb {

namespace {
struct Preset {
    Vec2 min, max, pivot;
};

// Built on the first call and shared afterwards. The transparent comparator std::less<> lets
// ApplyPreset look up a string_view without making a std::string.
const std::map<std::string, Preset, std::less<>>& Presets() {
    static const std::map<std::string, Preset, std::less<>> presets{
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"top", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}},
        {"bottom", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}},
        {"right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}},
        {"topLeft", {{0, 1}, {0, 1}, {0, 1}}},
        {"topRight", {{1, 1}, {1, 1}, {1, 1}}},
        {"bottomLeft", {{0, 0}, {0, 0}, {0, 0}}},
        {"bottomRight", {{1, 0}, {1, 0}, {1, 0}}},
        {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}}},
        {"topStretch", {{0, 1}, {1, 1}, {0.5f, 1}}},
        {"middleStretch", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}},
        {"bottomStretch", {{0, 0}, {1, 0}, {0.5f, 0}}},
        {"leftStretch", {{0, 0}, {0, 1}, {0, 0.5f}}},
        {"centerStretch", {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}}},
        {"rightStretch", {{1, 0}, {1, 1}, {1, 0.5f}}},
    };
    return presets;
}

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("localScale", &RectTransform::initialScale_)
        .Field("localRotation", &RectTransform::initialRotation_)
        .Field("preset", &RectTransform::preset_);
}

// Without a preset nothing is placed here: the position waits for the first setter or
// SyncTransform. An unknown preset is logged and the anchors from the fields stand.
void RectTransform::Awake() {
    if (!preset_.empty() && !ApplyPreset(preset_))
        LogError("RectTransform on " + gameObject()->name + ": unknown preset '" + preset_ + "'");
    // Only values that differ from the defaults are written, so a scale or rotation already on the
    // Transform survives when the template gives none.
    if (!(initialScale_ == Vec3{1, 1, 1})) transform().SetLocalScale(initialScale_);
    if (initialRotation_ != 0) transform().SetLocalRotation(initialRotation_);
}

bool RectTransform::ApplyPreset(std::string_view name) {
    auto it = Presets().find(name);
    if (it == Presets().end()) return false;
    // Must run before the anchors change, since an outside move is converted to an anchored
    // position with the anchors it was made under.
    PullOutsideMove();
    anchorMin_ = it->second.min;
    anchorMax_ = it->second.max;
    pivot_ = it->second.pivot;
    // On a stretched axis sizeDelta is added to the anchored span. In a parent 400 wide, "stretch"
    // with the default 100 would give 500; setting it to 0 gives exactly 400. The test is by
    // value, so a sizeDelta set to 100 on purpose is cleared as well.
    for (int axis = 0; axis < 2; ++axis)
        if (At(anchorMax_, axis) != At(anchorMin_, axis) &&
            At(sizeDelta_, axis) == (axis == 0 ? kDefaultSize.x : kDefaultSize.y))
            At(sizeDelta_, axis) = 0;
    WriteTransform();
    return true;
}

bool RectTransform::DrivenByCanvas() const {
    const Canvas* canvas = FindUi<Canvas>(*gameObject());
    return canvas && canvas->isRootCanvas();
}

Rect RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    if (!p) return {};
    const RectTransform* pr = FindUi<RectTransform>(*p->gameObject());
    return pr ? pr->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = FindUi<Canvas>(*gameObject()); canvas && canvas->isRootCanvas())
        return canvas->rootRect();
    Rect pr = parentRect();
    // The anchors' share of the parent plus sizeDelta: anchors 0.25 and 0.75 in a parent 400 wide
    // with sizeDelta 20 give 220, and a pivot of 0.5 then puts the left edge at -110.
    Vec2 size{(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
              (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's local space from which the anchored position is measured: the pivot's
// fraction of the way between the two anchors. With a parent from -200 to 200, anchors 0 and 1 and
// pivot 0.5 it is 0; with pivot 0 it is -200.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    Vec2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    Vec2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::PullOutsideMove() const {
    // Until the first write the Transform's position says nothing about the anchors, and reading
    // it would overwrite the anchored position loaded from the template.
    if (!synced_) return;
    Vec3 local = transform().localPosition();
    // Exact comparison is right here: written_ holds the very value last stored, so a difference
    // means someone else moved the Transform.
    if (local.x == written_.x && local.y == written_.y) return;
    written_ = local.xy();
    anchoredPosition_ = written_ - AnchorReference(parentRect());
}

void RectTransform::WriteTransform() {
    // A root canvas does not take its place from anchors, so its Transform is left alone.
    if (DrivenByCanvas()) return;
    Vec2 want = AnchorReference(parentRect()) + anchoredPosition_;
    Vec3 local = transform().localPosition();
    // Depth is kept, and an unchanged position is not written again.
    if (local.x != want.x || local.y != want.y) transform().SetLocalPosition({want, local.z});
    written_ = want;
    synced_ = true;
}

void RectTransform::SyncTransform() {
    // When only the parent's size has changed the pull finds nothing, and the write moves the
    // Transform to the new reference point with the same anchored position.
    PullOutsideMove();
    WriteTransform();
}

Vec2 RectTransform::anchoredPosition() const {
    PullOutsideMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    PullOutsideMove();
    anchorMin_ = min;
    anchorMax_ = max;
    WriteTransform();
}

void RectTransform::SetPivot(Vec2 v) {
    PullOutsideMove();
    pivot_ = v;
    WriteTransform();
}

// No pull first: the new value replaces both coordinates, so an outside move would be discarded
// anyway.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    WriteTransform();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    PullOutsideMove();
    sizeDelta_ = v;
    WriteTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Rect pr = parentRect();
    Vec2 delta = sizeDelta_;
    // The formula of rect() solved for sizeDelta: a size of 300 with anchors 0 and 1 in a parent
    // of 400 gives -100.
    At(delta, a) = size - (At(anchorMax_, a) - At(anchorMin_, a)) * (a == 0 ? pr.width : pr.height);
    SetSizeDelta(delta);
}

void RectTransform::DriveAxis(int axis, float anchor, float position, std::optional<float> size) {
    // The driven axis is overwritten below, but the other one must keep a move made from outside.
    PullOutsideMove();
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(anchoredPosition_, axis) = position;
    if (size) At(sizeDelta_, axis) = *size;
    WriteTransform();
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin()}), t.TransformPoint({r.xMin(), r.yMax()}),
            t.TransformPoint({r.xMax(), r.yMax()}), t.TransformPoint({r.xMax(), r.yMin()})};
}

Rect RectTransform::worldRect() const {
    auto c = GetWorldCorners();
    // Rotation or a negative scale can make any corner the lowest or highest, so all four are
    // compared.
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    return transform().InverseTransformPoint(world);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec2 p = WorldToLocal(world);
    Rect r = rect();
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

Vec2 ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint) {
    return rect.WorldToLocal(screenPoint);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
    return rect.ContainsWorldPoint(screenPoint);
}

RectTransform& RequireRectTransform(GameObject& object) {
    if (auto* rt = FindUi<RectTransform>(object)) return *rt;
    return *object.AddComponent<RectTransform>();
}

}  // namespace bb
