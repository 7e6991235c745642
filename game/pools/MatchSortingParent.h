#pragma once
// Draws its sprite just above the renderer of the nearest ancestor that is a sorting source: same
// sorting layer, that renderer's order plus 1. Matched on each hand-out, and at the first frame
// when `isAwake` is set (for copies placed in a scene rather than spawned).
#include "engine/core/Reflection.h"
#include "game/pools/IPoolObject.h"

namespace game {

class MatchSortingParent : public bb::Component, public IPoolObject {
    BB_COMPONENT(MatchSortingParent)
public:
    static void Reflect(bb::TypeBuilder<MatchSortingParent>& t) {
        t.Base<bb::Component>();
        t.Field("isAwake", &MatchSortingParent::isAwake);
    }

    bool isAwake = false;

    // Copies the sorting of the nearest source ancestor; does nothing without one.
    void Match();

    void Start() override;
    void OnCreated() override {}
    void OnSpawn() override { Match(); }
    void OnDespawn() override {}
};

}  // namespace game
