/*
 * Sets the driver's two walk flags again on every physics step, as long as both the animator and
 * the head are set. Start replaces any rb set beforehand with the result of GetComponentInParent.
 */
#include "game/carmode/PlayerController.h"

#include "engine/core/GameObject.h"

namespace game {

void PlayerController::Reflect(bb::TypeBuilder<PlayerController>& t) {
    t.Base<bb::Component>()
        .Field("anim", &PlayerController::anim)
        .Field("head", &PlayerController::head)
        .Field("rb", &PlayerController::rb);
}

void PlayerController::Start() {
    rb = gameObject()->GetComponentInParent<bb::Rigidbody2D>();
}

void PlayerController::FixedUpdate() {
    bb::Animator* animator = anim.Get();
    if (!animator || !head) return;
    animator->SetBool("Walk", false);
    animator->SetBool("WalkBack", true);
}

}  // namespace game
