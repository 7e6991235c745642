/*
 * Answers the scripted driver's projectiles query by walking the engine's objects and writing one
 * JSON record for each live ProjectileTrigger. Nothing is cached, so a reply shows the scene at
 * the moment of the call. RegisterWeaponDriver only wraps QueryProjectiles in a handler that takes
 * the engine from the host.
 */
#include "game/items/weapons/WeaponDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/items/weapons/ProjectileTrigger.h"

namespace game {

namespace {

bb::Json Point(bb::Vec2 p) {
    return bb::Json::array({p.x, p.y});
}

}  // namespace

bb::Json QueryProjectiles(bb::Engine& engine) {
    bb::Json out = bb::Json::array();
    engine.ForEachObject([&](bb::GameObject& go) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        const ProjectileTrigger* bullet = go.GetComponent<ProjectileTrigger>();
        if (!bullet || !bullet->enabled()) return;
        // A bullet without a body still gets a velocity entry, taken from a default Vec2, so the
        // record keeps its shape.
        const bb::Rigidbody2D* body = bullet->myRigidbody.Get();
        // The parent's name goes out only for a fixed bullet; one that merely sits under another
        // object reports null.
        const bb::Transform* parent = go.transform().parent();
        out.push_back(
            {{"name", go.name},
             {"pos", Point(go.transform().position().xy())},
             {"velocity", Point(body ? body->velocity() : bb::Vec2{})},
             {"age", bullet->Age()},
             {"fixed", bullet->IsFixed},
             {"parent", bullet->IsFixed && parent ? bb::Json(parent->gameObject()->name) : bb::Json(nullptr)},
             {"used", bullet->CurrentForceEliminate},
             {"budget", bullet->BreakThrough()},
             {"push", bullet->ForceImpac}});
    });
    return out;
}

void RegisterWeaponDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("projectiles", [](bb::GameHost& host) { return QueryProjectiles(host.engine()); });
}

}  // namespace game
