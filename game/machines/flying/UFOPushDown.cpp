/*
 * Moves the bomb down by frame time and sorts what its trigger meets into ground, which sets off
 * the blast and returns the bomb to the pools, and bodies, which get a downward push.
 */
#include "game/machines/flying/UFOPushDown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void UFOPushDown::Reflect(bb::TypeBuilder<UFOPushDown>& t) {
    t.Base<bb::Component>();
    t.Field("main", &UFOPushDown::main);
    t.Field("forcePush", &UFOPushDown::forcePush);
    t.Field("speedBullet", &UFOPushDown::speedBullet);
    t.Field("IsGround", &UFOPushDown::IsGround);
    t.Field("Exp", &UFOPushDown::Exp);
    t.Field("isExp", &UFOPushDown::isExp);
}

void UFOPushDown::Update() {
    bb::Collider2D* own = main.Get();
    if (!own) return;
    bb::Transform& t = own->transform();
    const bb::Vec3 p = t.position();
    // A speedBullet of 6 over a 0.02 s frame lowers it by 0.12.
    t.SetPosition({p.x, p.y - speedBullet * bb::Time::deltaTime(), p.z});
}

void UFOPushDown::OnTriggerEnter2D(bb::Collider2D& other) {
    if (Contains(IsGround, other.gameObject()->layer)) {
        // Touching several ground colliders still gives one blast; the flag is cleared at the next
        // spawn or enable.
        if (isExp) return;
        isExp = true;
        if (Explosion* blast = Exp.Get()) blast->Use();
        Despawn(gameObject());
        return;
    }
    bb::Rigidbody2D* body = other.attachedRigidbody();
    if (!body || other.isTrigger()) return;
    // The pair is ignored from here on, so the bomb does not collide with the body it presses.
    if (bb::Collider2D* own = main.Get()) bb::Physics2D::IgnoreCollision(&other, own);
    body->AddForce({0, -forcePush});
}

}  // namespace game
