/*
 * Turns presses into click, hold and fall-back events. The pointer handlers only set flags and
 * fire the release event, while Update moves currentTime and reports it each frame.
 */
#include "game/input/HoldButtonExtension.h"

#include "engine/core/Time.h"

namespace game {

void HoldButtonExtension::Reflect(bb::TypeBuilder<HoldButtonExtension>& t) {
    t.Field("OnHoldButton", &HoldButtonExtension::OnHoldButton)
        .Field("OnClick", &HoldButtonExtension::OnClick)
        .Field("OnHoldEnd", &HoldButtonExtension::OnHoldEnd)
        .Field("RatioDown", &HoldButtonExtension::RatioDown)
        .Field("ParameterWithOutput", &HoldButtonExtension::ParameterWithOutput)
        .Field("OnlyListenPressed", &HoldButtonExtension::OnlyListenPressed)
        .Field("DelayPressed", &HoldButtonExtension::DelayPressed)
        .Method("PointerDown", &HoldButtonExtension::PointerDown)
        .Method("PointerUp", &HoldButtonExtension::PointerUp);
}

void HoldButtonExtension::OnPointerDown(bb::PointerEventData&) {
    PointerDown();
}
void HoldButtonExtension::OnPointerUp(bb::PointerEventData&) {
    PointerUp();
}

void HoldButtonExtension::PointerDown() {
    isPressed = true;
    isBeginEnd = true;
}

void HoldButtonExtension::PointerUp() {
    // isHolding is set by Update once DelayPressed is reached, so a release before that counts as
    // a click.
    if (isHolding)
        OnHoldEnd.Invoke();
    else
        OnClick.Invoke();
    isPressed = false;
    isHolding = false;
}

void HoldButtonExtension::Update() {
    float t = currentTime;
    float dt = bb::Time::deltaTime();
    if (isPressed) {
        // currentTime is not reset by a press, so pressing again during the fall-back carries on
        // from the value reached.
        if (t >= DelayPressed) {
            Report(t);
            isHolding = true;
        }
        currentTime = t + dt;
    } else if (t > 0) {
        if (OnlyListenPressed) {
            currentTime = 0;
            return;
        }
        Report(t);
        // With RatioDown 0.7, a frame of 0.1 s takes 0.05 down to -0.02. That value is not
        // reported; the branch below sends an exact 0 once instead.
        currentTime = t - RatioDown * dt;  // may end a little below 0; the next press starts there
    } else if (isBeginEnd) {
        if (!OnlyListenPressed) Report(0);
        isBeginEnd = false;
    }
}

}  // namespace game
