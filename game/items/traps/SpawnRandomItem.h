#pragma once
// A box that gives a random catalogue thing: Use() draws an entry the way the sandbox screen's
// random pick does and spawns it at the box exactly as the player's tap would.
#include "engine/core/Reflection.h"

namespace game {

class SpawnRandomItem : public bb::Component {
    BB_COMPONENT(SpawnRandomItem)
public:
    static void Reflect(bb::TypeBuilder<SpawnRandomItem>& t);

    void Use();
};

}  // namespace game
