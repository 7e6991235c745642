#pragma once
// A weapon that hurts every body part inside a circular sector in front of it: flamethrowers,
// sound blasters, a shotgun's spread. Each firing starts a cast that waits DelayCast seconds, then
// finds what is in range on targetMask and hurts the living figures' parts within half the
// opening angle of the aim. Casts run on their own, so several may overlap.
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/weapons/ActionBase.h"

namespace bb {
class Template;
}

namespace game {

class ConeGun : public ActionBase {
    BB_COMPONENT(ConeGun)
public:
    static void Reflect(bb::TypeBuilder<ConeGun>& t);

    float range = 2;                       // radius of the sector
    int targetMask = 1 << 8;               // layers whose colliders are hurt
    float viewAngle = 60;                  // full opening angle, degrees
    float ReloadTime = 0.2f;               // seconds between casts in continuous use
    bb::Ref<bb::ParticleSystem> particle;  // played when a cast starts
    float currentTimeload = 0;             // reload timer
    bool FightOnStart = true;              // the first cast needs no reload
    const bb::Template* FxObj = nullptr;   // shown on each body part hit
    float DelayCast = 0;                   // seconds from the start of a cast to its hit
    bb::Event<> OnShooted;                 // after every cast's hit

    static constexpr float kFxSeconds = 0.6f;

    void OnActiveItem(ActivityItem* activity) override;
    void OnActiveUnit(ActivityUnit* unit) override;
    void OnActive() override { Fire(); }
    void EnforceActive() override { Fire(); }

    // The angle in degrees between the aim and the way from the centre to a point (0 when either
    // is too short to have a direction).
    float AngleOff(bb::Vec2 point) const;

    void Start() override;

private:
    void Fire();
    bb::Coroutine Cast();
};

}  // namespace game
