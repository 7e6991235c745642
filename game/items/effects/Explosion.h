#pragma once
// Blasts: everything with a rigid body within the radius is thrown by the shared explosion push
// and hurt (body parts through their damage, breakable objects through their material), once per
// collider in range. The anti-organic blast reaches only its chosen layers and plays its own
// animation instead of a visual effect.
#include "engine/animation/Animator.h"
#include "engine/audio/Haptics.h"
#include "game/items/effects/EffectBase.h"
#include "game/pools/IPoolObject.h"

namespace game {

class Explosion : public EffectBase, public IPoolObject {
    BB_COMPONENT(Explosion)
public:
    static void Reflect(bb::TypeBuilder<Explosion>& t);

    bool isShowFX = true;
    bb::HapticType hapticTypes = bb::HapticType::HeavyImpact;
    std::string SoundCodename = "Explosion";  // named sound played with the visual effect

    // Lift added to the push direction of every body.
    static constexpr float kUpwardsModifier = 3;

    void Use() override;

    void OnCreated() override {}
    void OnSpawn() override {}
    void OnDespawn() override {}

protected:
    // Steps of one collider in range: push, body part damage, material damage.
    void HitCollider(bb::Collider2D& collider, bb::Vec2 center);
};

class AntiOrganic : public Explosion {
    BB_COMPONENT(AntiOrganic)
public:
    static void Reflect(bb::TypeBuilder<AntiOrganic>& t);

    int ImpactLayer = 0;
    bb::Ref<bb::Animator> animator;

    void Use() override;
};

}  // namespace game
