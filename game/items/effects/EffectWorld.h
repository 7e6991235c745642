#pragma once
// What effects need from the world registry that items cannot reach from below it: spawning a
// figure by code name, deleting an object from the scene, and the sandbox's spawn facing. The
// world registry installs it while it lives; without one, conversions spawn nothing and
// self-removing bombs are destroyed directly.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bb {
class GameObject;
}

namespace game {

class Unit;

class EffectWorld {
public:
    virtual ~EffectWorld();

    static EffectWorld* Instance();
    static void Install(EffectWorld* world);

    // A registered figure of the code name at pos (not a mod, not customized), or nullptr.
    virtual Unit* SpawnUnit(const std::string& codeName, bb::Vec3 pos) = 0;
    // Removes the object's root from the scene and from the registry's lists.
    virtual void ClearCacheSelected(bb::GameObject* obj) = 0;
    // The sandbox spawns figures facing left.
    virtual bool IsLeft() const { return false; }
    // A registered item of the code name at pos, or nullptr.
    virtual bb::GameObject* SpawnItem(const std::string&, bb::Vec3) { return nullptr; }
    // The nearest living figure to a point, leaving out `ignores`; dis gets its distance.
    virtual Unit* NearestLivingUnit(bb::Vec2, float&, const std::vector<bb::Ref<Unit>>&) { return nullptr; }
};

// Deletes an object through the installed world, or destroys it directly when there is none.
void RemoveFromWorld(bb::GameObject* obj);

}  // namespace game
