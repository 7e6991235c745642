#pragma once
// The firearm action: an instant line shot along a circle cast that hurts the nearest body part it
// crosses, or a bullet from a pool pushed out of the muzzle. Driven by an item (with its reload
// timer while a figure holds it), by a figure's attack, by a machine, or forced. A line gun shows
// an aim line from its pooled line template and an impact marker at the first thing the cast hits.
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/weapons/ActionBase.h"

namespace bb {
class Template;
}

namespace game {

class BodyParts;
class Unit;

class Shooter : public ActionBase {
    BB_COMPONENT(Shooter)
public:
    static void Reflect(bb::TypeBuilder<Shooter>& t);

    float ReloadTime = 0.3f;                         // seconds between shots in continuous use
    const bb::Template* bulletObj = nullptr;         // bullet fired when Raycast is off
    bb::Ref<bb::Transform> pivotSpam;                // muzzle: bullets start and casts begin here
    bool Raycast = true;                             // instant hit by a circle cast
    bool ProjectileTrigger = false;                  // the bullet takes this action's damage parameters
    float rangeRayCast = 20;                         // length of the cast
    float rangeSphereCast = 0.05f;                   // radius of the cast circle
    float vanTocBullet = 1500;                       // force given to a fired bullet
    int ImpactLayer = 0;                             // layers the cast hits
    bb::Ref<bb::ParticleSystem> particle;            // muzzle flash of every bullet shot
    float currentTimeload = 0;                       // reload timer
    bool localArm = false;                           // aim along the muzzle (center to pivotSpam)
    bool SmartArm = false;                           // a held gun aims at its holder's enemy
    bool FightOnStart = true;                        // the first shot needs no reload
    bb::Event<BodyParts*> OnShootedWithBody;         // the body part a line shot hit
    bb::Event<> OnShooted;                           // after every shot
    const bb::Template* FxImpact = nullptr;          // marker at the aim line's first hit
    float TimeFxImpactDelay = 0.6f;                  // seconds the marker stays after the line goes off
    std::vector<bb::Ref<bb::GameObject>> FxLineGun;  // the objects that make up the aim line
    bb::Ref<bb::LineRenderer> LineRaycast;           // the aim line (made on first use)
    bb::Ref<bb::GameObject> FXLine;                  // the marker instance
    const bb::Template* LineTemplate = nullptr;      // template of the aim line

    void Init();
    void OnActiveItem(ActivityItem* activity) override;
    void OnActiveUnit(ActivityUnit* unit) override;
    void OnActive() override;
    void EnforceActive() override;
    void PreviewLineHoldShootNoUser(ActivityItem* activity);

    // Casts along the direction and shows the aim line; the hits are left in `hits` (empty when
    // Raycast is off).
    void VisualLineInRaycast(bb::Vec2 direction, std::vector<bb::RaycastHit2D>& hits);
    void OffVisualLineInRaycast();
    // Hurts the nearest body part among the hits (the shooter's own are passed over).
    virtual void ShootLine(bb::Vec2 direction, const std::vector<bb::RaycastHit2D>& hits);
    // Fires a bullet; returns it, or nothing without a bullet template.
    virtual bb::GameObject* Shoot(bb::Vec2 direction, float force);

    void Start() override;

private:
    bb::Vec2 MuzzlePosition() const;
    bb::Vec2 MuzzleDirection() const;
    bb::Vec2 ItemDirection() const;
    // The figure whose shot this is (a holder or the figure behaviour), when there is one.
    Unit* Shooting() const;
    void Fire(bb::Vec2 direction, float force);

    std::vector<bb::RaycastHit2D> hits_;
    std::vector<bb::Vec2> points_;
};

}  // namespace game
