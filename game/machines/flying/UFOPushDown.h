#pragma once
// The bomb a UFO drops: it sinks at a steady speed straight through whatever it meets, pressing
// each body it passes down, and blows up once when it reaches the ground.
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "game/items/effects/Explosion.h"
#include "game/pools/IPoolObject.h"

namespace game {

class UFOPushDown : public bb::Component, public IPoolObject {
    BB_COMPONENT(UFOPushDown)
public:
    static void Reflect(bb::TypeBuilder<UFOPushDown>& t);

    bb::Ref<bb::Collider2D> main;  // its own trigger
    float forcePush = 500;
    float speedBullet = 0;  // falling speed
    int IsGround = 0;
    bb::Ref<Explosion> Exp;
    bool isExp = false;

    void Update() override;
    void OnTriggerEnter2D(bb::Collider2D& other) override;

    void OnCreated() override {}
    void OnSpawn() override { isExp = false; }
    void OnDespawn() override {}
    void OnEnable() override { isExp = false; }
};

}  // namespace game
