#pragma once
// Clears its object's trail on each return, so a reused copy does not streak from its old place.
#include "engine/core/Reflection.h"
#include "engine/render/TrailRenderer.h"
#include "game/pools/IPoolObject.h"

namespace game {

class TrailClearWithPool : public bb::Component, public IPoolObject {
    BB_COMPONENT(TrailClearWithPool)
public:
    static void Reflect(bb::TypeBuilder<TrailClearWithPool>& t) { t.Base<bb::Component>(); }

    void OnCreated() override;
    void OnSpawn() override {}
    void OnDespawn() override;

private:
    bb::Ref<bb::TrailRenderer> trail_;
};

}  // namespace game
