#pragma once
// The on/off state of a machine and its two events. The machine's behaviours are bound to OnActive
// and EndActive in its template and, while it is on, to the per-frame callbacks. A machine whose
// isHoldActive is off never stays on: each switch-on is one pulse of OnActive.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class MachineController : public bb::Component {
    BB_COMPONENT(MachineController)
public:
    static void Reflect(bb::TypeBuilder<MachineController>& t);
    ~MachineController() override;

    std::string CodeName;                // catalogue code name
    bb::Ref<bb::Rigidbody2D> rigidbody;  // the machine's body (its own when not set)
    bb::Event<> OnActive;                // switched on
    bb::Event<> EndActive;               // switched off
    bb::Event<> OnUpdateActive;          // every frame while on
    bool isActive = false;               // on; a template that starts with it set starts on
    bool isHoldActive = true;            // stays on after being switched on
    float MaxWeght = 50, MinWeght = 1;   // bounds of the popup's weight slider

    // Toggle: on -> off raising EndActive; off -> OnActive, then on when it holds.
    void ActiveMachine();
    // Switch on without toggling.
    void ForceActive();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool registered_ = false;
};

}  // namespace game
