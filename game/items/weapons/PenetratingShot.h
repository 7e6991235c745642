#pragma once
// The piercing rules that penetrating bullets share: a blocking layer stops the shot with a hit
// effect; an object with penetration data costs its resistance out of the bullet's budget, takes
// the damage (body parts cut and bleed, breakable objects lose hit points), is pushed with a force
// that decays after every pierce, and may hold the bullet stuck in it.
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/MeshTypes.h"
#include "game/figures/Unit.h"
#include "game/util/Enums.h"

namespace bb {
class Template;
}

namespace game {

class MaterialCustom;

class PenetratingShot : public bb::Component {
    BB_COMPONENT(PenetratingShot)
public:
    static void Reflect(bb::TypeBuilder<PenetratingShot>& t);

    float Dmg = 10;                                      // damage to each object pierced
    int ImpactLayer = 0;                                 // layers the bullet acts on
    int BlockLayer = 0;                                  // layers that stop it at once
    int UnitLayer = 3;                                   // layers of figure body parts
    MeshMaterial materialCanBreak = MeshMaterial::NONE;  // cutting power against meshes
    int RangeBreak = 0;                                  // hole size
    bb::Ref<bb::Collider2D> MyCollider;                  // off while stuck
    bb::Ref<bb::Rigidbody2D> myRigidbody;                // unsimulated while stuck
    bb::Ref<MaterialCustom> MyMaterialCustom;            // BreakThrough: the penetration budget
    float ForceImpac = 200;                              // push per object pierced
    float ratiForceReduce = 15;                          // percent of the push lost per pierce
    float CurrentForceEliminate = 0;                     // resistance used up so far
    const bb::Template* FxObject = nullptr;              // hit effect; by name when empty
    std::string FXBlockCodeName = "Ground";              // hit effect name on blocking layers
    bb::Event<> OnActiveEvent, OnFixedEvent, OnDestroyEvent;
    bool IsCanFixed = false;  // sticks in the first figure it pierces
    bool IsFixed = false;

    // Seconds an effect of a hit stays.
    static constexpr float kFxSeconds = 1.2f;
    // Seconds a stuck bullet stays in what it struck.
    static constexpr float kFixedSeconds = 15;

    void Init(float dmg, float forceImpact, MeshMaterial material, int rangeBreak);
    // The bullet meets a collider at a point of it (the point closest to the bullet).
    void Meet(bb::Collider2D& other, bb::Vec2 p);
    // Shows the hit effect: FxObject, else the effect named name + "_In_FXImpact".
    void FXImpact(bb::Vec2 position, const std::string& name);
    // The figure whose parts this bullet passes through (its shooter), or none.
    void IgnoreShooter(Unit* shooter) { shooter_ = shooter; }
    Unit* Shooter() const { return shooter_.Get(); }
    float BreakThrough() const;

    void Awake() override;

protected:
    // The bullet is done: back to its pool (or, not pooled, switched off).
    virtual void Finish() = 0;
    // Forgets what was pierced (a fresh flight).
    void ResetPierced() { piercedCount_ = 0; }

    bool finished_ = false;   // finished in this flight
    float fixedSeconds_ = 0;  // time stuck so far

private:
    bool Pierced(int instanceId) const;
    void Remember(int instanceId);
    void Stick(bb::Collider2D& other, bb::Vec2 p);

    bb::Ref<Unit> shooter_;
    std::array<int, 16> pierced_{};  // instance ids of the colliders already passed in this flight
    int piercedCount_ = 0;
};

}  // namespace game
