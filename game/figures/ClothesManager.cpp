/*
 * Exposes the clothes packs by name to the engine's reflection.
 */
#include "game/figures/ClothesManager.h"

namespace game {

void ClothesManager::Reflect(bb::TypeBuilder<ClothesManager>& t) {
    t.Base<bb::Component>();
    t.Field("packs", &ClothesManager::packs);
}

}  // namespace game
