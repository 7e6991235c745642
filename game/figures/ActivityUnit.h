#pragma once
// The autonomous side of a figure, beside Unit on the figure's root: auto attack, picking up
// weapons, the lock range with its circle, and the handles of the figure popup and the touch
// input (team, flip, freeze, weight and size of the touched part, camera follow, drag).
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Tween.h"

namespace bb {
class GameObject;
class LineRenderer;
}  // namespace bb

namespace game {

class BodyParts;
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
    // The lock-range circle (a ring of diameter 1 at scale 1). Templates may carry their own; when
    // empty, one is taken from the pools while it shows and handed back when it has faded.
    bb::Ref<bb::LineRenderer> FxRangeAtk;
    bb::Event<> OnAutoAtk, EndAutoAtk, BeginAutoAtk;
    int isCanPickUp = 1 << 9;   // layer mask searched for weapons to pick up (items)
    float RangeLockAt = 10;     // enemies this near are attacked
    bool ReadyFight = false;    // auto attack is on
    bb::Ref<Unit> targetEnemy;  // chosen in the last step
    bb::Color FxRangeAtkOn{1, 0.25f, 0.2f, 0.9f};  // colour of the circle when it shows

    // Seconds the shown circle takes to fade out.
    static constexpr float kRangeFadeSeconds = 4.5f;
    // The pooled circle's template (a VFX entry).
    static constexpr const char* kRangeCircle = "RangeLockCircle";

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

    // ---- Lock range ----
    void SetRangeAtk(float ratio, bool showRangeFx);
    float GetValueSliderRangeAtk() const { return RangeLockAt; }
    // Shows the circle at once in FxRangeAtkOn fading to nothing, or (false) hides it at once.
    void ShowFXRangeAtk(bool avt);

    // ---- Handles of the figure popup and the touch input ----
    // Balance off while the player drags the figure.
    void OnDrag(bool act);
    void SetTeam(int id);
    void Flip();
    // The part's body toggles between fully frozen and free.
    void FreezeBodyParts(BodyParts* bodyPart);
    // The touched part of this figure gets the mass `ratio` (the new mass, not a factor).
    void SetWeightless(float ratio);
    // The touched part of this figure gets the local scale (x, y).
    void Resize(float x, float y);
    // Follows the figure's torso with the camera, or stops when it already does.
    void ClickFollowCameraBattle();

    void Update() override;
    void OnDestroy() override;

private:
    // The touched body when it is a part of this figure, else nullptr.
    BodyParts* TouchedPart() const;
    bb::LineRenderer* RangeCircle(bool make);
    void ReleaseRangeCircle();
    void PlaceRangeCircle();

    bb::Ref<bb::GameObject> pooledCircle_;  // the circle taken from the pools, while it shows
    bb::Tween fade_;
};

}  // namespace game
