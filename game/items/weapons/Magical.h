#pragma once
// A spell caster: when its reload allows, it finds the nearest living enemy of its holder (or,
// lying free, the nearest living figure) and casts its area effect on one of that figure's body
// parts chosen at random. With nobody to cast on, the reload is kept for the next frame.
#include <random>
#include <string_view>

#include "engine/render/ParticleSystem.h"
#include "game/items/weapons/ActionBase.h"

namespace bb {
class Template;
}

namespace game {

class Unit;

class Magical : public ActionBase {
    BB_COMPONENT(Magical)
public:
    static void Reflect(bb::TypeBuilder<Magical>& t);

    float ReloadTime = 1;                    // seconds between casts
    bb::Ref<bb::ParticleSystem> particle;    // played on every cast
    float currentTimeload = 0;               // reload timer
    bool FightOnStart = true;                // the first cast needs no reload
    const bb::Template* ObjSpam = nullptr;   // the spell: an object carrying an area effect
    float DurationSpam = 3;                  // seconds before a spell that stays is taken back

    // Firearm code names whose sound a cast plays.
    static constexpr std::string_view kNamedSounds[] = {"Glock", "M4A1", "AK47", "Remington870", "Minigun", "M40S"};

    void OnActiveItem(ActivityItem* activity) override;
    void OnActiveUnit(ActivityUnit* unit) override;

    // Casts the spell on a random body part of the target.
    virtual void CastSkill(Unit* target);
    // Plays the item's code name when it is one of the named firearm sounds; nothing otherwise.
    void CastSkillSFX();
    // The sound a cast of this item plays, or empty.
    std::string_view CastSound() const;

    void Start() override;

private:
    Unit* FindTarget() const;

    std::minstd_rand rng_;  // picks the struck part
};

}  // namespace game
