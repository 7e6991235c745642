#pragma once
// The game's balances on a bare Box2D copy of its world: each part with a balance is turned each
// step by the balance's rule, strength and facing of the moment, through the angular velocity that
// reaches the target in one step, its own put back after the step (Balance::NextRotation through
// Rigidbody2D::MoveRotation). The raw sides of the benchmarks hold their figures up this way.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Balance.h"

namespace benchutil {

// The game's balances as plain per-step turns of the copied parts.
class RawBalances {
public:
    RawBalances(bb::PhysicsWorld& game, const std::map<const b2Body*, b2Body*>& copies, float dt) : dt_(dt) {
        for (bb::Rigidbody2D* rb : game.bodies()) {
            auto* balance = rb->GetComponent<game::Balance>();
            if (!balance || !balance->isActiveAndEnabled() || balance->isDarg || !rb->body()) continue;
            parts_.push_back({copies.at(rb->body()), balance->restingAngle,
                              std::clamp(balance->curForce * dt, 0.0f, 1.0f), rb->transform().mirrored(),
                              balance->holdAsleep});
        }
    }
    size_t size() const { return parts_.size(); }
    void Step(b2World& world, int velocityIterations, int positionIterations) {
        constexpr float kHairTurn = 0.05f * bb::kDeg2Rad;  // the game's smallest turn that wakes a body
        for (Part& p : parts_) {
            b2Body* b = p.body;
            p.turned = false;
            if (p.holdAsleep && !b->IsAwake()) continue;
            const float world = b->GetAngle() * bb::kRad2Deg;
            const float facing = p.mirrored ? -world : world;
            const float next = facing + game::WrappedTurn(p.restingAngle, facing) * p.strength;
            const float turn = bb::WrapAngle((p.mirrored ? -next : next) - world) * bb::kDeg2Rad;
            if (!b->IsAwake() && std::fabs(turn) <= kHairTurn) continue;
            p.turned = std::fabs(turn) <= 0.9f * b2_maxRotation;
            if (!p.turned) {
                b->SetTransform(b->GetPosition(), b->GetAngle() + turn);
            } else {
                p.savedAngularVelocity = b->GetAngularVelocity();
                b->SetAngularVelocity(turn / dt_);
            }
            if (!b->IsAwake()) b->SetAwake(true);
        }
        world.Step(dt_, velocityIterations, positionIterations);
        for (Part& p : parts_)
            if (p.turned) p.body->SetAngularVelocity(p.savedAngularVelocity);
    }

private:
    struct Part {
        b2Body* body;
        float restingAngle;  // degrees, in the part's own facing
        float strength;      // the balance's force in use times the step, clamped to 0..1
        bool mirrored;
        bool holdAsleep;
        float savedAngularVelocity = 0;
        bool turned = false;
    };
    float dt_;
    std::vector<Part> parts_;
};

}  // namespace benchutil
