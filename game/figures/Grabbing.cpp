/*
 * Holds an item by a fixed joint placed on the item and connected to the hand's body. HoldingItem
 * makes the weld and records it with the item; UpdateGrab releases by searching the item's joints
 * for those tied to this hand, then clears both references.
 */
#include "game/figures/Grabbing.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Grabbing::Reflect(bb::TypeBuilder<Grabbing>& t) {
    t.Base<bb::Component>();
    t.Field("hand", &Grabbing::hand);
    t.Field("currentlyHolding", &Grabbing::currentlyHolding);
    t.Field("joint", &Grabbing::joint);
    t.Field("collider2D", &Grabbing::collider2D);
    t.Method("HoldingItem", &Grabbing::HoldingItem);
    t.Method("UpdateGrab", &Grabbing::UpdateGrab);
}

void Grabbing::Awake() {
    if (!collider2D) collider2D = GetComponent<bb::CircleCollider2D>();
}

// A body on this object takes precedence over the hand reference.
bb::Rigidbody2D* Grabbing::GrabBody() const {
    if (auto* own = GetComponent<bb::Rigidbody2D>()) return own;
    return hand.Get();
}

// The null test comes first, or a weld with no connected body would match an unset hand.
bool Grabbing::IsHandBody(const bb::Rigidbody2D* body) const {
    return body && (body == hand.Get() || body == GrabBody());
}

void Grabbing::HoldingItem(bb::GameObject* item) {
    if (bb::CircleCollider2D* pickup = collider2D.Get()) pickup->SetEnabled(false);
    bb::Rigidbody2D* body = GrabBody();
    // Without a body on both sides the weld would pin the item to the world.
    if (!item || !body || !item->GetComponent<bb::Rigidbody2D>()) return;
    currentlyHolding = item;
    auto* weld = item->AddComponent<bb::FixedJoint2D>();
    // Turned off so that the zero anchors hold, joining the item's origin to the body's.
    weld->SetAutoConfigureConnectedAnchor(false);
    weld->SetConnectedAnchor({0, 0});
    weld->SetAnchor({0, 0});
    weld->SetConnectedBody(body);
    joint = weld;
}

void Grabbing::UpdateGrab() {
    if (bb::GameObject* held = currentlyHolding.Get()) {
        for (bb::FixedJoint2D* weld : held->GetComponents<bb::FixedJoint2D>()) {
            // Joints tying the item to other bodies, such as another hand, are left in place.
            if (!IsHandBody(weld->connectedBody())) continue;
            // Destruction waits for the end of the frame; disabling lets go before the next step.
            weld->SetEnabled(false);
            bb::Destroy(weld);
        }
    }
    joint.Reset();
    currentlyHolding.Reset();
}

}  // namespace game
