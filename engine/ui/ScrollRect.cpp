/*
 * Scrolls by changing the content's anchored position, from drags, wheel steps, or a normalised
 * position set by code. Content and view are compared as boxes in the view's local space, and
 * CalculateOffset turns a gap between them into the correction that closes it. A drag records its
 * start, then places the content on each move; LateUpdate meanwhile samples the speed. After the
 * release LateUpdate uses that speed for the glide, springs or clamps at the edges, and reports a
 * changed position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace bb {

namespace {
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Rect& r, int axis, bool max) {
    return axis == 0 ? (max ? r.xMax() : r.xMin()) : (max ? r.yMax() : r.yMin());
}
float SizeOn(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// Stretchy pull past an edge: the further out, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize. A pull of 100 in a view of 400 gives (1 - 1
    // / 1.1375) * 400, about 48.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (as game engines' SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or crossed the target from the side it started on; the spring
    // then stops dead there instead of swinging back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}
}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("ScrollToTop", &ScrollRect::ScrollToTop);
}

// The view clips what scrolls inside it. Templates name the viewport before Awake; code that
// builds a scroll view sets it after, so without one the own rectangle is made the clip at Start.
void ScrollRect::Awake() {
    RequireRectTransform(*gameObject());
    if (viewport) EnsureMask();
}

void ScrollRect::Start() {
    EnsureMask();
}

// Called from both Awake and Start, so it looks for an existing mask before adding one.
void ScrollRect::EnsureMask() {
    GameObject* view = View()->gameObject();
    if (!view->GetComponent<RectMask2D>()) view->AddComponent<RectMask2D>();
}

// Never null: without a viewport the own rectangle serves, and is added if the object has none.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return &RequireRectTransform(*gameObject());
}

Rect ScrollRect::ViewBounds() const {
    return View()->rect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    RectTransform* view = View();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Corners go through world space, so the content's own scale and rotation are included in the
    // box.
    for (Vec2 corner : c->GetWorldCorners()) {
        Vec2 p = view->WorldToLocal(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect bounds = Rect::MinMax(lo, hi);
    // Content smaller than the view counts as view-sized, grown away from its pivot.
    Rect vb = ViewBounds();
    Vec2 pivot = c->pivot();
    // Content 100 high with pivot y 1 in a view 400 high has an excess of 300: the box's bottom
    // drops by 300 and its top stays put. Short content therefore rests against the edge its pivot
    // names, rather than being free to move within the view.
    if (float excess = vb.width - bounds.width; excess > 0) {
        bounds.x -= excess * pivot.x;
        bounds.width = vb.width;
    }
    if (float excess = vb.height - bounds.height; excess > 0) {
        bounds.y -= excess * pivot.y;
        bounds.height = vb.height;
    }
    return bounds;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect cb = ContentBounds();
    Rect vb = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // A switched-off axis asks for no correction, wherever the content lies on it.
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // The move is tested before it is made. With a view from -200 to 200, content whose top
        // would land at 150 gets a vertical offset of +50.
        float d = At(delta, axis);
        float lo = At(cb, axis, false) + d, hi = At(cb, axis, true) + d;
        // Vertical lists start at the top, horizontal ones at the left.
        if (axis == 1) {
            if (hi < At(vb, 1, true))
                At(offset, 1) = At(vb, 1, true) - hi;
            else if (lo > At(vb, 1, false))
                At(offset, 1) = At(vb, 1, false) - lo;
        } else {
            if (lo > At(vb, 0, false))
                At(offset, 0) = At(vb, 0, false) - lo;
            else if (hi < At(vb, 0, true))
                At(offset, 0) = At(vb, 0, true) - hi;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 current = c->anchoredPosition();
    // An axis that is off keeps its present position, so sideways finger movement does not shift a
    // vertical list.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!(position == current)) c->SetAnchoredPosition(position);
}

// Ends any glide left from an earlier release.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) return;
    // The press position is used rather than the present one, so movement made before the drag was
    // recognised counts in the first OnDrag.
    pointerStart_ = View()->WorldToLocal(data.pressPosition);  // the content stays under the finger
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    Vec2 local = View()->WorldToLocal(data.position);
    // Worked out from the start of the drag each time, not added to the last position. The edge
    // resistance below therefore does not build up from event to event, and a finger that returns
    // brings the content back with it.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge; Elastic then lets part of the overshoot back in.
    // Pulled 100 too far in a view of 400, the content shows about 48 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect vb = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) return;
    Vec2 delta;
    // The vertical axis wins when both are on. A positive step lowers the content, which brings
    // its upper part into view; with the default sensitivity one step is 60 units.
    if (vertical)
        delta.y = -data.scrollDelta;
    else if (horizontal)
        delta.x = data.scrollDelta;
    Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic is held at the edge here just like Clamped, so the wheel does not cause a spring
    // back.
    if (movementType != MovementType::Unrestricted)
        position += CalculateOffset(position - content->anchoredPosition());
    velocity_ = {};
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps the scrolling independent of the game's time scale.
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    // During a drag OnDrag alone places the content; a spring working here would fight the finger.
    if (dt > 0 && !dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (!(axis == 0 ? horizontal : vertical)) {
                v = 0;
                continue;
            }
            // Past an edge the spring replaces the glide on this axis. It takes over the present
            // velocity, so a fast fling runs on a little before it turns back.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float p = At(position, axis);
                At(position, axis) = SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second however many frames that took.
                v *= std::pow(decelerationRate, dt);
                // Exponential decay would not reach zero for a long time, so less than 1 unit per
                // second counts as rest.
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // A glide step may cross the edge; Clamped cuts it back before it is shown.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vec2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
        // Blended so that one jerky frame does not set the release speed: a frame of 0.02 s has a
        // weight of 0.2. Holding the finger still before letting go lets the speed die away.
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    // Updated outside drags too, so the first sample of a new drag measures one frame's movement
    // and not the distance since the last drag.
    previousPosition_ = c->anchoredPosition();
    Vec2 normalized{horizontalNormalizedPosition(), verticalNormalizedPosition()};
    // The last value starts at (-1, -1), so a first position within 0 to 1 is always reported.
    if (!(normalized == lastNormalized_)) {
        lastNormalized_ = normalized;
        onValueChanged.Invoke(normalized);
    }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    if (!content) return 0;
    Rect cb = ContentBounds(), vb = ViewBounds();
    float hidden = SizeOn(cb, axis) - SizeOn(vb, axis);
    if (hidden <= 0.001f) return At(vb, axis, false) > At(cb, axis, false) + 0.001f ? 1.0f : 0.0f;
    // Content 1000 high in a view of 400 hides 600; with its bottom 300 below the view's bottom
    // the result is 0.5. Past an edge the value leaves the range 0 to 1.
    return (At(vb, axis, false) - At(cb, axis, false)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cb = ContentBounds(), vb = ViewBounds();
    float hidden = std::max(0.0f, SizeOn(cb, axis) - SizeOn(vb, axis));
    // For value 1, a view from -200 to 200 and 600 hidden, the content's bottom goes to -800, so
    // the top of its 1000 units meets the view's top at 200.
    float contentMin = At(vb, axis, false) - Clamp01(value) * hidden;
    Vec2 position = c->anchoredPosition();
    At(position, axis) += contentMin - At(cb, axis, false);
    if (std::fabs(At(position, axis) - (axis == 0 ? c->anchoredPosition().x : c->anchoredPosition().y)) >
        0.001f)
        c->SetAnchoredPosition(position);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOnAxis(1, value);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOnAxis(0, value);
}

void ScrollRect::ScrollToTop() {
    // Remaining speed would otherwise carry the content away from the top at the next LateUpdate.
    StopMovement();
    SetVerticalNormalizedPosition(1);
}

}  // namespace bb
