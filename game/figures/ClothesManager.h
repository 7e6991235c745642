#pragma once
// The behaviour of a clothes object lying in the world: a figure that touches it puts on every
// pack and the object goes back to its pool.
#include <vector>

#include "engine/core/Reflection.h"
#include "game/figures/ClothesPack.h"

namespace game {

class ClothesManager : public bb::Component {
    BB_COMPONENT(ClothesManager)
public:
    static void Reflect(bb::TypeBuilder<ClothesManager>& t);

    std::vector<ClothesPack> packs;
};

}  // namespace game
