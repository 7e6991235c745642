/*
 * Ends the run, after a crack sound, when the head's trigger touches a platform-tagged object;
 * once the manager's isDie is set, further contacts do nothing.
 */
#include "game/carmode/HeadScrpit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/carmode/CarModeKeys.h"
#include "game/carmode/CarModeManager.h"

namespace game {

void HeadScrpit::OnTriggerEnter2D(bb::Collider2D& other) {
    CarModeManager* manager = CarModeManager::Instance();
    if (!manager || manager->isDie || !other.gameObject()->CompareTag(carmode::kTagPlatform)) return;
    manager->PlaySound("crack");
    manager->StartGameOver();
}

}  // namespace game
