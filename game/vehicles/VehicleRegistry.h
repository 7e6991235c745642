#pragma once
// The scene registry as vehicles see it. The world registry (BattleManager) implements it and
// installs itself while it lives; without one a saucer has no prey and the vehicle popup finds no
// last touched body.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bb {
class Collider2D;
class GameObject;
}  // namespace bb

namespace game {

class DrivingController;
class Unit;

class VehicleRegistry {
public:
    virtual ~VehicleRegistry();

    static VehicleRegistry* Instance();
    static void Install(VehicleRegistry* registry);

    // The nearest figure to a point none of whose body parts' colliders is in collIgones (dead
    // ones skipped when asked); dis gets its distance.
    virtual Unit* GetNearestEnemyWithList(bb::Vec2 center, float& dis,
                                          const std::vector<bb::Ref<bb::Collider2D>>& collIgones,
                                          bool igonesDeath) = 0;
    // The nearest figure to a point, of any team.
    virtual Unit* GetNearestEnemy(bb::Vec2 center, float& dis, bool igonesDeath) = 0;
    // The body the player touched last, or nullptr.
    virtual bb::GameObject* LastTouched() const = 0;
    // The registered vehicles.
    virtual const std::vector<bb::Ref<DrivingController>>& Drivings() const = 0;
};

}  // namespace game
