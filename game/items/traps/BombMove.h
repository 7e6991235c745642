#pragma once
// A crawling mine: once switched on it rolls towards the nearest living figure within
// RangeLockAt, and when anything on its contact filter's layers comes within RangeActive it raises
// OnActive (its blast) and is gone.
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class BombMove : public bb::Component {
    BB_COMPONENT(BombMove)
public:
    static void Reflect(bb::TypeBuilder<BombMove>& t);

    bool isActive = false;
    bb::Ref<bb::Rigidbody2D> rb;  // the mine's body (own when empty)
    float RangeLockAt = 0;        // figures farther away are not followed
    float RangeActive = 0;        // radius that sets it off
    float movementForce = 0;      // rolling impulse per second
    int contactFilter = 0;        // layers that set it off
    bb::Event<> OnActive;

    // Switches the mine on, or off again.
    void SetActive();

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
};

}  // namespace game
