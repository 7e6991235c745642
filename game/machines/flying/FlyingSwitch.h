#pragma once
// The on/off switch of a flying machine: a use of the item (its popup's use button) turns it on or
// off; while on, OnRun is raised every frame (the drone's hunt, the UFO's beam), and switching off
// raises OnStop (the drone drops, the beam lets go).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

class FlyingSwitch : public bb::Component {
    BB_COMPONENT(FlyingSwitch)
public:
    static void Reflect(bb::TypeBuilder<FlyingSwitch>& t);

    bool isOn = false;
    std::string SoundCodename;  // played when switched on
    bb::Event<> OnRun;
    bb::Event<> OnStop;

    void Toggle();
    void SetOn(bool on);

    void Update() override;
    void OnDisable() override { isOn = false; }
};

}  // namespace game
