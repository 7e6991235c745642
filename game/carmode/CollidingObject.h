#pragma once
// A pick-up of the car-mode course, chosen by its object's name: a fuel can ("Fuel") fills the
// tank, a coin ("Coin") pays its price, the goal ("Goal") ends the run as complete. Fuel cans and
// coins vanish when taken; the goal stays.
#include "engine/core/Reflection.h"

namespace game {

class CollidingObject : public bb::Component {
    BB_COMPONENT(CollidingObject)
public:
    static void Reflect(bb::TypeBuilder<CollidingObject>& t);
    int price = 10;  // coins

    void OnTriggerEnter2D(bb::Collider2D& other) override;
};

}  // namespace game
