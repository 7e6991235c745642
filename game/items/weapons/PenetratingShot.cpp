/*
 * Decides what a bullet does to each object it meets: pass by, pierce, stick or end. Every object
 * with a material has a resistance, which is paid from a budget taken from the bullet's own
 * material; CurrentForceEliminate holds what has been spent so far. Meet runs the whole decision
 * and relies on the list of remembered ids to charge an object once. Stick and Finish are the two
 * ways a flight ends, and the state they leave makes later calls to Meet return at once.
 */
#include "game/items/weapons/PenetratingShot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"
#include "game/items/ActivityObject.h"
#include "game/items/ItemRegistry.h"
#include "game/items/MaterialController.h"
#include "game/items/MaterialCustom.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

namespace {

// When a registry exists its answer is final, even if it is null; the component on the object is
// read only when there is no registry.
MaterialCustom* MaterialCustomOf(bb::GameObject& object) {
    if (ItemRegistry* registry = ItemRegistry::Instance())
        return registry->GetMaterialCustoms(object.GetInstanceID());
    return object.GetComponent<MaterialCustom>();
}

MaterialController* MaterialControllerOf(bb::GameObject& object) {
    if (ItemRegistry* registry = ItemRegistry::Instance())
        return registry->GetMaterials(object.GetInstanceID());
    return object.GetComponent<MaterialController>();
}

}  // namespace

void PenetratingShot::Reflect(bb::TypeBuilder<PenetratingShot>& t) {
    t.Base<bb::Component>();
    t.Field("Dmg", &PenetratingShot::Dmg);
    t.Field("ImpactLayer", &PenetratingShot::ImpactLayer);
    t.Field("BlockLayer", &PenetratingShot::BlockLayer);
    t.Field("UnitLayer", &PenetratingShot::UnitLayer);
    t.Field("materialCanBreak", &PenetratingShot::materialCanBreak);
    t.Field("RangeBreak", &PenetratingShot::RangeBreak);
    t.Field("MyCollider", &PenetratingShot::MyCollider);
    t.Field("myRigidbody", &PenetratingShot::myRigidbody);
    t.Field("MyMaterialCustom", &PenetratingShot::MyMaterialCustom);
    t.Field("ForceImpac", &PenetratingShot::ForceImpac);
    t.Field("ratiForceReduce", &PenetratingShot::ratiForceReduce);
    t.Field("CurrentForceEliminate", &PenetratingShot::CurrentForceEliminate);
    t.Field("FxObject", &PenetratingShot::FxObject);
    t.Field("FXBlockCodeName", &PenetratingShot::FXBlockCodeName);
    t.Field("OnActiveEvent", &PenetratingShot::OnActiveEvent);
    t.Field("OnFixedEvent", &PenetratingShot::OnFixedEvent);
    t.Field("OnDestroyEvent", &PenetratingShot::OnDestroyEvent);
    t.Field("IsCanFixed", &PenetratingShot::IsCanFixed);
    t.Field("IsFixed", &PenetratingShot::IsFixed);
}

// Only empty references are filled from the bullet's own object, so ones assigned beforehand stay.
void PenetratingShot::Awake() {
    if (!MyCollider) MyCollider = GetComponent<bb::Collider2D>();
    if (!myRigidbody) myRigidbody = GetComponent<bb::Rigidbody2D>();
    if (!MyMaterialCustom) MyMaterialCustom = GetComponent<MaterialCustom>();
}

void PenetratingShot::Init(float dmg, float forceImpact, MeshMaterial material, int rangeBreak) {
    Dmg = dmg;
    ForceImpac = forceImpact;
    materialCanBreak = material;
    RangeBreak = rangeBreak;
}

// A bullet without a material has a budget of 0 and therefore gets through only objects that offer
// no resistance.
float PenetratingShot::BreakThrough() const {
    const MaterialCustom* own = MyMaterialCustom.Get();
    return own ? own->BreakThrough : 0;
}

bool PenetratingShot::Pierced(int instanceId) const {
    for (int i = 0; i < piercedCount_; ++i)
        if (pierced_[static_cast<size_t>(i)] == instanceId) return true;
    return false;
}

void PenetratingShot::Remember(int instanceId) {
    // A full list forgets its oldest entry: sixteen objects in one flight is past any budget.
    if (piercedCount_ == static_cast<int>(pierced_.size())) {
        // Entries move down one place, which frees the last slot for the new id: with sixteen
        // slots, 1 to 15 move to 0 to 14, the count drops to 15 and the new id lands at 15.
        for (size_t i = 1; i < pierced_.size(); ++i) pierced_[i - 1] = pierced_[i];
        --piercedCount_;
    }
    pierced_[static_cast<size_t>(piercedCount_++)] = instanceId;
}

// The order of the tests matters. Blocking layers come first, so a layer present in both masks
// stops the bullet. Objects that are passed by, such as the shooter's own parts or those without a
// material, return before Remember and cost nothing.
void PenetratingShot::Meet(bb::Collider2D& other, bb::Vec2 p) {
    if (finished_ || IsFixed || !enabled()) return;
    bb::GameObject& struck = *other.gameObject();
    const int layer = struck.layer;
    const int id = struck.GetInstanceID();
    if (Pierced(id)) return;
    if (Contains(BlockLayer, layer)) {
        Remember(id);
        FXImpact(p, FXBlockCodeName);
        Finish();
        return;
    }
    if (!Contains(ImpactLayer, layer)) return;
    const bool onUnit = Contains(UnitLayer, layer);
    BodyParts* part = nullptr;
    if (onUnit) {
        part = FindBodyParts(struck.InstanceIdText(), false);
        // A part the registry does not know can still be found on the struck object itself.
        if (!part) part = struck.GetComponent<BodyParts>();
        // A bullet never hurts the figure that fired it.
        if (part && shooter_ && part->MainBody() == shooter_.Get()) return;
    }
    MaterialCustom* material = MaterialCustomOf(struck);
    if (!material) return;  // nothing to pay: the bullet flies on
    Remember(id);
    // Breakable objects take their damage before the budget is checked, so one that stops the
    // bullet is still hurt. A figure's part, by contrast, is hurt only if the bullet can afford
    // its resistance.
    if (!onUnit)
        if (MaterialController* breakable = MaterialControllerOf(struck)) {
            breakable->TakeDmg(Dmg);
            const ActivityObject* activity = breakable->activity.Get();
            FXImpact(p, activity ? activity->CodeName : struck.name);
        }
    const float budget = BreakThrough();
    // What remains is the budget less the amount spent: with 10 in all and 6 spent, a resistance
    // of 5 is more than the 4 left and ends the flight, while 4 would still pass.
    if (material->resistForce > budget - CurrentForceEliminate) {
        Finish();
        return;
    }
    if (onUnit && part) {
        const std::vector<bb::Vec2> points{p};
        part->TakeDmg(Dmg, points, nullptr, materialCanBreak, RangeBreak, false);
        const Unit* unit = part->MainBody();
        FXImpact(p, unit ? unit->codeName : struck.name);
        // Sticking does not end the handling of this contact: the push, the payment and the event
        // below still follow.
        if (IsCanFixed && !IsFixed) Stick(other, p);
    }
    if (bb::Rigidbody2D* body = other.attachedRigidbody(); body && body->simulated()) {
        const bb::Vec2 from = myRigidbody ? myRigidbody->position() : transform().position().xy();
        bb::Vec2 d = p - from;
        const float len = d.Length();
        // With the bullet practically on the contact point there is no direction to push in, so
        // the vector becomes zero instead of being divided by a tiny length.
        d = len > 0.00001f ? d / len : bb::Vec2{};
        body->AddForce(d * ForceImpac);
    }
    CurrentForceEliminate += material->resistForce;
    // ratiForceReduce is a percentage, taken off after the push, so the first object receives the
    // full force and each later one less.
    ForceImpac *= 1 - ratiForceReduce / 100;
    // The same resistance is tested against the new remainder, so the bullet ends here if it could
    // not pierce another object as hard. With a budget of 10, a resistance of 6 leaves 4 and ends
    // it at once; a resistance of 4 leaves 6 and lets it fly on.
    if (material->resistForce > budget - CurrentForceEliminate) Finish();
    // Raised only for objects whose resistance was paid, not for a blocking layer or an object
    // that was too hard.
    OnActiveEvent.Invoke();
}

// Collider and simulation are switched off before the bullet is moved and parented, so that
// physics no longer drives it and it follows the struck object. It keeps its own depth (z).
// IsFixed is set before the event, so listeners already see the bullet as stuck.
void PenetratingShot::Stick(bb::Collider2D& other, bb::Vec2 p) {
    if (bb::Collider2D* own = MyCollider.Get()) own->SetEnabled(false);
    if (bb::Rigidbody2D* body = myRigidbody.Get()) body->SetSimulated(false);
    transform().SetPosition({p, transform().position().z});
    transform().SetParent(&other.transform(), true);
    fixedSeconds_ = 0;
    IsFixed = true;
    OnFixedEvent.Invoke();
}

// An assigned FxObject is used for every impact. Otherwise the name selects the effect, so "Crate"
// looks up "Crate_In_FXImpact"; if nothing is found, the impact simply shows no effect.
void PenetratingShot::FXImpact(bb::Vec2 position, const std::string& name) {
    const bb::Template* fx = FxObject;
    if (!fx) fx = FindResourceObj(name + "_In_FXImpact", TypeResourceObj::VFX);
    if (!fx) return;
    if (bb::GameObject* effect = Spawn(fx, bb::Vec3{position, 0})) DespawnDelay(effect, kFxSeconds);
}

}  // namespace game
