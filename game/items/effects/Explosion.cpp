/*
 * Turns one use into an overlap query around the component and a push-and-damage step for the
 * colliders found. Both blasts share that step and differ in the layers they search and in what
 * they show. The push comes before the damage, so a body is already thrown when it breaks.
 */
#include "game/items/effects/Explosion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "game/items/MaterialController.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void Explosion::Reflect(bb::TypeBuilder<Explosion>& t) {
    t.Base<EffectBase>();
    t.Field("isShowFX", &Explosion::isShowFX);
    t.Field("hapticTypes", &Explosion::hapticTypes);
    t.Field("SoundCodename", &Explosion::SoundCodename);
}

void AntiOrganic::Reflect(bb::TypeBuilder<AntiOrganic>& t) {
    t.Base<Explosion>();
    t.Field("ImpactLayer", &AntiOrganic::ImpactLayer);
    t.Field("animator", &AntiOrganic::animator);
}

namespace {

void Feedback(const Explosion& blast) {
    bb::Haptics::Pulse(blast.hapticTypes);
    PlayEffectSound(blast.SoundCodename);
}

}  // namespace

void Explosion::Use() {
    const bb::Vec2 p = transform().position().xy();
    const std::vector<bb::Collider2D*> found =
        bb::Physics2D::OverlapCircleAll(p, range, bb::Physics2D::DefaultRaycastLayers);
    // Switching this off also silences the pulse and the sound; the hits below happen either way.
    if (isShowFX) {
        ShowEffect(transform().position());
        Feedback(*this);
    }
    // Handles: a blow may break a part or an object and destroy colliders further down the list.
    std::vector<bb::Ref<bb::Collider2D>> hits(found.begin(), found.end());
    for (const bb::Ref<bb::Collider2D>& ref : hits)
        if (bb::Collider2D* collider = ref.Get()) HitCollider(*collider, p);
}

// Works per collider, not per body: with Dmg 10, a body part with two colliders in range is pushed
// twice and sent 10 damage twice.
void Explosion::HitCollider(bb::Collider2D& collider, bb::Vec2 center) {
    bb::Rigidbody2D* body = collider.attachedRigidbody();
    if (!body) return;
    // The damage to the part may destroy this object, so it is held by handle and looked up again
    // before its material is asked for.
    bb::Ref<bb::GameObject> owner(body->gameObject());
    AddExplosionForce(body, Power, center, kUpwardsModifier, bb::ForceMode2D::Impulse);
    // Passing false lets the blast hurt the parts of dead figures too.
    if (BodyParts* part = BodyPartOf(collider, false)) {
        // The hit lands on the point of the collider nearest the centre, which is the side facing
        // the blast.
        const bb::Vec2 closest = bb::Physics2D::ClosestPoint(center, collider);
        part->TakeDmg(Dmg, {closest}, nullptr, materialCanBreak, RangeBreak, false);
    }
    bb::GameObject* go = owner.Get();
    MaterialController* material = go ? go->GetComponent<MaterialController>() : nullptr;
    if (!material) return;
    // Taken before the damage, so the pieces are thrown by the one hit that breaks the object and
    // not again by its other colliders in range.
    const bool whole = !material->isDeath;
    material->TakeDmg(Dmg);
    // An object this blast broke throws its pieces as well: they appear only now, after the push.
    if (whole && material->isDeath)
        for (const bb::Ref<bb::Collider2D>& piece : material->ChuckColliderWalls)
            if (bb::Rigidbody2D* rb = piece ? piece->attachedRigidbody() : nullptr)
                AddExplosionForce(rb, Power, center, kUpwardsModifier, bb::ForceMode2D::Impulse);
}

void AntiOrganic::Use() {
    const bb::Vec2 p = transform().position().xy();
    const std::vector<bb::Collider2D*> found = bb::Physics2D::OverlapCircleAll(p, range, ImpactLayer);
    if (isShowFX) {
        // The animator is optional: without one the blast still pulses, sounds and hits.
        if (bb::Animator* anim = animator.Get()) anim->SetTrigger("ActiveAnim");
        Feedback(*this);
    }
    std::vector<bb::Ref<bb::Collider2D>> hits(found.begin(), found.end());
    for (const bb::Ref<bb::Collider2D>& ref : hits)
        if (bb::Collider2D* collider = ref.Get()) HitCollider(*collider, p);
}

}  // namespace game
