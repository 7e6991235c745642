/*
 * Keeps a non-owning pointer to the current registry; Instance returns null while none is
 * installed.
 */
#include "game/items/ItemRegistry.h"

namespace game {

namespace {
ItemRegistry* installed = nullptr;
}  // namespace

ItemRegistry::~ItemRegistry() {
    // Destroying a registry that was already replaced leaves its successor installed.
    if (installed == this) installed = nullptr;
}

ItemRegistry* ItemRegistry::Instance() {
    return installed;
}

void ItemRegistry::Install(ItemRegistry* registry) {
    installed = registry;
}

}  // namespace game
