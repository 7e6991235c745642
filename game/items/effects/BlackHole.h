#pragma once
// A black hole (or tornado): once used, the bomb body stops where it is and every body on the
// valid layers within the radius is pulled towards the centre, harder the nearer it is; a tornado
// pulls twice as hard and lifts. After DurationAlive seconds it leaves the world (through the
// registry, so the spent bomb is no longer listed among the items).
//
// The pull is applied every physics step to the bodies the circle overlaps (the trigger's enter and
// stay), so a body resting asleep in range is woken and pulled as well.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/items/effects/EffectBase.h"

namespace game {

class BlackHole : public EffectBase {
    BB_COMPONENT(BlackHole)
public:
    static void Reflect(bb::TypeBuilder<BlackHole>& t);

    int LayerValid = 0;
    float intensity = 10;
    float DurationAlive = 5;
    bb::Ref<bb::CircleCollider2D> Collider;  // own trigger
    bool ShowFX = true;
    bb::Ref<bb::Collider2D> Main;            // collider of the bomb body
    bool isUse = false;
    std::vector<bb::Ref<bb::Collider2D>> colliders;  // never pulled by the own trigger
    bool isTornado = false;
    bb::Ref<bb::Transform> center;

    void Use() override;
    // The force that pulls a body at bodyPos (both forces of a tornado summed).
    bb::Vec2 PullOn(bb::Vec2 bodyPos) const;

    void FixedUpdate() override;
    void OnDisable() override;

private:
    bb::Coroutine EndOfLife();
};

}  // namespace game
