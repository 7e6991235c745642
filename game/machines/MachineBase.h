#pragma once
// Base of the behaviours that run while their machine is on (subscribed to its per-frame callbacks
// while enabled) or while they run by themselves (selfActive).
#include "engine/core/Reflection.h"
#include "game/machines/MachineController.h"

namespace game {

class MachineBase : public bb::Component {
    BB_COMPONENT(MachineBase)
public:
    static void Reflect(bb::TypeBuilder<MachineBase>& t);

    bb::Ref<MachineController> controller;  // the one on the same object when not set
    bool selfActive = false;

    virtual void OnActive() {}
    virtual void StartActive() {}
    virtual void EndActive() { selfActive = false; }
    void SelfActive();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int subscription_ = 0;
};

}  // namespace game
