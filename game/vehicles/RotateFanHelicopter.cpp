/*
 * Turns the fan about its local y axis by Speed times the frame time on each OnActive call, so the
 * rate does not depend on the frame rate.
 */
#include "game/vehicles/RotateFanHelicopter.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateFanHelicopter::Reflect(bb::TypeBuilder<RotateFanHelicopter>& t) {
    t.Field("Fan", &RotateFanHelicopter::Fan)
        .Field("Speed", &RotateFanHelicopter::Speed)
        .Method("OnActive", &RotateFanHelicopter::OnActive);
}

void RotateFanHelicopter::OnActive() {
    bb::Transform* fan = Fan.Get();
    if (!fan) return;
    // At 1080 degrees per second a 0.02 s frame adds 21.6 degrees; fmod takes off full turns so
    // the angle does not grow.
    const float y = std::fmod(fan->localEulerAngles().y + Speed * bb::Time::deltaTime(), 360.0f);
    fan->SetLocalEulerAngles({0, y, 0});
}

}  // namespace game
