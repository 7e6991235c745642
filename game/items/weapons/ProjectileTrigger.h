#pragma once
// A penetrating bullet from a pool. Every physics step it sweeps the way it flew in the last step,
// so a fast bullet meets everything it crossed in order (its trigger also reports what it starts
// inside of); each meeting follows the piercing rules. It goes back to its pool when its budget is
// spent, when something blocks it, when it has flown its lifetime, or 15 seconds after it stuck;
// the return resets its penetration state (the push is not restored).
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/items/weapons/PenetratingShot.h"
#include "game/pools/IPoolObject.h"

namespace game {

class ProjectileTrigger : public PenetratingShot, public IPoolObject {
    BB_COMPONENT(ProjectileTrigger)
public:
    static void Reflect(bb::TypeBuilder<ProjectileTrigger>& t);

    float LifeTime = 3;  // seconds of flight before it goes back unspent

    // Seconds flown (or stuck) in this use.
    float Age() const { return age_; }
    bool InFlight() const { return !finished_ && !IsFixed; }

    void OnCreated() override {}
    void OnSpawn() override;
    void OnDespawn() override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(bb::Collider2D& other) override;

protected:
    void Finish() override;

private:
    void Sweep();

    bb::Vec2 last_;
    bool hasLast_ = false;
    float age_ = 0;
    std::vector<bb::RaycastHit2D> hits_;
};

}  // namespace game
