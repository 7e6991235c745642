/*
 * Turns the end of a contact into an early EndPush on the charge. Repeated contacts are harmless
 * to the sequence, because EndPush acts only the first time.
 */
#include "game/items/weapons/ActiveBombWithImpact.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

namespace game {

void ActiveBombWithImpact::Reflect(bb::TypeBuilder<ActiveBombWithImpact>& t) {
    t.Base<bb::Component>();
    t.Field("bomb", &ActiveBombWithImpact::bomb);
    t.Field("impactLayerMask", &ActiveBombWithImpact::impactLayerMask);
}

// A charge assigned in the template wins; the parents are searched only when none is set.
void ActiveBombWithImpact::Awake() {
    if (!bomb) bomb = gameObject()->GetComponentInParent<BombForce>();
}

void ActiveBombWithImpact::OnCollisionExit2D(const bb::Collision2D& collision) {
    BombForce* charge = bomb.Get();
    if (!charge || !charge->active || !collision.gameObject) return;
    if (bb::Physics2D::Contains(impactLayerMask, collision.gameObject->layer)) charge->EndPush();
}

}  // namespace game
