#pragma once
// Turns requests to use an item (a fighting holder, the item popup, machines) into calls of the
// item's action through its OnActive event: continuous use, single use, hold-to-fire with a
// reload time, auto-aim with a pinning joint, and the popup's freeze, weight, size and flip.
#include "engine/core/Reflection.h"
#include "engine/physics/TargetJoint2D.h"

namespace game {

class ItemController;

class ActivityItem : public bb::Component {
    BB_COMPONENT(ActivityItem)
public:
    static void Reflect(bb::TypeBuilder<ActivityItem>& t);

    bb::Ref<ItemController> itemController;  // the item (own object's when empty)
    bool IsAutoAtkUIValued = true;           // the popup shows the action controls
    float MaxWeight = 1000;                  // top of the popup's weight slider
    float RangeLookAt = 1000;                // aiming considers figures nearer than this
    bb::Ref<bb::Transform> DirectionPoint;   // muzzle marker
    float RateReload = 0.3f;                 // seconds between shots while the use button is held
    float currentReload = 0;
    bool isAimming = false;
    bool isActive = false;                // continuous use
    bool isForceActive = false;           // one pending single use
    bool DestroyInActivedNoUser = false;  // a free item switches itself off after a use
    bb::Ref<bb::TargetJoint2D> aimJoint;  // pins the item while aiming

    // The firing direction: DirectionPoint minus the item's position.
    bb::Vec3 DirectionVector() const;
    ItemController* Item();

    void ActiveItem(bool avt, bool isOne);
    void HoldShoot();
    void UnAcativeItem() { isActive = false; }
    void UnActive();
    virtual void OnActive();
    virtual void HoldActive();
    virtual void StartLookAt(bool start);
    virtual void LookAtTarget();
    void Freeze();
    void WeightLess(float ratio);
    void Resize(float x, float y);
    void Flip();

    void Awake() override;
    void Update() override;

private:
    void SwitchOffWhenFree();
};

// Steerable bombs: aiming only records the wish to home in; the bomb reads it when fired.
class BombTargetActivity : public ActivityItem {
    BB_COMPONENT(BombTargetActivity)
public:
    static void Reflect(bb::TypeBuilder<BombTargetActivity>& t) { t.Base<ActivityItem>(); }
    void StartLookAt(bool start) override { isAimming = start; }
    void LookAtTarget() override {}
    void OnActive() override;
};

}  // namespace game
