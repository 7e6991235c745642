/*
 * Runs a repeating attack cycle and turns the hand's trigger contacts into blows. Update moves the
 * timer and opens or closes the ReadyFight window; a new contact strikes only while it is open,
 * whereas a lasting contact strikes on a timer of its own, whatever the window. Both need
 * OwnerFights to hold and end in Strike, which sorts out whom the blow may hurt before it deals
 * damage and push.
 */
#include "game/items/weapons/Punch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/AudioManager.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/Grabbing.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/pools/PoolExtension.h"

namespace game {

void Punch::Reflect(bb::TypeBuilder<Punch>& t) {
    t.Base<ActionBase>();
    t.Field("collider", &Punch::collider);
    t.Field("ReadyFightAWake", &Punch::ReadyFightAWake);
    t.Field("timeCircleAtk", &Punch::timeCircleAtk);
    t.Field("timeBeginAtk", &Punch::timeBeginAtk);
    t.Field("timeEndAtk", &Punch::timeEndAtk);
    t.Field("currentReloadAtk", &Punch::currentReloadAtk);
    t.Field("ReadyFight", &Punch::ReadyFight);
    t.Field("isStayAtk", &Punch::isStayAtk);
    t.Field("isTriggerLayer", &Punch::isTriggerLayer);
    t.Field("mainBody", &Punch::mainBody);
    t.Field("DelayStay", &Punch::DelayStay);
    t.Field("CurrentStay", &Punch::CurrentStay);
}

void Punch::Start() {
    if (!collider) collider = GetComponent<bb::CircleCollider2D>();
    if (!mainBody) mainBody = gameObject()->GetComponentInParent<ActivityUnit>();
    hand_ = gameObject()->GetComponentInParent<Grabbing>();
    if (ReadyFightAWake) currentReloadAtk = timeCircleAtk;
}

void Punch::Update() {
    // With the default times a cycle lasts 0.45 seconds and the window is open from 0.1 to 0.3,
    // both ends included. The timer is tested before this frame's time is added.
    if (currentReloadAtk >= timeCircleAtk)
        currentReloadAtk = 0;  // the window keeps its state this frame
    else
        ReadyFight = timeBeginAtk <= currentReloadAtk && currentReloadAtk <= timeEndAtk;
    currentReloadAtk += bb::Time::deltaTime();
    if (isStayAtk) CurrentStay += bb::Time::deltaTime();
}

bool Punch::OwnerFights() const {
    const ActivityUnit* owner = mainBody.Get();
    // This ReadyFight is the figure's own switch, not the fist's hitting window of the same name.
    if (!owner || !owner->ReadyFight) return false;
    // A limp corpse keeps its switch but throws no blows.
    const Unit* self = owner->unit.Get();
    if (!self || self->isDeath) return false;
    // A hand that holds something strikes with that, not with the fist.
    const Grabbing* grabber = hand_.Get();
    return !grabber || !grabber->currentlyHolding;
}

void Punch::OnTriggerEnter2D(bb::Collider2D& other) {
    if (!ReadyFight || !OwnerFights() || !bb::Physics2D::Contains(isTriggerLayer, other.gameObject()->layer))
        return;
    if (BodyParts* part = FindBodyParts(other.gameObject()->InstanceIdText(), false))
        Strike(*part, other, true);
}

void Punch::OnTriggerStay2D(bb::Collider2D& other) {
    // The wait must be exceeded, not just reached: by default more than 0.06 seconds have to pass
    // between repeated blows.
    if (!isStayAtk || CurrentStay <= DelayStay || !OwnerFights() ||
        !bb::Physics2D::Contains(isTriggerLayer, other.gameObject()->layer))
        return;
    BodyParts* part = FindBodyParts(other.gameObject()->InstanceIdText(), true);
    if (!part) return;
    // Restarted only when a body part was found, so touching something else does not use up the
    // wait. One timer serves all touched parts, so a hit on one makes the others wait too.
    CurrentStay = 0;
    Strike(*part, other, false);
}

void Punch::Strike(BodyParts& part, bb::Collider2D& other, bool withSound) {
    const Unit* self = mainBody ? mainBody->unit.Get() : nullptr;
    const Unit* struck = part.mainBody.Get();
    // Team 0 counts as no team: two figures with teamID 0 can hurt each other, two with teamID 3
    // cannot. A figure never strikes its own parts.
    if (!self || !struck || struck == self || (struck->teamID != 0 && struck->teamID == self->teamID)) return;
    // Two fists that meet block each other: neither hand is hurt.
    if (part.gameObject()->GetComponentInChildren<Punch>()) return;
    const bb::Vec2 from = transform().position().xy();
    const bb::Vec2 to = other.transform().position().xy();
    bb::Vec2 toward = to - from;
    // When the two centres coincide there is no direction to sweep or push along, so the figure's
    // main direction stands in.
    if (toward.Length() < 0.00001f) toward = self->DirectionMain().xy();
    // The blow lands where the fist's circle, swept towards the struck part, first meets it.
    const float radius = collider ? collider->radius() : 0.1f;
    const bb::RaycastHit2D hit = bb::Physics2D::CircleCast(from, radius, toward, other);
    // If the sweep misses, the collider's nearest point is used, so TakeDmg gets exactly one point
    // and the effect below can rely on points.front().
    const std::vector<bb::Vec2> points{hit ? hit.point : bb::Physics2D::ClosestPoint(from, other)};
    part.TakeDmg(dmg(), points, nullptr, CanBreakMesh(), breakMesh(), true);
    part.AddForceImpact(ForceImpact(), toward);
    if (const bb::Template* fx = FindResourceObj(kHitFx, TypeResourceObj::VFX))
        if (bb::GameObject* spark = Spawn(fx, bb::Vec3{points.front(), 0})) DespawnDelay(spark, kHitFxSeconds);
    // Only a new contact asks for the sound; the repeated blows of a lasting contact are silent.
    if (withSound)
        if (AudioManager* audio = AudioManager::Instance()) audio->Play(kHitSound);
}

}  // namespace game
