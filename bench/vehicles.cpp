// Twenty vehicles from the catalogue on a long floor, every engine on: sixteen land vehicles driving
// (four each of car, pickup, motorcycle, tank) and two helicopters and two saucers hovering. One
// physics step of the game (the fixed update of every controller, mover and seat, the step, the
// write-back) against raw Box2D stepping a copy of the same bodies, wheel joints (motors running
// at the same speed) and welds; and a frame with the engines on against the same vehicles parked
// (asleep: what twenty idle vehicles cost a frame).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchWorld.h"
#include "RatioReporter.h"
#include "RawWorldCopy.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/items/weapons/WeaponTypes.h"
#include "game/vehicles/DrivingController.h"
#include "game/world/BattleManager.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60.0f;
const char* const kLand[] = {"Car", "PickupTruck", "Motorcycle", "Tank"};
const char* const kAir[] = {"Helicopter", "FlyingSaucer"};

struct VehicleWorld {
    bb::Engine engine;
    bb::PhysicsWorld physics{engine};
    game::BattleManager* registry = nullptr;

    VehicleWorld() {
        benchutil::RegisterGameTypes();
        benchutil::AddFloor(1000, 400);
        registry = bb::GameObject::Create("BattleManager")->AddComponent<game::BattleManager>();
        float x = 0;
        for (int round = 0; round < 4; ++round)
            for (const char* name : kLand) Spawn(name, x += 7, 1.6f);
        for (int round = 0; round < 2; ++round)
            for (const char* name : kAir) Spawn(name, x += 7, 1.6f);
        engine.RunFrames(60, kFrame);  // parked
    }
    void Spawn(const char* name, float x, float y) {
        if (!registry->SpamDriving(name, bb::Vec3{x, y, 0}))
            throw std::runtime_error(std::string("no vehicle ") + name);
    }
    // Engines on and the land vehicles driving at the hold button's top input.
    void Drive(bool on) {
        for (const bb::Ref<game::DrivingController>& ref : registry->Drivings()) {
            game::DrivingController* v = ref.Get();
            if (v->IsActive != on) v->SetActive(on);
            v->MoveHorizontal(on ? v->MaxTimeHoldMove : 0);
        }
    }
};

VehicleWorld& World() {
    static VehicleWorld world;
    return world;
}

// A bare Box2D world with the game's bodies, fixtures, wheel joints and welds.
struct RawVehicles {
    b2World world{b2Vec2(0, -9.81f)};

    explicit RawVehicles(bb::PhysicsWorld& game) {
        const std::map<const b2Body*, b2Body*> copies =
            benchutil::CopyBodies(game, world, [](const b2Body* b) { return b->IsFixedRotation(); });
        for (b2Joint* j = game.world().GetJointList(); j; j = j->GetNext()) {
            if (j->GetType() == e_wheelJoint) {
                auto* w = static_cast<b2WheelJoint*>(j);
                b2WheelJointDef def;
                def.bodyA = copies.at(w->GetBodyA());
                def.bodyB = copies.at(w->GetBodyB());
                def.localAnchorA = w->GetLocalAnchorA();
                def.localAnchorB = w->GetLocalAnchorB();
                def.localAxisA = w->GetLocalAxisA();
                def.enableMotor = w->IsMotorEnabled();
                def.maxMotorTorque = w->GetMaxMotorTorque();
                def.motorSpeed = w->GetMotorSpeed();
                def.stiffness = w->GetStiffness();
                def.damping = w->GetDamping();
                world.CreateJoint(&def);
            } else if (j->GetType() == e_weldJoint) {
                auto* w = static_cast<b2WeldJoint*>(j);
                b2WeldJointDef def;
                def.bodyA = copies.at(w->GetBodyA());
                def.bodyB = copies.at(w->GetBodyB());
                def.localAnchorA = w->GetLocalAnchorA();
                def.localAnchorB = w->GetLocalAnchorB();
                def.referenceAngle = w->GetReferenceAngle();
                world.CreateJoint(&def);
            }
        }
    }
};

void BM_FrameParked(benchmark::State& state) {
    VehicleWorld& w = World();
    w.Drive(false);  // measured first: nothing has moved yet, so the parked vehicles sleep
    for (auto _ : state) w.engine.RunFrames(1, kFrame);
    int awake = 0;
    for (const b2Body* b = w.physics.world().GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake();
    state.counters["awake"] = awake;
}
BENCHMARK(BM_FrameParked);

void BM_GameStepDriving(benchmark::State& state) {
    VehicleWorld& w = World();
    w.Drive(true);
    w.engine.RunFrames(120, kFrame);  // up to speed, aircraft at their height
    for (auto _ : state) w.engine.RunFrames(1, kStep);
    state.counters["vehicles"] = static_cast<double>(w.registry->Drivings().size());
}
BENCHMARK(BM_GameStepDriving);

void BM_RawBox2DSameBodies(benchmark::State& state) {
    VehicleWorld& w = World();
    w.Drive(true);
    auto raw = std::make_unique<RawVehicles>(w.physics);
    for (auto _ : state) raw->world.Step(kStep, w.physics.velocityIterations, w.physics.positionIterations);
}
BENCHMARK(BM_RawBox2DSameBodies);

void BM_FrameEnginesOn(benchmark::State& state) {
    VehicleWorld& w = World();
    w.Drive(true);
    for (auto _ : state) w.engine.RunFrames(1, kFrame);
}
BENCHMARK(BM_FrameEnginesOn);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("game step of 20 vehicles driving / raw Box2D step of the same bodies and joints",
                     "BM_GameStepDriving", "BM_RawBox2DSameBodies");
        r.PrintRatio("frame of 20 vehicles with engines on / the same vehicles parked", "BM_FrameEnginesOn",
                     "BM_FrameParked");
    });
}
