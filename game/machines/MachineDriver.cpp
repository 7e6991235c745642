/*
 * Answers two scripted queries with JSON snapshots of the scene. Each query walks the engine's
 * objects afresh and skips those being destroyed or inactive, so nothing is cached between calls.
 * The handlers only read components; they change no game state. Keys for special parts appear just
 * on machines that have the part, so a script should test for a key before using it.
 */
#include "game/machines/MachineDriver.h"

#include "engine/core/Engine.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/figures/Unit.h"
#include "game/machines/MachineController.h"
#include "game/machines/Rocket.h"
#include "game/machines/RopeScript.h"
#include "game/machines/SolidsLinkVer2.h"
#include "game/machines/Stationary.h"
#include "game/machines/Switches.h"
#include "game/machines/TeslaCoil.h"
#include "game/vehicles/DrivingController.h"
#include "game/vehicles/SeatDrive.h"

namespace game {

namespace {

bb::Json Point(bb::Vec2 p) { return bb::Json::array({p.x, p.y}); }

// A missing body becomes JSON null, so the "ends" array has two places even when one end is free.
bb::Json NameOf(const bb::Rigidbody2D* body) {
    return body ? bb::Json(body->gameObject()->name) : bb::Json(nullptr);
}

bb::Json QueryMachines(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    engine.ForEachObject([&](bb::GameObject& go) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        const MachineController* m = go.GetComponent<MachineController>();
        if (!m) return;
        bb::Json entry{{"codeName", m->CodeName}, {"name", go.name}, {"id", go.GetInstanceID()},
                       {"on", m->isActive}, {"position", Point(go.transform().position().xy())}};
        // The part may sit on a child of the machine's object, hence the search through children
        // here and for the turret, cannon, rocket and seat below.
        if (const auto* coil = go.GetComponentInChildren<TeslaCoil>(true)) {
            entry["strikes"] = coil->strikes;
            entry["landed"] = coil->landed;
        }
        if (const auto* turret = go.GetComponentInChildren<Stationary>(true))
            if (const bb::GameObject* gun = turret->Gun.Get()) entry["gunAngle"] = gun->transform().rotation();
        if (const auto* cannon = go.GetComponentInChildren<PushMachine>(true)) entry["shots"] = cannon->shots;
        if (const auto* rocket = go.GetComponentInChildren<Rocket>(true)) entry["force"] = rocket->currentForce;
        if (const auto* seat = go.GetComponentInChildren<SeatDrive>(true)) {
            const Unit* rider = seat->Rider();
            // Null means an empty seat; a machine without a seat has no "seated" key at all.
            entry["seated"] = rider ? bb::Json(rider->id) : bb::Json(nullptr);
        }
        // The volley, cart and facing tests look at the machine's own object, not at its children.
        if (const auto* volley = go.GetComponent<Hwacha>()) entry["volleyShots"] = volley->shots;
        if (const auto* cart = go.GetComponent<DrivingController>()) entry["engineOn"] = cart->IsActive;
        // Facing is the sign of the x scale: -1.25 gives -1, while 1.25 and 0 both give 1.
        if (go.GetComponent<TeslaMech>()) entry["facing"] = go.transform().localScale().x < 0 ? -1 : 1;
        out.push_back(std::move(entry));
    });
    return out;
}

// Counts joints that still exist and are live, so the result can be below the list's size: 6
// entries with 2 gone or not live give 4.
int LiveJoints(const std::vector<bb::Ref<bb::Joint2D>>& joints) {
    int n = 0;
    for (const auto& j : joints)
        if (j && j->isLive()) ++n;
    return n;
}

bb::Json QueryRopes(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    engine.ForEachObject([&](bb::GameObject& go) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        if (const RopeScript* rope = go.GetComponent<RopeScript>()) {
            // The end opposite Begin is the first entry of node, not the last. The empty test is
            // needed because front() on an empty vector is undefined.
            const bb::Rigidbody2D* end = rope->node.empty() ? nullptr : rope->node.front().Get();
            const bb::LineRenderer* line = rope->lineRenderer.Get();
            out.push_back({{"kind", rope->Kind()},
                           {"name", go.name},
                           {"ends", bb::Json::array({NameOf(rope->Begin.Get()), NameOf(end)})},
                           {"nodes", rope->node.size()},
                           {"created", rope->CreatedNodes()},
                           {"linePoints", line ? line->positionCount() : 0},
                           {"joints", LiveJoints(rope->joints)}});
        } else if (const SolidsLinkVer2* rod = go.GetComponent<SolidsLinkVer2>()) {
            // Reached when the object has no RopeScript, so an object is reported once at most. A
            // missing holder and a holder without a body both come out as null.
            const HolderLink* a = rod->HolderBegin.Get();
            const HolderLink* b = rod->HolderEnd.Get();
            out.push_back({{"kind", "rod"},
                           {"name", go.name},
                           {"ends", bb::Json::array({NameOf(a ? a->heldBody.Get() : nullptr),
                                                     NameOf(b ? b->heldBody.Get() : nullptr)})},
                           {"connected", rod->Connected()},
                           {"removing", rod->removing}});
        }
    });
    return out;
}

}  // namespace

void RegisterMachineDriver(bb::ScriptDriver& driver) {
    // The engine is taken from the host when the query runs, not when it is registered.
    driver.AddQuery("machines", [](bb::GameHost& host) { return QueryMachines(host.engine()); });
    driver.AddQuery("ropes", [](bb::GameHost& host) { return QueryRopes(host.engine()); });
}

}  // namespace game
