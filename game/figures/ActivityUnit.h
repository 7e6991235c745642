#pragma once
// The autonomous side of a figure, beside Unit on the figure's root: auto attack, picking up
// weapons and the handles of the figure popup and the touch input.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game {

class HandItem;
class Unit;

class ActivityUnit : public bb::Component {
    BB_COMPONENT(ActivityUnit)
public:
    static void Reflect(bb::TypeBuilder<ActivityUnit>& t);

    bb::Ref<Unit> unit;            // the figure (own object's when empty)
    float RangeLockAtConfig = 10;  // lock range at initialisation
    bool attackInAwake = false;    // auto attack from the start
    bb::Vec2 centerPickUp;         // offset of the pick-up circle from the figure
    float RangePickup = 1.5f;      // radius of the pick-up circle
    bb::Event<> OnAutoAtk, EndAutoAtk, BeginAutoAtk;
    int isCanPickUp = 1 << 9;   // layer mask searched for weapons to pick up (items)
    float RangeLockAt = 10;     // enemies this near are attacked
    bool ReadyFight = false;    // auto attack is on
    bb::Ref<Unit> targetEnemy;  // chosen in the last step

    // Called by Unit::InitAwake once the figure is assembled.
    virtual void Init();
    Unit* TargetEnemy() const { return targetEnemy.Get(); }
    // Toggles auto attack.
    void StartAutoAtk();
    // One auto-attack step (every frame while ReadyFight).
    void AutoAttack();
    // Takes the nearest free weapon of the pick-up circle into a free hand.
    void PickUpObj();
    void PickupItem(HandItem* item);
    // Balance off while the player drags the figure.
    void OnDrag(bool act);
    void Flip();

    void Update() override;
};

}  // namespace game
