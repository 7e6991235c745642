#pragma once
// A vehicle seat: the first figure whose body part enters its trigger is fixed to it by the torso
// and stops colliding with the vehicle. A figure that may not sit (IsSeat false) still takes the
// seat, which then stays empty. A seated figure is never unseated; it sits loose (its balance off),
// so it does not turn the vehicle it is welded to.
#include <vector>

#include "engine/core/Reflection.h"

namespace bb {
class Collider2D;
class Rigidbody2D;
}  // namespace bb

namespace game {

class Unit;

class SeatDrive : public bb::Component {
    BB_COMPONENT(SeatDrive)
public:
    static void Reflect(bb::TypeBuilder<SeatDrive>& t);

    bb::Ref<Unit> unit;                                    // the seated (or seat-blocking) figure
    int isImpact = 1 << 8;                                 // layers of body parts that can sit
    bb::Ref<bb::Rigidbody2D> rigidbody2D;                  // the seat's body (its own when empty)
    bb::Ref<bb::Collider2D> triggerCol;                    // switched off once someone sits
    std::vector<bb::Ref<bb::Collider2D>> IgnoreColliders;  // vehicle colliders the rider passes through
    bool isIgnoreUnit = false;  // the rider's seat colliders pass through the vehicle
    bb::Ref<Unit> MainUnit;     // a figure that is part of the vehicle (a mount)

    // The seated figure, or nullptr (also when the seat is blocked by one that may not sit).
    Unit* Rider() const;

    void OnTriggerEnter2D(bb::Collider2D& other) override;

private:
    void Seat(Unit& rider);
};

}  // namespace game
