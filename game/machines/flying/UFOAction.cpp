/*
 * Lifts bodies by changing their gravity scale and drops them after a set time. UFOLine forwards
 * trigger events to Enter and Leave, which keep collidersStay. FindVisibleTargets works through
 * that shared list each time it is called and ends a hold through Drop.
 */
#include "game/machines/flying/UFOAction.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/items/effects/EffectBase.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

void UFOAction::Reflect(bb::TypeBuilder<UFOAction>& t) {
    t.Base<bb::Component>();
    t.Field("particle", &UFOAction::particle);
    t.Field("targetMask", &UFOAction::targetMask);
    t.Field("Spam", &UFOAction::Spam);
    t.Field("PushDownObj", &UFOAction::PushDownObj);
    t.Field("DurationAtk", &UFOAction::DurationAtk);
    t.Field("currentAtk", &UFOAction::currentAtk);
    t.Field("holdGravity", &UFOAction::holdGravity);
    t.Method("FindVisibleTargets", &UFOAction::FindVisibleTargets);
    t.Method("Release", &UFOAction::Release);
}

void UFOAction::Enter(bb::Collider2D& collider) {
    if (!Contains(targetMask, collider.gameObject()->layer)) return;
    // A collider is listed once, however often its entry is reported.
    const bool listed = std::any_of(collidersStay.begin(), collidersStay.end(),
                                    [&](const bb::Ref<bb::Collider2D>& c) { return c.Get() == &collider; });
    if (!listed) collidersStay.emplace_back(&collider);
}

void UFOAction::Leave(bb::Collider2D& collider) {
    auto it = std::find_if(collidersStay.begin(), collidersStay.end(),
                           [&](const bb::Ref<bb::Collider2D>& c) { return c.Get() == &collider; });
    if (it == collidersStay.end()) return;
    // Gravity goes back to a fixed 1, not to a remembered value. If another collider of the same
    // body is still listed, the next FindVisibleTargets lifts it again.
    if (bb::Rigidbody2D* body = collider.attachedRigidbody()) body->SetGravityScale(1);
    collidersStay.erase(it);
}

void UFOAction::FindVisibleTargets() {
    // The lifting loop below uses the references unchecked, so dead and disabled colliders must go
    // first.
    std::erase_if(collidersStay, [](const bb::Ref<bb::Collider2D>& c) { return !c || !c->isActiveAndEnabled(); });
    // With nothing held the timer pauses and keeps its value.
    if (collidersStay.empty()) return;
    if (bb::ParticleSystem* beam = particle.Get(); beam && !beam->isPlaying()) {
        beam->Play();
        PlayEffectSound("UfoBeam");
    }
    // Tested before the frame's time is added: with DurationAtk 1 and frames of 0.5 s, three calls
    // lift and the fourth drops.
    if (currentAtk > DurationAtk) {
        Drop();
        return;
    }
    for (const bb::Ref<bb::Collider2D>& c : collidersStay)
        if (bb::Rigidbody2D* body = c->attachedRigidbody()) body->SetGravityScale(holdGravity);
    currentAtk += bb::Time::deltaTime();
}

void UFOAction::Drop() {
    // Release walks the list, so it has to run before the list is cleared.
    Release();
    // What was dropped falls free: the beam takes only what enters it anew.
    collidersStay.clear();
    if (PushDownObj && Spam) Spawn(PushDownObj, Spam->position(), Spam.Get());
    PlayEffectSound("SFX_ItemDrop");
    currentAtk = 0;
}

// The list and currentAtk are left as they are, so a later FindVisibleTargets goes on with the
// same hold.
void UFOAction::Release() {
    for (const bb::Ref<bb::Collider2D>& c : collidersStay)
        if (bb::Rigidbody2D* body = c ? c->attachedRigidbody() : nullptr) body->SetGravityScale(1);
    if (bb::ParticleSystem* beam = particle.Get()) beam->Stop();
}

void UFOLine::Reflect(bb::TypeBuilder<UFOLine>& t) {
    t.Base<bb::Component>();
    t.Field("UFOAction", &UFOLine::UFOAction);
}

void UFOLine::OnTriggerEnter2D(bb::Collider2D& other) {
    // Inside this class UFOAction names the field, so the type needs its namespace.
    if (game::UFOAction* ufo = UFOAction.Get()) ufo->Enter(other);
}

void UFOLine::OnTriggerExit2D(bb::Collider2D& other) {
    if (game::UFOAction* ufo = UFOAction.Get()) ufo->Leave(other);
}

}  // namespace game
