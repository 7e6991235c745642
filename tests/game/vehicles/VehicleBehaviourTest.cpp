// The vehicle behaviours on small rigs: the controller's move input and events, wheel motors, the
// drive and engine toggles, the air vehicle's lift, hold and damping, and the seat's rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/figures/FigureTestRig.h"
#include "game/vehicles/ActivityDriving.h"
#include "game/vehicles/AirVehicle.h"
#include "game/vehicles/DrivingController.h"
#include "game/vehicles/LandVehicle.h"
#include "game/vehicles/SeatDrive.h"

namespace game {
namespace {

using bb::Vec2;

// A chassis on two wheel joints, its controller wired to its wheels as the land templates are.
class LandRig : public bb::testing::PhysicsTest {
protected:
    // The joints must exist before the first step, because LandVehicle picks up the wheel joints
    // of its own object when none are listed. The listeners are also added before it, so that the
    // stop raised at creation is counted.
    void SetUp() override {
        Ground();
        chassis = DynamicBox("Car", {0, 1}, {3, 0.5f});
        bb::GameObject* car = chassis->gameObject();
        for (float x : {-1.0f, 1.0f}) {
            bb::Rigidbody2D* wheel = Ball(x < 0 ? "Back" : "Front", {x, 0.45f}, 0.4f);
            auto* joint = car->AddComponent<bb::WheelJoint2D>();
            // The anchor is relative to the chassis centre at height 1, so -0.55 puts it at 0.45,
            // exactly the height of the wheel's centre.
            joint->SetAnchor({x, -0.55f});
            joint->SetConnectedBody(wheel);
        }
        controller = car->AddComponent<DrivingController>();
        // With input limited to 3 either way, this gives speeds of up to 300.
        controller->OriginSpeed = 100;
        land = car->AddComponent<LandVehicle>();
        activity = car->AddComponent<ActivityDriving>();
        // Records the value and then passes it on, so tests can compare what the controller sent
        // with what the wheels received.
        controller->OnMoveHorizontal.AddListener([this](DataFloatEvent e) {
            moves.push_back(e.data);
            land->SetMove(e);
        });
        controller->OnUnMoveHorizontal.AddListener([this] {
            ++stops;
            land->UnMove();
        });
        controller->BeginActive.AddListener([this] { ++begins; });
        controller->OnUnActive.AddListener([this] { ++ends; });
        controller->OnActive.AddListener([this] { ++everyFrame; });
        Step();
    }
    // Looked up anew on each call, because a test destroys one of the joints and stored pointers
    // would dangle.
    std::vector<bb::WheelJoint2D*> Joints() {
        return chassis->gameObject()->GetComponents<bb::WheelJoint2D>();
    }

    bb::Rigidbody2D* chassis = nullptr;
    DrivingController* controller = nullptr;
    LandVehicle* land = nullptr;
    ActivityDriving* activity = nullptr;
    std::vector<float> moves;
    int stops = 0, begins = 0, ends = 0, everyFrame = 0;
};

TEST_F(LandRig, TheMoveInputIsClampedScaledAndDrivesEveryWheelAgainstItsSign) {
    EXPECT_EQ(stops, 1) << "a stop is raised once at creation";
    ASSERT_EQ(land->wheelJoint2s.size(), 2u) << "its own wheel joints when none are listed";
    // The input is clamped to the range -3 to 3 and multiplied by OriginSpeed: 5 becomes 3 and
    // gives 300, while 1.5 is inside the range and gives 150. The last row leaves the vehicle
    // moving, ready for the stop below.
    const struct {
        float input, data;
    } cases[] = {{5, 300}, {-5, -300}, {1.5f, 150}, {-0.25f, -25}, {3, 300}};
    for (const auto& c : cases) {
        moves.clear();
        controller->MoveHorizontal(c.input);
        ASSERT_EQ(moves.size(), 1u) << c.input;
        EXPECT_FLOAT_EQ(moves[0], c.data) << c.input;
        EXPECT_TRUE(controller->IsMoving);
        for (bb::WheelJoint2D* j : Joints()) {
            EXPECT_TRUE(j->useMotor());
            EXPECT_FLOAT_EQ(j->motor().motorSpeed, -c.data);
            EXPECT_FLOAT_EQ(j->motor().maxMotorTorque, 10000);
        }
    }
    moves.clear();
    // Zero input raises the stop event instead of a move with speed 0, which brings the count to 2
    // after the one at creation.
    controller->MoveHorizontal(0);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(controller->IsMoving);
    // The motors are switched off, not set to speed 0, since a running motor with target 0 would
    // brake the wheels.
    for (bb::WheelJoint2D* j : Joints()) EXPECT_FALSE(j->useMotor()) << "rolls freely";
}

TEST_F(LandRig, DrivenWheelsRollTheChassisThatWayAndAMissingJointIsDropped) {
    controller->MoveHorizontal(3);  // -300 degrees per second: clockwise, so forwards to the right
    Seconds(2);
    EXPECT_GT(chassis->velocity().x, 1.0f);
    EXPECT_GT(chassis->position().x, 1.0f);
    bb::Destroy(Joints().front());
    // The step lets the destruction take effect before the next input arrives.
    Step();
    controller->MoveHorizontal(-3);
    // The list is tidied as part of handling the move, so the remaining joint is at index 0 and
    // gets the negated speed, 300 for an input of -3.
    ASSERT_EQ(land->wheelJoint2s.size(), 1u) << "a broken-off wheel's joint is forgotten";
    EXPECT_FLOAT_EQ(land->wheelJoint2s[0]->motor().motorSpeed, 300);
}

TEST_F(LandRig, TheDriveToggleStopsAMovingVehicleAndTheEngineToggleRaisesItsEvents) {
    // The direction acts as the move input, so -1 times OriginSpeed gives the -100 expected below.
    activity->DirectionActive = -1;
    activity->ActiveDriving();
    ASSERT_EQ(moves, std::vector<float>{-100});
    // The second call finds the vehicle moving and stops it, raising the second stop after the one
    // at creation.
    activity->ActiveDriving();
    EXPECT_FALSE(controller->IsMoving);
    EXPECT_EQ(stops, 2);

    activity->SetActive();
    EXPECT_TRUE(controller->IsActive);
    EXPECT_EQ(begins, 1);
    // Five steps must raise exactly five events. After the engine is switched off, five more steps
    // must leave the count unchanged.
    Step(5);
    EXPECT_EQ(everyFrame, 5) << "every frame while the engine runs";
    activity->SetActive();
    EXPECT_EQ(ends, 1);
    Step(5);
    EXPECT_EQ(everyFrame, 5);

    // Freeze toggles every constraint; size and flip work on the vehicle's scale.
    ActivityDriving::FreezeCurItem(chassis);
    EXPECT_TRUE(chassis->IsAllFrozen());
    // The second call releases all constraints, so the body ends up with none.
    ActivityDriving::FreezeCurItem(chassis);
    EXPECT_EQ(chassis->constraints(), bb::RigidbodyConstraints2D::None);
    activity->Resize(1.5f, 0.8f);
    activity->Flip();
    // Flip negates only the horizontal scale, turning 1.5 into -1.5, and keeps the size set by
    // Resize.
    EXPECT_FLOAT_EQ(activity->transform().localScale().x, -1.5f);
    EXPECT_FLOAT_EQ(activity->transform().localScale().y, 0.8f);
}

// An air vehicle over flat ground, flying every frame as its engine's event makes it.
class AirRig : public bb::testing::PhysicsTest {
protected:
    // A helper instead of SetUp, because each test picks the starting height that decides between
    // lifting and hovering. The listeners are connected before the engine is marked active, so the
    // first step already makes the vehicle fly.
    void Make(float height) {
        Ground()->layer = 6;
        body = DynamicBox("Heli", {0, height}, {2, 0.6f});
        air = body->gameObject()->AddComponent<AirVehicle>();
        auto* controller = body->gameObject()->AddComponent<DrivingController>();
        controller->OnActive.AddListener([this] { air->OnMoveUp(); });
        controller->OnUnActive.AddListener([this] { air->UnMove(); });
        controller->IsActive = true;
    }
    bb::Rigidbody2D* body = nullptr;
    AirVehicle* air = nullptr;
};

TEST_F(AirRig, NearTheGroundItLiftsByNegativeGravity) {
    Make(3);
    Step();
    // A negative scale turns gravity into lift, so the vehicle accelerates upwards without any
    // force of its own.
    EXPECT_FLOAT_EQ(body->gravityScale(), -2);
    Seconds(0.5f);
    EXPECT_GT(body->position().y, 3.2f);
    EXPECT_GT(body->velocity().y, 0);
}

TEST_F(AirRig, AboveItsHoverHeightItHoldsAndDampsItsMotionWithinTheDampingTime) {
    Make(6);
    // Sideways and downward motion together show that the damping acts on both axes.
    body->SetVelocity({1.5f, -2});
    Step();
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    EXPECT_FALSE(air->FirstHolding);
    // The extra 0.05 seconds leaves room for the steps in which the hold begins and ends.
    Seconds(AirVehicle::kDampSeconds + 0.05f);
    EXPECT_LT(body->velocity().Length(), 0.05f);
    const float held = body->position().y;
    // With gravity at 0 and hardly any speed left, nothing should move the vehicle, so its height
    // is compared after two more seconds.
    Seconds(2);
    EXPECT_NEAR(body->position().y, held, 0.05f) << "it hovers";

    // Switching off raises OnUnActive, whose listener calls UnMove. That restores normal gravity
    // at once, which is why no step is needed before the next check.
    body->gameObject()->GetComponent<DrivingController>()->SetActive(false);
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
    Seconds(1);
    EXPECT_LT(body->position().y, held - 1) << "engine off: it falls";
}

TEST_F(AirRig, ItTurnsUprightWhileFlying) {
    Make(3);
    body->SetRotation(30);
    // Two steps are enough to undo a tilt of 30 degrees, so a slow turn back to level would fail
    // here.
    Step(2);
    EXPECT_NEAR(body->rotation(), 0, 1);
}

// A seat welded to a chassis and a small figure touching it.
class SeatRig : public testing::FigureRig {
protected:
    // The figure is assembled and its torso assigned before Start runs. The car is then built
    // around a seat that is a child object with its own body, joined to the chassis. Gravity is
    // off for both, so the vehicle stays where it is placed.
    void SetUp() override {
        FigureRig::SetUp();
        AddPart(testing::RigPart("Body", {0, 1}));
        AddPart(testing::RigPart("Leg", {0, 0.6f}).Joint("Body"));
        // The torso's body is the one the seat welds, whichever part touches it.
        unit->rgMainMovement = parts["Body"]->rgBody.Get();
        Start();
        bb::GameObject* car = bb::GameObject::Create("Car");
        car->transform().SetPosition(bb::Vec2{0, 3});
        chassisBody = car->AddComponent<bb::Rigidbody2D>();
        chassisBody->SetGravityScale(0);
        chassisCollider = car->AddComponent<bb::BoxCollider2D>();
        bb::GameObject* seatGo = bb::GameObject::Create("Seat", &car->transform());
        seatGo->AddComponent<bb::Rigidbody2D>()->SetGravityScale(0);
        trigger = seatGo->AddComponent<bb::BoxCollider2D>();
        trigger->SetIsTrigger(true);
        seatGo->AddComponent<bb::FixedJoint2D>()->SetConnectedBody(chassisBody);
        seat = seatGo->AddComponent<SeatDrive>();
        seat->triggerCol = trigger;
        // Lists the chassis collider so that the seat can switch off its collisions with the
        // rider's parts.
        seat->IgnoreColliders.emplace_back(chassisCollider);
        Frames(1);
    }
    bb::Collider2D* PartCollider(const std::string& name) {
        return parts[name]->gameObject()->GetComponent<bb::Collider2D>();
    }
    // Returns the joint the seat adds to the torso, or null while the figure is not fixed. The
    // torso part is created without a joint of its own, so a result here means a weld.
    bb::FixedJoint2D* Weld() { return unit->rgMainMovement->gameObject()->GetComponent<bb::FixedJoint2D>(); }

    bb::Rigidbody2D* chassisBody = nullptr;
    bb::Collider2D* chassisCollider = nullptr;
    bb::BoxCollider2D* trigger = nullptr;
    SeatDrive* seat = nullptr;
};

TEST_F(SeatRig, AFigureTouchingTheSeatIsFixedToItByTheTorsoAndPassesThroughTheVehicle) {
    // The handler is called directly, so the figure need not overlap the seat. The leg touches,
    // yet the weld is expected on the torso.
    seat->OnTriggerEnter2D(*PartCollider("Leg"));
    EXPECT_EQ(seat->Rider(), unit);
    bb::FixedJoint2D* weld = Weld();
    ASSERT_NE(weld, nullptr);
    EXPECT_EQ(weld->connectedBody(), seat->gameObject()->GetComponent<bb::Rigidbody2D>());
    // Both anchors at zero make the joint pull the two bodies' origins together. With automatic
    // configuration off, the connected anchor stays at zero instead of following the gap between
    // figure and seat.
    EXPECT_EQ(weld->anchor(), Vec2(0, 0));
    EXPECT_EQ(weld->connectedAnchor(), Vec2(0, 0));
    EXPECT_FALSE(weld->autoConfigureConnectedAnchor());
    // Disabling the trigger stops further touches from reaching an occupied seat.
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(bb::Physics2D::GetIgnoreCollision(chassisCollider, PartCollider("Body")));
    // The leg and the torso are both exempt from colliding with the chassis; otherwise the contact
    // would fight the weld.
    EXPECT_TRUE(bb::Physics2D::GetIgnoreCollision(chassisCollider, PartCollider("Leg")));
    // Gives the joint time to draw the figure from its starting height of 1 up to the seat.
    Seconds(1);
    EXPECT_LT(bb::Vec2::Distance(unit->rgMainMovement->position(), seat->transform().position().xy()), 0.05f);
}

TEST_F(SeatRig, AFigureThatMayNotSitBlocksTheSeatWithoutBeingFixed) {
    unit->IsSeat = false;
    seat->OnTriggerEnter2D(*PartCollider("Body"));
    // The seat remembers the figure in unit, but Rider reports only one that is really seated, so
    // the two differ here.
    EXPECT_EQ(seat->unit.Get(), unit);
    EXPECT_EQ(seat->Rider(), nullptr);
    EXPECT_EQ(Weld(), nullptr);
    EXPECT_TRUE(trigger->enabled());
    // Permission given later changes nothing: the trigger is still enabled, so it is the
    // remembered unit that makes the handler refuse.
    unit->IsSeat = true;
    seat->OnTriggerEnter2D(*PartCollider("Body"));
    EXPECT_EQ(Weld(), nullptr) << "the seat is taken";
}

TEST_F(SeatRig, ColliderOfAnotherLayerOrNoFigureIsIgnoredAndAMountBecomesAPet) {
    // Only the leg changes layer, which leaves the torso able to take the seat further down.
    PartCollider("Leg")->gameObject()->layer = 9;
    seat->OnTriggerEnter2D(*PartCollider("Leg"));
    EXPECT_EQ(seat->unit.Get(), nullptr);
    // The chassis collider belongs to no figure, so the seat must stay free.
    seat->OnTriggerEnter2D(*chassisCollider);
    EXPECT_EQ(seat->unit.Get(), nullptr);

    bb::GameObject* horse = bb::GameObject::Create("Horse");
    Unit* mount = horse->AddComponent<Unit>();
    // A seat with a main unit stands for a mount. When someone sits down, that unit is added to
    // the rider's Pets.
    seat->MainUnit = mount;
    seat->isIgnoreUnit = true;
    unit->CloseWithSeats.emplace_back(PartCollider("Leg"));
    seat->OnTriggerEnter2D(*PartCollider("Body"));
    ASSERT_EQ(seat->Rider(), unit);
    // ASSERT stops the test if the list is empty, because the next line reads its first element.
    ASSERT_EQ(unit->Pets.size(), 1u);
    EXPECT_EQ(unit->Pets[0].Get(), mount);
}

}  // namespace
}  // namespace game
