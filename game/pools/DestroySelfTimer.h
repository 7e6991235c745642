#pragma once
// Returns its object to the pools after `timer` seconds of game time, counted from each hand-out.
#include "engine/core/Reflection.h"
#include "game/pools/IPoolObject.h"

namespace game {

class DestroySelfTimer : public bb::Component, public IPoolObject {
    BB_COMPONENT(DestroySelfTimer)
public:
    static void Reflect(bb::TypeBuilder<DestroySelfTimer>& t) {
        t.Base<bb::Component>();
        t.Field("timer", &DestroySelfTimer::timer);
        t.Field("remaining", &DestroySelfTimer::remaining);
        t.Field("isEnable", &DestroySelfTimer::isEnable);
        t.Method("SetTimer", &DestroySelfTimer::SetTimer);
    }

    float timer = 0;      // seconds from hand-out to return
    float remaining = 0;  // seconds left of the running countdown
    bool isEnable = false;

    float Timer() const { return timer; }
    // Sets the time and restarts the countdown from it.
    void SetTimer(float seconds);

    void OnSpawn() override;
    void OnDespawn() override;
    void OnCreated() override {}
    void Update() override;
};

}  // namespace game
