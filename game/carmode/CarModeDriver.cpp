/*
 * Lets the script driver read and change a car-mode run. Query builds a JSON snapshot from the
 * live CarModeManager and the CarController it points to, leaving the car's fields out when there
 * is no car. SetCar writes the tank or hands over to PlaceCar, which moves the whole car, and bad
 * input is reported as a StepError. RegisterCarModeDriver hooks both up under one name, as a query
 * and as a step.
 */
#include "game/carmode/CarModeDriver.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/Prefs.h"
#include "game/carmode/CarController.h"
#include "game/carmode/CarModeKeys.h"
#include "game/carmode/CarModeManager.h"

namespace game {

namespace {

bool Shown(const bb::Ref<bb::GameObject>& o) {
    return o && o->activeInHierarchy();
}

// An unset label reads as null, which a script can tell from an empty text.
bb::Json Label(const bb::Ref<bb::Text>& t) {
    return t ? bb::Json(t->text) : bb::Json(nullptr);
}

bb::Json Query(bb::GameHost&) {
    CarModeManager* m = CarModeManager::Instance();
    if (!m) return nullptr;
    const CarController* car = m->carController.Get();
    // The order matters: isDie stays true while the result window is up, so the window is tested
    // first.
    std::string state = Shown(m->gameOverUI) ? "result"
                        : m->isDie           ? "over"
                        : m->IsPaused()      ? "paused"
                                             : "driving";
    bb::Json j = {{"state", state},
                  {"stage", m->stageName},
                  {"vehicle", bb::Prefs::Store().GetString(carmode::kKeyVehicle)},
                  {"distance", m->Distance()},
                  {"money", m->totalMoney},
                  {"earned", m->moneyEarned},
                  {"gas", m->GasBtnPressed},
                  {"brake", m->BrakeBtnPressed},
                  {"reachGoal", m->ReachGoal},
                  {"warning", Shown(m->fuelWarning)}};
    if (car) {
        j["throttle"] = car->movement;
        j["moveSpeed"] = car->moveSpeed;
        j["fuel"] = car->fuel;
        const bb::Vec3 p = car->transform().position();
        j["position"] = {p.x, p.y};
        j["start"] = {car->StartPos.x, car->StartPos.y};
        if (const bb::Rigidbody2D* rb = car->body()) j["velocity"] = {rb->velocity().x, rb->velocity().y};
    }
    if (const bb::UiImage* g = m->fuelGauge.Get())
        j["gauge"] = {{"fill", g->fillAmount}, {"color", {g->color.r, g->color.g, g->color.b, g->color.a}}};
    j["texts"] = {{"distance", Label(m->distanceText)},
                  {"money", Label(m->moneyText)},
                  {"state", Label(m->gameStateText)},
                  {"earned", Label(m->moneyEarnedText)},
                  {"total", Label(m->totaldistanceText)}};
    return j;
}

// Puts the car, level and at rest, `distance` metres past its start line, as high above the
// ground there as it stood above the ground at the start.
void PlaceCar(CarController& car, float distance) {
    constexpr int kGroundMask = 1 << 6;
    auto groundAt = [](float x) {
        // The ray runs from y 200 down to y -200 and looks at layer 6 alone.
        bb::RaycastHit2D hit = bb::Physics2D::Raycast(bb::Vec2{x, 200}, bb::Vec2{0, -1}, 400, kGroundMask);
        if (!hit.collider) throw bb::StepError("no ground under x = " + std::to_string(x));
        return hit.point.y;
    };
    const float x = car.StartPos.x + distance;
    // With the start at y 3 over ground at 1, ground at 5 gives a target of y 7. Missing ground
    // throws here, before any body has moved.
    const bb::Vec2 to{x, groundAt(x) + (car.StartPos.y - groundAt(car.StartPos.x))};
    bb::Rigidbody2D* chassis = car.body();
    if (!chassis) throw bb::StepError("the car has no body");
    const bb::Vec2 from = chassis->position();
    // The negative angle undoes the chassis's tilt: at a rotation of 90 degrees, a wheel found at
    // (0, 1) from the chassis belongs at (1, 0) in the level car.
    const float angle = -chassis->rotation() * 3.14159265f / 180;
    // Every body's place in the level car first: moving the chassis drags its children along.
    std::vector<std::pair<bb::Rigidbody2D*, bb::Vec2>> places;
    for (bb::Rigidbody2D* rb : car.gameObject()->GetComponentsInChildren<bb::Rigidbody2D>()) {
        const bb::Vec2 local = rb->position() - from;
        places.emplace_back(rb, bb::Vec2{local.x * std::cos(angle) - local.y * std::sin(angle),
                                         local.x * std::sin(angle) + local.y * std::cos(angle)});
    }
    for (auto [rb, level] : places) {
        // Each target is absolute, so it doesn't matter how far an earlier step of this loop has
        // already carried the body.
        rb->SetPosition(to + level);
        if (rb == chassis) rb->SetRotation(0);
        rb->SetVelocity(bb::Vec2{0, 0});
        rb->SetAngularVelocity(0);
    }
}

void SetCar(bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) {
    if (!args.is_object())
        throw bb::StepError("expected {\"fuel\": F, \"at\": METRES}, got " + bb::ScriptDriver::Shown(args));
    CarModeManager* m = CarModeManager::Instance();
    CarController* car = m ? m->carController.Get() : nullptr;
    if (!car) throw bb::StepError("car mode is not running");
    // Keys are applied one by one, so an error in a later key leaves the earlier ones in force.
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (it.key() == "fuel")
            car->fuel = static_cast<float>(bb::ScriptDriver::ReadNumber(it.value(), "fuel", 0, 1));
        else if (it.key() == "at")
            PlaceCar(*car, static_cast<float>(bb::ScriptDriver::ReadNumber(it.value(), "at", 0, 100000)));
        else
            throw bb::StepError("unknown key '" + it.key() + "' (fuel, at)");
    }
    // Runs after all keys are applied, so the frame sees both the new place and the new fuel.
    if (args.contains("at")) d.RunFrames(1);
}

}  // namespace

void RegisterCarModeDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("carmode", &Query);
    driver.AddStep("carmode", &SetCar);
}

}  // namespace game
