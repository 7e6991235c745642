#pragma once
// The car-mode driver: keeps its seated pose by holding its animator in the backward-walk state.
#include "engine/animation/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class PlayerController : public bb::Component {
    BB_COMPONENT(PlayerController)
public:
    static void Reflect(bb::TypeBuilder<PlayerController>& t);

    bb::Ref<bb::Animator> anim;
    bb::Ref<bb::Transform> head;
    bb::Ref<bb::Rigidbody2D> rb;  // taken at the first activation

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
