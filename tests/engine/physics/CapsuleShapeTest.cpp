#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "PhysicsTestKit.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/Physics2D.h"

namespace bb::testing {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float s = std::clamp(Vec2::Dot(p - a, e) / e.LengthSquared(), 0.0f, 1.0f);
    return (p - (a + e * s)).Length();
}

class CapsuleShapeTest : public PhysicsTest {};

// One fixture whose outline, ray hits, closest points and weight match the capsule it stands for.
TEST_F(CapsuleShapeTest, OneFixtureWithTheCapsulesOutlineAndWeight) {
    GameObject* go = GameObject::Create("Limb");
    go->transform().SetPosition(Vec2{1, 2});
    go->transform().SetRotation(30);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetUseAutoMass(true);
    auto* capsule = go->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({0.16f, 0.456f});
    Step();
    ASSERT_EQ(capsule->fixtures().size(), 1u);

    const float r = 0.08f, half = 0.228f - r;
    const Vec2 a = rb->GetRelativePoint({0, -half}), b = rb->GetRelativePoint({0, half});
    const float tolerance = 0.05f * r;
    // Points of the true outline all round it (both caps and the sides), with their outward normals.
    const Vec2 u = (b - a).Normalized(), side{-u.y, u.x};
    std::vector<std::pair<Vec2, Vec2>> outline;
    for (int i = 0; i <= 36; ++i) {
        float angle = (-90.0f + 5.0f * i) * kDeg2Rad;
        Vec2 n = u * std::cos(angle) + side * std::sin(angle);
        outline.push_back({b + n * r, n});
        outline.push_back({a - n * r, n * -1.0f});
    }
    for (float s = 0.1f; s < 1; s += 0.2f) {
        outline.push_back({a + (b - a) * s + side * r, side});
        outline.push_back({a + (b - a) * s - side * r, side * -1.0f});
    }
    for (auto [q, n] : outline) {
        EXPECT_TRUE(capsule->OverlapPoint(q - n * tolerance)) << q.x << "," << q.y;
        EXPECT_FALSE(capsule->OverlapPoint(q + n * tolerance)) << q.x << "," << q.y;
        // A ray from outside along the normal stops at the outline, with an outward normal.
        RaycastHit2D hit = Physics2D::Linecast(q + n * 0.5f, q - n * 0.05f);
        ASSERT_TRUE(hit) << q.x << "," << q.y;
        EXPECT_NEAR((hit.point - q).Length(), 0, tolerance) << q.x << "," << q.y;
        EXPECT_GT(Vec2::Dot(hit.normal, n), 0.95f);
        // The closest point from out there lies on the outline, as far away as the true one.
        Vec2 from = q + n * 0.5f;
        Vec2 closest = Physics2D::ClosestPoint(from, *capsule);
        EXPECT_NEAR(SegmentDistance(closest, a, b), r, tolerance) << q.x << "," << q.y;
        EXPECT_NEAR((closest - from).Length(), 0.5f, tolerance) << q.x << "," << q.y;
    }
    // Weighed as before it was one shape: two end discs and the box between them (density 1).
    const float length = 2 * half, disc = kPi * r * r, box = 2 * r * length;
    EXPECT_NEAR(rb->mass(), 2 * disc + box, 1e-5f);
    const float inertia = 2 * disc * (0.5f * r * r + 0.25f * length * length) + box * (4 * r * r + length * length) / 12;
    EXPECT_NEAR(rb->inertia(), inertia, 1e-3f * inertia);
    Vec2 com = rb->worldCenterOfMass();
    EXPECT_NEAR(com.x, 1, 1e-4f);
    EXPECT_NEAR(com.y, 2, 1e-4f);
}

// Lying on the ground it rests on its round side, and standing on it on its round end.
TEST_F(CapsuleShapeTest, RestsOnItsRoundOutline) {
    Ground();
    auto make = [&](Vec2 at, float degrees) {
        GameObject* go = GameObject::Create("Capsule");
        go->transform().SetPosition(at);
        go->transform().SetRotation(degrees);
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CapsuleCollider2D>()->SetSize({0.2f, 0.6f});
        return rb;
    };
    Rigidbody2D* lying = make({0, 0.5f}, 90);
    Rigidbody2D* standing = make({3, 0.5f}, 0);
    standing->SetFreezeRotation(true);
    Seconds(2);
    EXPECT_NEAR(lying->position().y, 0.1f, 0.01f);
    EXPECT_NEAR(standing->position().y, 0.3f, 0.01f);
}

// A short capsule (no straight part left) is one circle.
TEST_F(CapsuleShapeTest, ShortCapsuleIsACircle) {
    auto* capsule = GameObject::Create("Ball")->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({0.5f, 0.5f});
    Step();
    ASSERT_EQ(capsule->fixtures().size(), 1u);
    EXPECT_EQ(capsule->fixtures()[0]->GetType(), b2Shape::e_circle);
}

}  // namespace
}  // namespace bb::testing
