// Box2D's continuous step looks for each impact among the contacts that can take part in its
// sweep rather than scanning every contact after every impact. A box of fast bouncing bodies and
// bullets among static pegs (many impacts a step, bodies thrown out of their broad-phase boxes so
// that contacts are made in the middle of the sweep) must move bit for bit as with the full scan.
#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Soup {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -10));
    uint32_t seed = 12345;
    float Random(float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }

    explicit Soup(bool scanEveryContact) {
        world->SetScanEveryContactForImpacts(scanEveryContact);
        b2BodyDef groundDef;
        b2Body* ground = world->CreateBody(&groundDef);
        b2PolygonShape wall;
        wall.SetAsBox(10, 0.5f, b2Vec2(0, -0.5f), 0);
        ground->CreateFixture(&wall, 0);
        wall.SetAsBox(0.5f, 10, b2Vec2(-10.5f, 10), 0);
        ground->CreateFixture(&wall, 0);
        wall.SetAsBox(0.5f, 10, b2Vec2(10.5f, 10), 0);
        ground->CreateFixture(&wall, 0);
        wall.SetAsBox(10, 0.5f, b2Vec2(0, 20.5f), 0);
        ground->CreateFixture(&wall, 0);
        // Rows of pegs, each its own static body, some round and some square.
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 9; ++col) {
                b2BodyDef def;
                def.position.Set(-8.0f + 2.0f * col + (row % 2), 3.0f + 2.5f * row);
                b2Body* peg = world->CreateBody(&def);
                if ((row + col) % 2) {
                    b2CircleShape circle;
                    circle.m_radius = 0.25f;
                    peg->CreateFixture(&circle, 0);
                } else {
                    b2PolygonShape box;
                    box.SetAsBox(0.25f, 0.25f, b2Vec2(0, 0), 0.6f);
                    peg->CreateFixture(&box, 0);
                }
            }
        // Spinning paddles: kinematic bodies fling what they meet.
        for (int k = 0; k < 4; ++k) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position.Set(-6.0f + 4.0f * k, 4.25f + 5.0f * (k % 2));
            def.angularVelocity = k % 2 ? 25.0f : -30.0f;
            b2Body* paddle = world->CreateBody(&def);
            b2PolygonShape blade;
            blade.SetAsBox(1.6f, 0.08f);
            paddle->CreateFixture(&blade, 0);
        }
        for (int i = 0; i < 200; ++i) {
            const float speed = i % 4 == 0 ? 90.0f : 8.0f;
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(Random(-9, 9), Random(1, 19));
            def.angle = Random(-3, 3);
            def.linearVelocity.Set(Random(-speed, speed), Random(-speed, speed));
            def.angularVelocity = Random(-40, 40);
            def.bullet = i % 3 == 0;
            b2Body* body = world->CreateBody(&def);
            b2FixtureDef fd;
            b2CircleShape circle;
            b2PolygonShape box;
            if (i % 2) {
                circle.m_radius = Random(0.05f, 0.2f);
                fd.shape = &circle;
            } else {
                box.SetAsBox(Random(0.03f, 0.2f), Random(0.03f, 0.2f));
                fd.shape = &box;
            }
            fd.density = 1;
            fd.friction = 0.4f;
            fd.restitution = Random(0.3f, 1.0f);
            fd.isSensor = i % 11 == 5;
            body->CreateFixture(&fd);
        }
    }

    // Every body's position, angle and velocities, as their bits.
    std::vector<uint32_t> State() const {
        std::vector<uint32_t> state;
        for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            for (float f : {p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()})
                state.push_back(std::bit_cast<uint32_t>(f));
        }
        return state;
    }
};

TEST(ImpactSearchTest, FastBouncingBodiesAndBulletsMoveAsWithTheScanOfEveryContact) {
    Soup full(true), candidates(false);
    for (int step = 0; step < 600; ++step) {
        // Between steps the bullets change: what takes part in the sweep is decided step by step.
        if (step % 50 == 25)
            for (Soup* s : {&full, &candidates})
                for (b2Body* b = s->world->GetBodyList(); b; b = b->GetNext())
                    if (b->GetType() == b2_dynamicBody) b->SetBullet(!b->IsBullet());
        full.world->Step(1.0f / 60, 8, 3);
        candidates.world->Step(1.0f / 60, 8, 3);
        ASSERT_EQ(full.State(), candidates.State()) << "after step " << step;
    }
}

}  // namespace
