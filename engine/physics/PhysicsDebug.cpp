/*
 * Builds a JSON snapshot by walking the world's bodies and joints and adding its step counters. It
 * only reads the world, and the result holds copied values, so it stays valid after the world
 * moves on.
 */
#include "engine/physics/PhysicsDebug.h"

#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace bb {

namespace {
nlohmann::json Pair(Vec2 v) {
    return nlohmann::json::array({v.x, v.y});
}
}  // namespace

nlohmann::json PhysicsSnapshot(const PhysicsWorld& world) {
    nlohmann::json bodies = nlohmann::json::array();
    for (const Rigidbody2D* rb : world.bodies()) {
        bodies.push_back({{"name", rb->name()},
                          {"position", Pair(rb->position())},
                          {"angle", rb->rotation()},
                          {"velocity", Pair(rb->velocity())},
                          {"type", EnumName(rb->bodyType())},
                          {"awake", rb->IsAwake()}});
    }
    nlohmann::json joints = nlohmann::json::array();
    for (const Joint2D* j : world.joints()) {
        // A joint may have no connected body; its second entry is then null, so "bodies" keeps two
        // elements.
        const Rigidbody2D* connected = j->connectedBody();
        // nlohmann reads a brace list of string-keyed pairs as an object, so each push adds one
        // object.
        joints.push_back(
            {{"kind", j->GetType().name},
             {"bodies", nlohmann::json::array({j->name(), connected ? nlohmann::json(connected->name())
                                                                    : nlohmann::json(nullptr)})},
             {"broken", j->broken()},
             {"live", j->isLive()}});
    }
    return {{"bodies", std::move(bodies)},
            {"joints", std::move(joints)},
            {"contacts", world.touchingContactCount()},
            {"stepMs", world.lastStepMs()},
            {"steps", world.stepCount()}};
}

}  // namespace bb
