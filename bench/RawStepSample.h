#pragma once
// The cost of a bare Box2D step of the game's world as it is at one moment of a run: every body,
// fixture and revolute joint is copied with its pose and velocity into a fresh b2World whose
// contact filter is the game's own rule (layers, groups, ignored pairs; nothing else of the game),
// stepped once untimed so its contacts exist and touch, then timed for a few steps. The copy
// holds its figures up as the game does (as bench/figures.cpp's raw side: each part with a
// balance is turned each step by the balance's rule, strength and facing of the moment, through
// the angular velocity that reaches the target in one step, its own put back after the step).
// Samples taken through a fight give Box2D's own cost of the fight's bodies where they are, to
// set against the game's step.
#include <box2d/box2d.h>
#include <time.h>

#include "RawWorldCopy.h"
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/Balance.h"

namespace benchutil {

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class GameRuleFilter : public b2ContactFilter {
public:
    explicit GameRuleFilter(const bb::PhysicsWorld& game) : game_(game) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* ca = reinterpret_cast<const bb::Collider2D*>(a->GetUserData().pointer);
        auto* cb = reinterpret_cast<const bb::Collider2D*>(b->GetUserData().pointer);
        return !ca || !cb || game_.ShouldCollide(*ca, *cb);
    }

private:
    const bb::PhysicsWorld& game_;
};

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

struct RawStepSampler {
    double seconds = 0;  // CPU time of the timed raw steps
    int steps = 0;
    long gamePairs = 0, rawPairs = 0;  // contacts (broad-phase pairs) at the samples, in all

    // Copies the game's world now and times `timed` steps of the copy after one untimed step,
    // continuous as the game's last step was.
    void Sample(bb::PhysicsWorld& game, int timed = 3) {
        const float dt = game.lastStepDt();
        RawWorldCopy raw(game, dt, game.lastStepContinuous(), /*holdUpright=*/false);
        GameRuleFilter filter(game);
        raw.world.SetContactFilter(&filter);
        RawBalances balances(game, raw.copies, dt);
        balances.Step(raw.world, game.velocityIterations, game.positionIterations);
        gamePairs += game.world().GetContactCount();
        rawPairs += raw.world.GetContactCount();
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < timed; ++i) balances.Step(raw.world, game.velocityIterations, game.positionIterations);
        seconds += ThreadCpuSeconds() - start;
        steps += timed;
    }
    double MsPerStep() const { return steps ? 1000 * seconds / steps : 0; }
};

}  // namespace benchutil
