#pragma once
// The blow of a figure's fist or claw: a circle trigger on the hand that hurts the body parts it
// enters while the hitting window of its attack cycle is open and its figure fights on its own.
// It acts through its own timer and trigger contacts, never through the four ways in.
#include "engine/core/Reflection.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Grabbing.h"
#include "game/figures/MeshTypes.h"
#include "game/items/weapons/ActionBase.h"
#include "game/util/Enums.h"

namespace game {

class BodyParts;

class Punch : public ActionBase {
    BB_COMPONENT(Punch)
public:
    static void Reflect(bb::TypeBuilder<Punch>& t);

    // A bare fist's blow, unless the template says otherwise (it holds no item to take them from).
    Punch() {
        dmgDefault = 6;
        ForceImpactDefault = 150;
    }

    // ---- The attack cycle ----
    bb::Ref<bb::CircleCollider2D> collider;  // the fist (the own object's when empty)
    bool ReadyFightAWake = true;             // the cycle starts at its end: the first window opens at once
    float timeCircleAtk = 0.45f;             // length of one cycle, seconds
    float timeBeginAtk = 0.1f;               // the hitting window inside the cycle
    float timeEndAtk = 0.3f;
    float currentReloadAtk = 0;  // time in the cycle
    bool ReadyFight = false;     // the window is open
    bool isStayAtk = false;      // also hit again and again while touching
    int isTriggerLayer = 1 << 8;  // layers that can be struck (figures)
    bb::Ref<ActivityUnit> mainBody;  // the figure behaviour (found among the parents when empty)
    float DelayStay = 0.06f;         // seconds between repeated hits
    float CurrentStay = 0;

    static constexpr const char* kHitFx = "HitFromPunch";
    static constexpr const char* kHitSound = "VFX_PunchHit";
    static constexpr float kHitFxSeconds = 3;

    ActivityUnit* MainBody() const { return mainBody.Get(); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(bb::Collider2D& other) override;
    void OnTriggerStay2D(bb::Collider2D& other) override;

private:
    // The owner fights on its own, is alive and has this hand free.
    bool OwnerFights() const;
    // Hurts the part unless it belongs to the owner or a team mate.
    void Strike(BodyParts& part, bb::Collider2D& other, bool withSound);

    bb::Ref<Grabbing> hand_;  // the grabber of the hand the fist sits on
};

}  // namespace game
