#pragma once
// The overclocking field: every physics step, whatever lies inside its trigger on IsImpactLayer
// keeps running: a free item fires at its own hold rate, a machine that is off is switched on, a
// vehicle whose engine is off is started. The tops found for colliders and the items, machines and
// vehicles found for tops are cached.
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace game {

class DrivingController;
class ItemController;
class MachineController;

class Overclocked : public bb::Component {
    BB_COMPONENT(Overclocked)
public:
    static void Reflect(bb::TypeBuilder<Overclocked>& t);

    int IsImpactLayer = ~0;

    void FixedUpdate() override;
    void OnTriggerEnter2D(bb::Collider2D& other) override;
    void OnTriggerExit2D(bb::Collider2D& other) override;

private:
    bb::GameObject* TopOf(bb::Collider2D& collider);
    DrivingController* VehicleOf(bb::GameObject& top);
    std::unordered_map<int, bb::Ref<bb::Collider2D>> inside_;    // collider id -> collider
    std::unordered_map<int, bb::Ref<bb::GameObject>> tops_;      // collider id -> top object
    std::unordered_map<int, bb::Ref<ItemController>> items_;     // top id -> item
    std::unordered_map<int, bb::Ref<MachineController>> machines_;  // top id -> machine
    std::unordered_map<int, bb::Ref<DrivingController>> vehicles_;  // top id -> vehicle
    std::unordered_set<int> plain_;                              // top ids that are neither
};

// Hit effects of the gravity and resize guns, bound to a gun's OnShootedWithBody.
class BodyParts;

class Gravity : public bb::Component {
    BB_COMPONENT(Gravity)
public:
    static void Reflect(bb::TypeBuilder<Gravity>& t);
    // Every body part of the hit figure floats (gravity 0).
    void Use(BodyParts* bodyPart);
};

class Resize : public bb::Component {
    BB_COMPONENT(Resize)
public:
    static void Reflect(bb::TypeBuilder<Resize>& t);
    float reSize = 1.25f;
    bool multiple = true;  // grow (multiply) or shrink (divide)
    void Use(BodyParts* bodyPart);
};

}  // namespace game
