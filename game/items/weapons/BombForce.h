#pragma once
// A self-propelled charge: once fired it plays its exhaust, drives itself along its up axis at a
// speed that grows from MinForce to MaxForce for DurationExplosion seconds, and then goes off
// (StartExplosion, which templates bind to a blast). Fired while aimed, it homes on the nearest
// living figure after DelayArming seconds of straight flight. It goes off once: after that it is
// no longer driven, and a later EndPush (an impact) changes nothing.
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/weapons/ActionBase.h"
#include "game/pools/IPoolObject.h"

namespace game {

class BombForce : public ActionBase, public IPoolObject {
    BB_COMPONENT(BombForce)
public:
    static void Reflect(bb::TypeBuilder<BombForce>& t);

    bb::Ref<bb::Rigidbody2D> rig;               // the charge's body (the own object's when empty)
    float MaxForce = 12, MinForce = 3;          // bounds of the drive speed
    float parameterScaleForce = 8;              // growth of the drive speed per second
    float DurationExplosion = 3;                // seconds of drive
    float DurationDelayDestroy = 0;             // seconds from going off to removal; 0 removes at once
    float currentDuration = 0;                  // drive time so far
    float currentForce = 0;                     // current drive speed
    bb::Event<> StartExplosion;                 // the charge goes off
    bb::Event<> EndExplosion;                   // just before the charge is removed
    bool active = false;                        // fired
    bb::Ref<bb::ParticleSystem> particlePush;   // exhaust, played when the drive starts
    bool Start_ = true;                         // the drive has not started yet ("Start")
    bool beginEnd = true;                       // the charge has not gone off yet
    bb::Ref<bb::SpriteRenderer> Visual;         // hidden while waiting for removal
    bool Arming = false;                        // homing on
    float rotateSpeed = 200;                    // turn rate factor of homing
    float DelayArming = 0.3f;                   // seconds of straight flight before homing
    float CurrentDelayArming = 0;               // time flown before homing

    void OnActiveItem(ActivityItem* activity) override;
    void OnActiveUnit(ActivityUnit* unit) override;
    void OnActive() override {}
    void EnforceActive() override { StartPush(); }

    virtual void StartPush();
    virtual void OnPush();
    void EndPush();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void OnSpawn() override;
    void OnDespawn() override;
    void OnCreated() override {}

private:
    bb::Coroutine RemoveLater();
    void Remove();
};

}  // namespace game
