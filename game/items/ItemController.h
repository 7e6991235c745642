#pragma once
// The root behaviour of every hand-held object: its combat parameters, the lists of its physical
// parts, the grip geometry that seats it in a figure's hand, and the events its template wires the
// item's actions to. Activation lives in the sibling ActivityItem.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/figures/HandItem.h"
#include "game/figures/MeshTypes.h"
#include "game/figures/Unit.h"
#include "game/items/ItemEnums.h"
#include "game/pools/IPoolObject.h"

namespace game {

class ActivityItem;

class ItemController : public HandItem, public IPoolObject {
    BB_COMPONENT(ItemController)
public:
    static void Reflect(bb::TypeBuilder<ItemController>& t);

    // ---- Template values and state, in declaration order (HandItem holds the hand fields) ----
    std::string id;                             // unique id of the pooled copy
    bb::Vec2 OriginSize{1, 1};                  // own local scale when Create ran
    bb::Ref<bb::SpriteRenderer> model;          // the picture Create replaces
    bb::Ref<bb::Rigidbody2D> Rg;                // main body (the root's when empty)
    bb::Ref<bb::Transform> body;                // the weapon sub-object SetToArm places
    bb::Ref<bb::RelativeJoint2D> relativeBody;  // holds the weapon at the grip
    bb::Ref<Unit> user;                         // the holder, or none
    bb::Ref<ActivityItem> activity;             // sibling activation (found on first use)
    std::string codeName;
    float Dmg = 0;
    float Weight = 1;                                       // mass of every body of the item
    float ParameterPhysic = 0;                              // impact damage per unit of speed
    int ParameterRangeBreakBody = 0;                        // hole size a hit cuts (0: none)
    float ParameterForceImpact = 0;                         // push given to a struck part
    game::TypeWeapon TypeWeapon = game::TypeWeapon::Sword;  // kind of item
    MeshMaterial CanBreakMaterial = MeshMaterial::NONE;     // hardest material it breaks
    bb::Vec3 PosSpam, RotSpam;                              // grip facing right
    float angularR = 0;
    bb::Vec3 PosSpamL, RotSpamL;  // grip facing left
    float angularL = 0;
    bb::Event<ActivityItem*> OnActive;      // the action fires
    bb::Event<ActivityItem*> OnHoldActive;  // every frame the use button is held
    bb::Event<> UnActiveEvent;              // the holder stopped using it
    bb::Event<> UnActiveShootEvent;         // a single use ended or the button was released

    // ---- Accessors ----
    const std::string& ID() const { return id; }
    Unit* User() const { return user.Get(); }
    bool IsUsed() const { return static_cast<bool>(user); }
    ActivityItem* Activity();
    const std::string& CodeName() const { return codeName; }
    const std::vector<bb::Ref<bb::Collider2D>>& Colliders() const { return colliders_; }
    const std::vector<bb::Ref<bb::Rigidbody2D>>& Rigidbodies() const { return rigidbodies_; }

    // ---- Operations ----
    virtual void Create(const std::string& codeName);
    void SetUsed(Unit* unit) { user = unit; }
    void OnPickup(Unit* unit, Grabbing* grabbing) override;
    void FlipWithUser(Unit* unit) override;
    void SetToArmWithJoint(float direction);
    void SetToArm(float direction);
    void SetWeightless(float ratio);
    void DisPickup() override;
    void OnActiveItem(ActivityItem* item);
    void OnHoldActiveItem(ActivityItem* item);
    void UnActive() override;
    void ActiveItem(bool active, bool isOne) override;
    void UnAcativeItem() override;
    bool IsActivityActive() const override;

    // ---- Pool contract and engine hooks ----
    void OnCreated() override;
    void OnSpawn() override {}
    void OnDespawn() override;
    void Awake() override;

private:
    void SetSimulated(bool on);
    void IgnoreHolder(Unit* unit);

    std::vector<bb::Ref<bb::Collider2D>> colliders_;
    std::vector<bb::Ref<bb::FixedJoint2D>> fixedJoints_;
    std::vector<bb::Ref<bb::Rigidbody2D>> rigidbodies_;
};

}  // namespace game
