/*
 * Casts an area spell on a random body part of an enemy, either for an item or for a figure. Both
 * active handlers share one reload timer, which advances only while they are being called, and
 * both end in CastSkill. An item looks for its own target and also plays a sound; a figure uses
 * the target it already has and switches its animation instead.
 */
#include "game/items/weapons/Magical.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/ItemController.h"
#include "game/items/ItemRegistry.h"
#include "game/items/effects/EffectBase.h"
#include "game/pools/PoolExtension.h"
#include "game/util/GameRandom.h"

namespace game {

void Magical::Reflect(bb::TypeBuilder<Magical>& t) {
    t.Base<ActionBase>();
    t.Field("ReloadTime", &Magical::ReloadTime);
    t.Field("particle", &Magical::particle);
    t.Field("currentTimeload", &Magical::currentTimeload);
    t.Field("FightOnStart", &Magical::FightOnStart);
    t.Field("ObjSpam", &Magical::ObjSpam);
    t.Field("DurationSpam", &Magical::DurationSpam);
}

void Magical::Start() {
    currentTimeload = FightOnStart ? ReloadTime : 0;
    rng_.seed(GameRandom()());  // the world's seed: a replay picks the same parts
}

// Who holds the item decides the search: a holder's enemies come from the unit registry, while a
// free item asks the item registry from its own position. A missing registry counts as no target.
Unit* Magical::FindTarget() const {
    float dis = 0;
    const ItemController* item = Item();
    if (Unit* holder = item ? item->User() : nullptr) {
        UnitRegistry* units = UnitRegistry::Instance();
        return units ? units->GetNearestEnemy(holder, dis, true, {}) : nullptr;
    }
    ItemRegistry* items = ItemRegistry::Instance();
    return items ? items->GetNearestEnemy(transform().position().xy(), dis, true) : nullptr;
}

void Magical::OnActiveItem(ActivityItem* activity) {
    ActionBase::OnActiveItem(activity);
    // The call that fills the timer does not cast yet. With ReloadTime 1 and frames of 0.25
    // seconds, four calls fill an empty timer and the fifth casts.
    if (currentTimeload < ReloadTime) {
        currentTimeload += bb::Time::deltaTime();
        return;
    }
    Unit* target = FindTarget();
    if (!target) return;  // tries again next frame, the reload kept
    CastSkill(target);
    CastSkillSFX();
    currentTimeload = 0;
}

void Magical::OnActiveUnit(ActivityUnit* unit) {
    ActionBase::OnActiveUnit(unit);
    if (currentTimeload < ReloadTime) {
        currentTimeload += bb::Time::deltaTime();
        return;
    }
    Unit* target = unit ? unit->TargetEnemy() : nullptr;
    // Leaving before the timer is cleared keeps the reload, so the cast happens as soon as a
    // target appears.
    if (!target) return;
    currentTimeload = 0;
    if (Unit* figure = unit->unit.Get()) figure->UpdateAnimAtkOrWalk(true);
    CastSkill(target);
}

void Magical::CastSkill(Unit* target) {
    // The glow comes before the checks, so it plays even when no spell can be placed.
    if (bb::ParticleSystem* glow = particle.Get()) glow->Play();
    if (!target || !ObjSpam) return;
    std::vector<BodyParts*> parts;
    for (const bb::Ref<BodyParts>& part : target->BodyParts())
        if (BodyParts* p = part.Get()) parts.push_back(p);
    // Besides having nothing to strike, an empty list would make size() - 1 wrap around to a huge
    // upper bound for the random pick.
    if (parts.empty()) return;
    BodyParts* chosen = parts[std::uniform_int_distribution<size_t>(0, parts.size() - 1)(rng_)];
    bb::GameObject* spell = Spawn(ObjSpam, chosen->transform().position());
    if (!spell) return;
    // Use may remove the spell object, so the raw pointer must not be trusted after it; the
    // reference is asked again instead.
    bb::Ref<bb::GameObject> kept(spell);
    if (EffectBase* effect = spell->GetComponentInChildren<EffectBase>()) effect->Use();
    // Effects that remove themselves are gone already; the others go back after a while.
    if (bb::GameObject* still = kept.Get(); still && !still->IsDestroying()) DespawnDelay(still, DurationSpam);
}

std::string_view Magical::CastSound() const {
    const ItemController* item = Item();
    if (!item) return {};
    for (std::string_view name : kNamedSounds)
        if (item->CodeName() == name) return name;
    return {};
}

void Magical::CastSkillSFX() {
    const std::string_view name = CastSound();
    if (name.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(std::string(name));
}

}  // namespace game
