/*
 * Seats a figure when one of its body parts touches the seat's trigger. The touching object's
 * instance number leads to a body part, and the part to its figure, which is stored in unit. Once
 * unit is set, later contacts are turned away, so the first figure keeps the seat. Seat then welds
 * the torso, loosens the figure and switches off its collisions with the vehicle.
 */
#include "game/vehicles/SeatDrive.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Balance.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"

namespace game {

void SeatDrive::Reflect(bb::TypeBuilder<SeatDrive>& t) {
    t.Field("unit", &SeatDrive::unit)
        .Field("isImpact", &SeatDrive::isImpact)
        .Field("rigidbody2D", &SeatDrive::rigidbody2D)
        .Field("triggerCol", &SeatDrive::triggerCol)
        .Field("IgnoreColliders", &SeatDrive::IgnoreColliders)
        .Field("isIgnoreUnit", &SeatDrive::isIgnoreUnit)
        .Field("MainUnit", &SeatDrive::MainUnit);
}

Unit* SeatDrive::Rider() const {
    Unit* u = unit.Get();
    return u && u->IsSeat ? u : nullptr;
}

void SeatDrive::OnTriggerEnter2D(bb::Collider2D& other) {
    if (!bb::Physics2D::Contains(isImpact, other.gameObject()->layer) || unit.Get()) return;
    BodyParts* part = FindBodyParts(std::to_string(other.gameObject()->GetInstanceID()), true);
    Unit* rider = part ? part->MainBody() : nullptr;
    if (!rider) return;
    // Stored before the IsSeat test, so a figure that may not sit still occupies the seat, while
    // Rider returns null for it.
    unit = rider;
    if (!rider->IsSeat) return;
    Seat(*rider);
}

void SeatDrive::Seat(Unit& rider) {
    bb::Rigidbody2D* seat = rigidbody2D ? rigidbody2D.Get() : gameObject()->GetComponent<bb::Rigidbody2D>();
    bb::Rigidbody2D* torso = rider.rgMainMovement.Get();
    // Without a torso or a seat body the weld is left out, but the remaining steps still run.
    if (torso && seat) {
        auto* weld = torso->gameObject()->AddComponent<bb::FixedJoint2D>();
        // Automatic anchors are turned off so the two zero anchors hold, putting the torso's
        // origin on the seat body's origin.
        weld->SetAutoConfigureConnectedAnchor(false);
        weld->SetAnchor({0, 0});
        weld->SetConnectedAnchor({0, 0});
        weld->SetConnectedBody(seat);
    }
    // A rider's balance would turn the whole vehicle with the torso it is welded to: it sits loose.
    for (const bb::Ref<Balance>& balance : rider.balances)
        if (Balance* b = balance.Get()) b->SetEnabled(false);
    if (bb::Collider2D* trigger = triggerCol.Get()) trigger->SetEnabled(false);
    // Both lists are cleared of dead colliders first, because the loops below pass their entries
    // on without a null test.
    std::erase_if(IgnoreColliders, [](const bb::Ref<bb::Collider2D>& c) { return !c.Get(); });
    std::erase_if(rider.CloseWithSeats, [](const bb::Ref<bb::Collider2D>& c) { return !c.Get(); });
    if (IgnoreColliders.empty()) return;
    for (const bb::Ref<bb::Collider2D>& c : IgnoreColliders) rider.IgnoreCollisionsWithBodys(c.Get());
    if (!isIgnoreUnit || rider.CloseWithSeats.empty()) return;
    for (const bb::Ref<bb::Collider2D>& own : IgnoreColliders)
        for (const bb::Ref<bb::Collider2D>& close : rider.CloseWithSeats)
            bb::Physics2D::IgnoreCollision(own.Get(), close.Get(), true);
    if (Unit* mount = MainUnit.Get()) rider.Pets.emplace_back(mount);
}

}  // namespace game
