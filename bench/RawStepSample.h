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

#include "RawBalances.h"
#include "RawWorldCopy.h"
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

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
