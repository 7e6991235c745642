#pragma once
// A hand's (or the head's) grabber: joins a held item to the hand with a fixed joint on the item.
// The pick-up collider goes off at the first hold and stays off.
#include "engine/core/Reflection.h"

namespace bb {
class CircleCollider2D;
class FixedJoint2D;
class Rigidbody2D;
}  // namespace bb

namespace game {

class Grabbing : public bb::Component {
    BB_COMPONENT(Grabbing)
public:
    static void Reflect(bb::TypeBuilder<Grabbing>& t);

    bb::Ref<bb::Rigidbody2D> hand;             // the hand's body (template)
    bb::Ref<bb::GameObject> currentlyHolding;  // the held item's object, or none
    bb::Ref<bb::FixedJoint2D> joint;           // the joint made on the held item
    bb::Ref<bb::CircleCollider2D> collider2D;  // own pick-up collider (taken at creation when empty)

    // Joins the item to the hand (origin on origin); an item without a rigid body is not held.
    void HoldingItem(bb::GameObject* item);
    // Lets go of the held item: removes its fixed joints to the hand.
    void UpdateGrab();

    void Awake() override;

private:
    // The body held items are joined to: this object's own, else `hand`.
    bb::Rigidbody2D* GrabBody() const;
    bool IsHandBody(const bb::Rigidbody2D* body) const;
};

}  // namespace game
