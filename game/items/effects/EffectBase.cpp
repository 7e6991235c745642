/*
 * Gives area effects their shared tools: a pooled visual effect that returns itself, a sound with
 * a fallback path, and the step from a physics contact to a figure's body part. The values
 * registered for templates are read at the moment of use, so a change to one shows in the next
 * effect.
 */
#include "game/items/effects/EffectBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/AudioManager.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/UnitRegistry.h"
#include "game/pools/PoolExtension.h"

namespace game {

void EffectBase::Reflect(bb::TypeBuilder<EffectBase>& t) {
    t.Base<bb::Component>();
    t.Field("Dmg", &EffectBase::Dmg);
    t.Field("materialCanBreak", &EffectBase::materialCanBreak);
    t.Field("RangeBreak", &EffectBase::RangeBreak);
    t.Field("Power", &EffectBase::Power);
    t.Field("range", &EffectBase::range);
    t.Field("EffectCodename", &EffectBase::EffectCodename);
    t.Field("DurationEffect", &EffectBase::DurationEffect);
    t.Field("SizeEffect", &EffectBase::SizeEffect);
    t.Method("Use", &EffectBase::Use);
}

bb::GameObject* EffectBase::ShowEffect(bb::Vec3 pos, bb::Transform* parent) const {
    const bb::Template* fx = FindResourceObj(EffectCodename, TypeResourceObj::VFX);
    if (!fx) return nullptr;
    bb::GameObject* go = Spawn(fx, pos, parent);
    if (!go) return nullptr;
    go->transform().SetLocalScale(SizeEffect);
    // The return is scheduled right at the spawn, so a caller that keeps the pointer must not
    // count on it after DurationEffect seconds.
    DespawnDelay(go, DurationEffect);
    return go;
}

void PlayEffectSound(const std::string& codeName) {
    if (codeName.empty()) return;
    AudioManager* audio = AudioManager::Instance();
    if (audio && audio->Find(codeName))
        audio->Play(codeName);
    else
        PlaySoundPath("resources://Sound/" + codeName);
}

BodyParts* BodyPartOf(const bb::Collider2D& collider, bool skipDead) {
    bb::Rigidbody2D* body = collider.attachedRigidbody();
    if (!body) return nullptr;
    bb::GameObject* owner = body->gameObject();
    // The look-up uses the id of the rigid body's object, so a collider on a child object still
    // leads to its part. skipDead affects this look-up alone; the component fallback takes no
    // notice of it.
    if (BodyParts* part = FindBodyParts(owner->InstanceIdText(), skipDead)) return part;
    return owner->GetComponent<BodyParts>();
}

BodyParts* BodyPartOf(bb::GameObject& touched, bool skipDead) {
    if (BodyParts* part = FindBodyParts(touched.InstanceIdText(), skipDead)) return part;
    return touched.GetComponent<BodyParts>();
}

}  // namespace game
