/*
 * Lays out the canvases and flattens them into one back-to-front list of graphics, which also
 * answers touch queries. Build runs the layout first, since clips are taken from world rectangles,
 * then goes through the sorted layers and collects each one's graphics with the clip, alpha and
 * ray blocking inherited from above. Raycasts read that list from its end, so the topmost graphic
 * is found first.
 */
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiLookup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace bb {

namespace {
// Works from the leaves up, so a fitter runs after the active objects below it have been sized.
void FitSizes(Transform& t) {
    for (size_t i = 0; i < t.children().size(); ++i) {
        Transform* child = t.children()[i];
        if (child->gameObject()->activeInHierarchy()) FitSizes(*child);
    }
    if (auto* fitter = FindUi<ContentSizeFitter>(*t.gameObject()); fitter && fitter->enabled())
        fitter->Apply();
}

// Works from the top down: a group arranges its children before they are visited, and their own
// transforms are then synced from the result.
void Arrange(Transform& t) {
    if (auto* rt = FindUi<RectTransform>(*t.gameObject())) rt->SyncTransform();
    if (auto* group = FindUi<LayoutGroup>(*t.gameObject()); group && group->enabled()) group->Arrange();
    for (size_t i = 0; i < t.children().size(); ++i) {
        Transform* child = t.children()[i];
        if (child->gameObject()->activeInHierarchy()) Arrange(*child);
    }
}

// Sibling path from the scene (active scene below the persistent one), for hierarchy ordering.
std::vector<int> HierarchyKey(const Transform& t) {
    std::vector<int> key;
    const Transform* node = &t;
    // Indices are collected from the node up and reversed at the end. The third child of the first
    // child of scene root 3 in the active scene collects 2, 0, 3, 0 and becomes 0, 3, 0, 2. A
    // parent's key is a prefix of its child's, so parents sort first.
    for (; node->parent(); node = node->parent()) key.push_back(node->GetSiblingIndex());
    GameObject* root = node->gameObject();
    auto roots = root->scene() ? root->scene()->GetRootGameObjects() : std::vector<GameObject*>{};
    // A root without a scene searches an empty list and gets position 0.
    key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), root) - roots.begin()));
    Engine* engine = Engine::Current();
    key.push_back(engine && root->scene() == &engine->persistentScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

bool Usable(const Canvas* c) {
    return c->enabled() && !c->IsDestroying() && c->gameObject()->activeInHierarchy();
}
}  // namespace

std::optional<Rect> IntersectClip(std::optional<Rect> a, const Rect& b) {
    if (!a) return b;
    Vec2 lo{std::max(a->xMin(), b.xMin()), std::max(a->yMin(), b.yMin())};
    Vec2 hi{std::min(a->xMax(), b.xMax()), std::min(a->yMax(), b.yMax())};
    // Rectangles that do not meet give an empty one rather than a negative size: 0..10 against
    // 20..30 has low 20 and high 10, so high is raised to 20 and the width is 0.
    return Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

// The order matters: the root's placement comes first, then the content sizes, and the groups
// arrange with those sizes known.
void LayoutCanvas(Canvas& root) {
    root.UpdateRootTransform();
    FitSizes(root.transform());
    Arrange(root.transform());
}

void UpdateCanvasLayouts() {
    // The roots are gathered before any layout runs, so layout code is not called while the list
    // of enabled canvases is being read.
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::Enabled())
        if (Usable(c) && c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) LayoutCanvas(*c);
}

std::vector<Canvas*> CanvasLayers() {
    std::vector<std::pair<std::pair<int, std::vector<int>>, Canvas*>> layers;
    // Pairs compare by sortingOrder first, so the hierarchy decides just between layers of equal
    // order.
    for (Canvas* c : Canvas::Enabled())
        if (Usable(c) && c->startsLayer())
            layers.push_back({{c->sortingOrder, HierarchyKey(c->transform())}, c});
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& [key, c] : layers) out.push_back(c);
    return out;
}

UiFrame UiFrame::Build() {
    UpdateCanvasLayouts();
    UiFrame frame;
    for (Canvas* layer : CanvasLayers()) {
        // A nested layer inherits the groups and masks above it.
        std::optional<Rect> clip;
        GroupState group = GroupStateOf(
            layer->transform().parent() ? *layer->transform().parent()->gameObject() : *layer->gameObject());
        // A layer without a parent asked for its own group above. That state is dropped because
        // Collect applies the same group again, and an alpha of 0.5 would otherwise end up as
        // 0.25.
        if (!layer->transform().parent()) group = {};
        for (const Transform* t = layer->transform().parent(); t; t = t->parent())
            if (auto* mask = FindUi<RectMask2D>(*t->gameObject()); mask && mask->enabled())
                if (auto* rt = FindUi<RectTransform>(*t->gameObject()))
                    clip = IntersectClip(clip, rt->worldRect());
        frame.Collect(layer->transform(), layer->transform(), clip, group.alpha, group.blocksRaycasts,
                      layer->scaleFactor());
    }
    return frame;
}

void UiFrame::Collect(Transform& node, const Transform& layerRoot, std::optional<Rect> clip, float alpha,
                      bool blocks, float scale) {
    GameObject* go = node.gameObject();
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    if (&node != &layerRoot)
        if (const Canvas* c = FindUi<Canvas>(*go); c && c->startsLayer()) return;  // drawn as its own layer
    if (const CanvasGroup* g = FindUi<CanvasGroup>(*go); g && g->enabled()) {
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        // One non-blocking group switches off rays for everything below it, until a group that
        // ignores its parents sets its own value.
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    static const TypeInfo& graphicType = TypeRegistry::Get<Graphic>();
    // The type test covers classes derived from Graphic and is what makes the static_cast valid.
    for (Component* c : go->components())
        if (c->GetType().IsA(graphicType) && c->enabled() && !c->IsDestroying())
            items_.push_back({static_cast<Graphic*>(c), clip, alpha, blocks, scale});
    // Applied after the object's own graphics are listed, so a mask clips what is below it and not
    // itself.
    if (const RectMask2D* mask = FindUi<RectMask2D>(*go); mask && mask->enabled())
        if (const RectTransform* rt = FindUi<RectTransform>(*go)) clip = IntersectClip(clip, rt->worldRect());
    for (size_t i = 0; i < node.children().size(); ++i)
        Collect(*node.children()[i], layerRoot, clip, alpha, blocks, scale);
}

std::vector<Graphic*> UiFrame::RaycastAll(Vec2 world) const {
    std::vector<Graphic*> hits;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // The frame may outlive its graphics or their state, so the Ref and the flags are checked
        // again here, while clip and blocking are those recorded by Build.
        Graphic* g = it->graphic.Get();
        if (!g || !g->raycastTarget || !it->blocksRaycasts || !g->isActiveAndEnabled() || g->IsDestroying())
            continue;
        if (it->clip && !it->clip->Contains(world)) continue;
        if (g->HitTest(world)) hits.push_back(g);
    }
    return hits;
}

Graphic* UiFrame::Raycast(Vec2 world) const {
    auto hits = RaycastAll(world);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace bb
