#pragma once
// A JSON picture of the physics world for the headless driver's "physics" query and for tests.
#include <nlohmann/json.hpp>

namespace bb {

class PhysicsWorld;

// {"bodies": [{"name", "position": [x, y], "angle", "velocity": [x, y], "type", "awake"}],
//  "joints": [{"kind", "bodies": [own, connected or null], "broken"}],
//  "contacts": touching contacts, "stepMs": duration of the last step, "steps": steps so far}
nlohmann::json PhysicsSnapshot(const PhysicsWorld& world);

}  // namespace bb
