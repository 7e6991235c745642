#pragma once
// Turrets and launchers. A turret (Stationary) turns its gun to the nearest living figure, within
// its angle clamps, and fires through its Shooter. A volley launcher (Hwacha) on a cart fires
// bursts of 0 to 2 rockets for TimeShoot seconds and stops the cart's drive when it starts. A
// launch ramp (Hwasong) rises once over 6.5 s, then lets its rocket go and lights it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/LineRenderer.h"

namespace game {

class ActivityItem;
class Shooter;
class Unit;

class Stationary : public bb::Component {
    BB_COMPONENT(Stationary)
public:
    static void Reflect(bb::TypeBuilder<Stationary>& t);

    bb::Ref<bb::GameObject> Gun;
    bb::Ref<Shooter> shooter;
    float MaxAngle = 170, MinAngle = -5;  // clamps of the gun's angle, degrees
    bool OnParentActive = false;          // aims only when its machine drives it
    bool IsLookAt = false;                // turns like a held gun (flipped to the left side)
    std::vector<bb::Ref<Unit>> unitsMain;  // never targeted
    bb::Ref<Unit> driver;                  // the seat's figure, never targeted

    void FindTarget();
    void Active();

    void Update() override;
};

class Hwacha : public bb::Component {
    BB_COMPONENT(Hwacha)
public:
    static void Reflect(bb::TypeBuilder<Hwacha>& t);

    float TimeShoot = 3;      // length of a volley
    float m_TimeShoot = -1;   // end time of the volley
    bb::Ref<Shooter> shooter;
    float RateLoadShoot = 0.25f;  // seconds between bursts
    float m_LoadShoot = 0;
    bb::Event<> OnStopDrive;  // the cart's drive switches off when a volley starts
    int bursts = 0, shots = 0;

    void OnActive();
    void Update() override;
};

class Hwasong : public bb::Component {
    BB_COMPONENT(Hwasong)
public:
    static void Reflect(bb::TypeBuilder<Hwasong>& t);
    static constexpr float kRiseSeconds = 6.5f;
    static constexpr float kRaisedAngle = -89;

    bb::Ref<bb::HingeJoint2D> Pivot;   // hinge of the ramp
    bb::Ref<bb::LineRenderer> cord;    // the hoisting cord
    bb::Ref<bb::Transform> cordFrom, cordTo;
    bb::Ref<bb::FixedJoint2D> Fix;     // holds the rocket until launch
    bb::Ref<ActivityItem> rocket;
    bb::Ref<bb::GameObject> RedHook;
    bb::Event<> OnStart;
    bool isBeginActive = true;
    float lowerLimit = 0;

    void ActiveHwasong();

    void Start() override;

private:
    void ApplyLimits();
    void DrawCord();
};

}  // namespace game
