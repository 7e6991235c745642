#pragma once
// A scrolling view: the content rectangle moves inside the viewport (which clips drawing and
// touches) when dragged, with inertia after the release, an elastic pull back when dragged past
// an edge (or a hard stop with Clamped), and wheel steps. Buttons inside still click on a tap;
// a drag past the threshold goes to the scroll view instead.
//
// Templates: {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
//   "horizontal": false, "vertical": true, "movementType": "Elastic", "elasticity": 0.1,
//   "inertia": true, "decelerationRate": 0.135, "scrollSensitivity": 60, "onValueChanged": [...]}
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class RectTransform;

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
    BB_COMPONENT(ScrollRect)
public:
    static void Reflect(TypeBuilder<ScrollRect>& t);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the own rectangle when not given
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60;     // canvas units per wheel step
    Event<Vec2> onValueChanged;       // the normalised position

    // 0 at the bottom (left), 1 at the top (right); content no larger than the view reads 0.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void ScrollToTop();
    void StopMovement() { velocity_ = {}; }
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void EnsureMask();
    RectTransform* View() const;
    // Content and view boxes in the viewport's local space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move (by `delta` more) to be back inside the view.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);

    Vec2 velocity_;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    bool dragging_ = false;
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace bb
