/*
 * Runs the life of a breakable object from intact to broken. Collisions are turned into damage by
 * what was hit: a plain layer, a registered item or a trap; direct calls to TakeDmg join the same
 * path. Impact marks are filed under the nearest loose piece while the object stands, so that the
 * break can hand each mark to its piece. The registry lists the object from Awake until it breaks
 * or is destroyed, and registered_ keeps that removal from happening twice.
 */
#include "game/items/MaterialController.h"

#include <limits>

#include "engine/physics/Collision2D.h"
#include "game/figures/FigureResources.h"
#include "game/figures/MeshTypes.h"
#include "game/figures/ListeningEvent.h"
#include "game/items/ActivityObject.h"
#include "game/items/ItemController.h"
#include "game/items/ItemRegistry.h"
#include "game/pools/PoolExtension.h"
#include "game/util/PhysicsHelpers.h"

namespace game {

namespace {

// Finds the trap by interface, since ITrapSource may sit on any component class. Components
// already being destroyed are passed over, and nullptr means the object is no trap.
const ITrapSource* TrapOf(const bb::GameObject& object) {
    for (bb::Component* c : object.components())
        if (auto* trap = dynamic_cast<const ITrapSource*>(c); trap && !c->IsDestroying()) return trap;
    return nullptr;
}

}  // namespace

void MaterialController::Reflect(bb::TypeBuilder<MaterialController>& t) {
    t.Base<bb::Component>();
    t.Field("MaxHP", &MaterialController::MaxHP);
    t.Field("currentHp", &MaterialController::currentHp);
    t.Field("isDeath", &MaterialController::isDeath);
    t.Field("activity", &MaterialController::activity);
    t.Field("ParameterPhysicGround", &MaterialController::ParameterPhysicGround);
    t.Field("rgBody", &MaterialController::rgBody);
    t.Field("col", &MaterialController::col);
    t.Field("virual", &MaterialController::virual);
    t.Field("chucks", &MaterialController::chucks);
    t.Field("ChuckColliderWalls", &MaterialController::ChuckColliderWalls);
    t.Field("material", &MaterialController::material);
    t.Field("DefaultLayer", &MaterialController::DefaultLayer);
    t.Field("GroundLayer", &MaterialController::GroundLayer);
    t.Field("listeningEvent", &MaterialController::listeningEvent);
    t.Field("OnDestroy", &MaterialController::OnDestroy);
    t.Method("TakeDmg", &MaterialController::TakeDmg);
}

// Starts the object whole: hit points come from MaxHP, overriding any currentHp set in the
// template, and the loose pieces are hidden behind the intact picture.
void MaterialController::Awake() {
    if (ItemRegistry* registry = ItemRegistry::Instance()) {
        registry->AddMaterial(this);
        registered_ = true;
    }
    currentHp = MaxHP;
    // One empty list per piece, so an index into ChuckColliderWalls is also valid here.
    FXImpactInChuck.assign(ChuckColliderWalls.size(), {});
    if (bb::GameObject* pieces = chucks.Get()) pieces->SetActive(false);
    if (bb::GameObject* picture = virual.Get()) picture->SetActive(true);
    isDeath = false;
}

// registered_ is false if no registry was installed at Awake or if the break already dropped the
// object. The registry is fetched anew because it may have gone since.
MaterialController::~MaterialController() {
    if (!registered_) return;
    if (ItemRegistry* registry = ItemRegistry::Instance()) registry->DropMaterial(this);
}

const std::vector<bb::Ref<bb::GameObject>>& MaterialController::MarksOfPiece(size_t index) const {
    // Static, so the reference returned for an index out of range stays valid after the call.
    static const std::vector<bb::Ref<bb::GameObject>> none;
    return index < FXImpactInChuck.size() ? FXImpactInChuck[index] : none;
}

void MaterialController::OnCollisionEnter2D(const bb::Collision2D& collision) {
    bb::GameObject* other = collision.gameObject;
    if (!other) return;
    // Impact speed sets the base damage: a relative velocity of (3, 4) has length 5, which at a
    // factor of 1 costs 5 hit points.
    const float a = collision.relativeVelocity.Length() * ParameterPhysicGround;
    // The layer test comes first, so an item or trap on one of these layers deals bump damage
    // only, without its own Dmg.
    if (Contains(GroundLayer, other->layer) || Contains(DefaultLayer, other->layer)) {
        TakeDmg(a);
        return;
    }
    if (ItemRegistry* registry = ItemRegistry::Instance())
        if (ItemController* weapon =
                registry->GetItemWeapon(other->InstanceIdText(), true, ItemSearchType::ALL)) {
            // The weapon must be rated at least as high as this material. If it is not, the hit
            // costs nothing, not even the bump, and the trap test is not reached.
            if (weapon->CanBreakMaterial >= material) TakeDmg(a + weapon->Dmg);
            return;
        }
    if (const ITrapSource* trap = TrapOf(*other))
        if (trap->CanBreakMaterialDefault() >= material) TakeDmg(a + trap->DmgDefault());
}

// Damage may take currentHp below zero: 10 minus 12 leaves -2 and breaks the object. Reaching
// exactly 0 breaks it too. Once isDeath is set, further damage still lowers the number but the
// break does not run again.
void MaterialController::TakeDmg(float dmg) {
    currentHp -= dmg;
    if (currentHp > 0 || isDeath) return;
    if (ListeningEvent* hub = listeningEvent.Get()) {
        hub->OnBreakJoint.Invoke();
        hub->OnDestroy.Invoke();
    }
    OnDestroy.Invoke();
    isDeath = true;
    // The marks fall with the pieces they landed on.
    for (size_t i = 0; i < ChuckColliderWalls.size() && i < FXImpactInChuck.size(); ++i) {
        bb::Collider2D* piece = ChuckColliderWalls[i].Get();
        if (!piece) continue;
        for (const bb::Ref<bb::GameObject>& mark : FXImpactInChuck[i])
            if (bb::GameObject* m = mark.Get()) m->transform().SetParent(&piece->transform(), true);
    }
    if (bb::GameObject* pieces = chucks.Get()) pieces->SetActive(true);
    if (bb::GameObject* picture = virual.Get()) picture->SetActive(false);
    if (bb::Collider2D* c = col.Get()) c->SetEnabled(false);
    if (bb::Rigidbody2D* rb = rgBody.Get()) rb->SetSimulated(false);
    // Clearing the flag keeps the destructor from dropping the object a second time.
    if (registered_) {
        if (ItemRegistry* registry = ItemRegistry::Instance()) registry->DropMaterial(this);
        registered_ = false;
    }
}

// Picks the piece in two passes: the first finds the smallest distance, the second the first piece
// at exactly that distance. The exact comparison works because both passes compute the same value
// from the same inputs. Distances of 3, 1 and 1 give index 1.
void MaterialController::FXImpact(bb::Vec2 pointHit, const std::string& BreakFxName) {
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : ChuckColliderWalls)
        if (bb::Collider2D* piece = ref.Get())
            best = std::min(best, bb::Vec2::Distance(piece->transform().position().xy(), pointHit));
    size_t nearest = ChuckColliderWalls.size();
    for (size_t i = 0; i < ChuckColliderWalls.size(); ++i)
        if (bb::Collider2D* piece = ChuckColliderWalls[i].Get();
            piece && bb::Vec2::Distance(piece->transform().position().xy(), pointHit) == best) {
            nearest = i;
            break;
        }
    // Without a live piece there is nothing to file the mark under, so no effect is spawned.
    if (nearest == ChuckColliderWalls.size()) return;
    const bb::Template* fx = FindResourceObj(BreakFxName, TypeResourceObj::VFX);
    if (!fx) return;
    bb::GameObject* mark = Spawn(fx, bb::Vec3{pointHit, 0}, &transform());
    if (!mark) return;
    // Covers pieces added to ChuckColliderWalls after Awake sized the lists.
    if (FXImpactInChuck.size() < ChuckColliderWalls.size()) FXImpactInChuck.resize(ChuckColliderWalls.size());
    FXImpactInChuck[nearest].emplace_back(mark);
    // Detaching before setting the scale gives the mark a world size of 1 whatever the object's
    // own scale; parenting it again with its world pose kept preserves that size.
    mark->transform().SetParent(nullptr, true);
    mark->transform().SetLocalScale({1, 1, 1});
    mark->transform().SetParent(&transform(), true);
    DespawnDelay(mark, kMarkSeconds);
}

}  // namespace game
