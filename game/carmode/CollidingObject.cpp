/*
 * Turns a trigger contact with a vehicle-tagged object into one effect on the car-mode manager,
 * picked by the pick-up's own object name. With no manager present nothing happens, and the
 * pick-up stays in place.
 */
#include "game/carmode/CollidingObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/carmode/CarModeKeys.h"
#include "game/carmode/CarModeManager.h"

namespace game {

void CollidingObject::Reflect(bb::TypeBuilder<CollidingObject>& t) {
    t.Base<bb::Component>().Field("price", &CollidingObject::price);
}

void CollidingObject::OnTriggerEnter2D(bb::Collider2D& other) {
    // A car touches with several colliders in one step: a taken pick-up is gone for the rest.
    if (!gameObject()->activeInHierarchy() || !other.gameObject()->CompareTag(carmode::kTagVehicle)) return;
    CarModeManager* manager = CarModeManager::Instance();
    if (!manager) return;
    const std::string& name = gameObject()->name;
    // The name is searched for a part, and the first match in the order Fuel, Goal, Coin wins:
    // "Coin (3)" pays its price.
    if (name.find("Fuel") != std::string::npos) {
        manager->FuelCharge();
        gameObject()->SetActive(false);
    } else if (name.find("Goal") != std::string::npos) {
        // Set before StartGameOver, so the flag is already true when the ending begins.
        manager->ReachGoal = true;
        manager->StartGameOver();
    } else if (name.find("Coin") != std::string::npos) {
        manager->GetCoin(price);
        gameObject()->SetActive(false);
    }
}

}  // namespace game
