#include "game/pools/DestroySelfTimer.h"

#include "engine/core/Time.h"
#include "game/pools/PoolExtension.h"

namespace game {

void DestroySelfTimer::SetTimer(float seconds) {
    timer = seconds;
    remaining = seconds;
    isEnable = true;
}

void DestroySelfTimer::OnSpawn() {
    remaining = timer;
    isEnable = true;
}

void DestroySelfTimer::OnDespawn() {
    isEnable = false;
}

void DestroySelfTimer::Update() {
    if (!isEnable) return;
    remaining -= bb::Time::deltaTime();
    if (remaining <= 0) {
        // One return per countdown, whatever the pools do with the object.
        isEnable = false;
        Despawn(gameObject());
    }
}

}  // namespace game
