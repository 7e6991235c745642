#pragma once
// A rocket booster: while on, its thrust grows from MinForce to MaxForce and pushes its body
// towards Direction; its flame shows while it burns.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/machines/MachineBase.h"

namespace bb {
class Template;
}

namespace game {

class Rocket : public MachineBase {
    BB_COMPONENT(Rocket)
public:
    static void Reflect(bb::TypeBuilder<Rocket>& t);
    static constexpr float kStopSeconds = 0.8f;  // the body coasts to rest over this time

    bb::Ref<bb::Rigidbody2D> rig;        // the pushed body
    bb::Ref<bb::Transform> Direction;    // the thrust points from the rocket to here
    float MaxForce = 2, MinForce = 0.2f;
    float parameter = 1;                 // growth of thrust per second
    bb::Ref<bb::GameObject> ActiveFX;    // the flame
    float currentForce = 0;

    void OnActive() override;
    void StartActive() override;
    void EndActive() override;
};

// A cannon: each switch-on fires one projectile from `center` towards `direction`.
class PushMachine : public bb::Component {
    BB_COMPONENT(PushMachine)
public:
    static void Reflect(bb::TypeBuilder<PushMachine>& t);

    bb::Ref<bb::Transform> center, direction;
    const bb::Template* Projectile = nullptr;
    std::vector<bb::Ref<bb::Collider2D>> IgnoreColliders;  // the cannon's own colliders
    float Power = 10;                                      // impulse given to the projectile
    int shots = 0;                                         // projectiles fired so far

    void StartActive();
    void OnActive();
    void EndActive();

private:
    bb::Coroutine FireNextFrame(int generation);
    int generation_ = 0;
};

}  // namespace game
