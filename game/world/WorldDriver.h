#pragma once
// The world registry's part of the scripted driver.
//   {"spawn": {"template": NAME, "at": [X, Y], "left": false, "type": "UNIT" | "ITEM" | "DRIVING" | "OBJECT"}}
//     spawns through the map's registry: figures with SpamUnit (then InitAwake with the name and,
//     with "left": true, FirstFlip), items with SpamItem (mirrored with "left"), vehicles with
//     SpamDriving, anything else
//     (breakable objects, props) with SpamObject. Without "type" the kind follows the template's
//     root components. In a scene without a registry it falls back to the figures' own spawn.
//   {"registry": "ClearLatestCache" | "ClearCacheObj" | "StartBattle" | "ClearCacheSelected",
//    "object": NAME}
//     runs that registry operation; ClearCacheSelected deletes the named object's root.
//   {"query": "items"}      the registered items: codeName, id, name, pos, held, user, active,
//                           aiming, mass, scale (x), weapon (TypeWeapon)
//   {"query": "materials"}  every breakable object in the scene: name, objectId, hp, MaxHP, broken,
//                           registered, pos, pieces (positions of the loose pieces), marks
//   {"query": "registry"}   counts of the lists, CurLimitUnit, limitUnit, history (names and ids,
//                           oldest first), camTarget (name or null) and camUnit (figure id or null);
//                           null when the scene has no registry
#include <nlohmann/json.hpp>

namespace bb {
class Engine;
class GameObject;
class ScriptDriver;
}  // namespace bb

namespace game {

void RegisterWorldDriver(bb::ScriptDriver& driver);

// The pieces, for code that drives the world without a script.
bb::GameObject* SpawnThroughRegistry(const nlohmann::json& args);
nlohmann::json QueryItems();
nlohmann::json QueryMaterials(bb::Engine& engine);
nlohmann::json QueryRegistry();

}  // namespace game
