/*
 * Turns changes of one flag into a start sound and a stop event, and raises the run event each
 * frame while it is set.
 */
#include "game/machines/flying/FlyingSwitch.h"

#include "game/items/effects/EffectBase.h"

namespace game {

void FlyingSwitch::Reflect(bb::TypeBuilder<FlyingSwitch>& t) {
    t.Base<bb::Component>();
    t.Field("isOn", &FlyingSwitch::isOn);
    t.Field("SoundCodename", &FlyingSwitch::SoundCodename);
    t.Field("OnRun", &FlyingSwitch::OnRun);
    t.Field("OnStop", &FlyingSwitch::OnStop);
    t.Method("Toggle", &FlyingSwitch::Toggle);
}

void FlyingSwitch::Toggle() {
    SetOn(!isOn);
}

void FlyingSwitch::SetOn(bool on) {
    // The old state is kept so that setting the same state twice neither replays the sound nor
    // repeats OnStop.
    const bool was = isOn;
    isOn = on;
    if (!was && on) PlayEffectSound(SoundCodename);
    if (was && !on) OnStop.Invoke();
}

void FlyingSwitch::Update() {
    if (isOn) OnRun.Invoke();
}

}  // namespace game
