/*
 * Switches off collisions between one collider and each usable entry of a list, pair by pair, when
 * the object wakes.
 */
#include "game/figures/HidenCollieders.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace game {

void HidenCollieders::Reflect(bb::TypeBuilder<HidenCollieders>& t) {
    t.Base<bb::Component>();
    t.Field("thisCol", &HidenCollieders::thisCol);
    t.Field("colliders", &HidenCollieders::colliders);
}

void HidenCollieders::Awake() {
    // A collider already set wins; if the object has none either, nothing is ignored.
    if (!thisCol) thisCol = GetComponent<bb::Collider2D>();
    bb::Collider2D* own = thisCol.Get();
    if (!own) return;
    for (const bb::Ref<bb::Collider2D>& ref : colliders) {
        bb::Collider2D* other = ref.Get();
        // Empty slots, the collider itself and pairs already ignored are skipped.
        if (!other || other == own || bb::Physics2D::GetIgnoreCollision(other, own)) continue;
        bb::Physics2D::IgnoreCollision(other, own);
    }
}

}  // namespace game
