/*
 * Keeps the one installed world in a plain pointer that it does not own, and routes object removal
 * through it.
 */
#include "game/items/effects/EffectWorld.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
EffectWorld* installed = nullptr;
}  // namespace

EffectWorld::~EffectWorld() {
    // A world that a later Install has replaced must not clear its successor when it dies.
    if (installed == this) installed = nullptr;
}

EffectWorld* EffectWorld::Instance() {
    return installed;
}

void EffectWorld::Install(EffectWorld* world) {
    installed = world;
}

void RemoveFromWorld(bb::GameObject* obj) {
    if (!obj) return;
    if (EffectWorld* world = EffectWorld::Instance()) {
        world->ClearCacheSelected(obj);
        return;
    }
    // Climbs to the root first, so a call from a component deep inside an item takes the whole
    // item away.
    bb::Transform* top = &obj->transform();
    while (top->parent()) top = top->parent();
    bb::Destroy(top->gameObject());
}

}  // namespace game
