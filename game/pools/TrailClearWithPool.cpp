#include "game/pools/TrailClearWithPool.h"

namespace game {

void TrailClearWithPool::OnCreated() {
    trail_ = GetComponent<bb::TrailRenderer>();
}

void TrailClearWithPool::OnDespawn() {
    // A copy made inactive heard no OnCreated; look the trail up now.
    if (!trail_) trail_ = GetComponent<bb::TrailRenderer>();
    if (trail_) trail_->Clear();
}

}  // namespace game
