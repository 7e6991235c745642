// Lines through points and trails behind moving objects.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace rendertest {
namespace {

using bb::Vec3;

TEST_F(RenderScene, LineCoversItsWidthAlongItsPoints) {
    auto* line = bb::GameObject::Create("Rope")->AddComponent<bb::LineRenderer>();
    // Runs right along y = 0 to the origin, then straight up. With width 0.6 it reaches 0.3 to
    // either side, so samples 0.25 away are covered and one 0.45 away is not.
    line->positions = {{-5, 0, 0}, {0, 0, 0}, {0, 3, 0}};
    line->SetWidth(0.6f);
    line->SetColor(Color::FromBytes(0, 255, 0));
    Image frame = Draw();
    EXPECT_EQ(AtWorld(frame, -3, 0.25f), kGreen);
    EXPECT_EQ(AtWorld(frame, -3, -0.25f), kGreen);
    EXPECT_EQ(AtWorld(frame, -3, 0.45f), kBlack) << "beyond half the width";
    EXPECT_EQ(AtWorld(frame, 0.25f, 2), kGreen);
    EXPECT_EQ(AtWorld(frame, 0.2f, 0.2f), kGreen) << "the corner is joined";
    EXPECT_EQ(AtWorld(frame, -6, 0), kBlack);

    // Local points follow the object.
    line->useWorldSpace = false;
    // The points are now offsets from the object, so the level part moves from y = 0 to y = -3 and
    // its old place turns black.
    line->transform().SetPosition(Vec3{0, -3, 0});
    frame = Draw();
    EXPECT_EQ(AtWorld(frame, -3, -3), kGreen);
    EXPECT_EQ(AtWorld(frame, -3, 0), kBlack);
    EXPECT_FALSE(line->bounds().empty());
    line->positions.resize(1);
    EXPECT_TRUE(line->bounds().empty()) << "one point draws nothing";
}

TEST_F(RenderScene, LineColourAndWidthBlendAlongTheLength) {
    auto* line = bb::GameObject::Create("Beam")->AddComponent<bb::LineRenderer>();
    // Over these 16 units the width shrinks from 2 to 0.2. At x = -7 half the width is about 0.94,
    // which covers y = 0.8; at x = 7 it is about 0.16, which does not.
    line->positions = {{-8, 0, 0}, {8, 0, 0}};
    line->startWidth = 2;
    line->endWidth = 0.2f;
    line->startColor = Color::FromBytes(255, 0, 0);
    line->endColor = Color::FromBytes(0, 0, 255);
    Image frame = Draw();
    Image::Rgba nearStart = AtWorld(frame, -7.5f, 0.05f), nearEnd = AtWorld(frame, 7.5f, 0.05f);
    EXPECT_GT(nearStart.r, 200);
    EXPECT_GT(nearEnd.b, 200);
    EXPECT_NE(AtWorld(frame, -7, 0.8f), kBlack) << "wide at the start";
    EXPECT_EQ(AtWorld(frame, 7, 0.8f), kBlack) << "narrow at the end";
}

TEST_F(RenderScene, TrailRecordsMovementFadesAndClears) {
    bb::GameObject* bullet = bb::GameObject::Create("Bullet");
    auto* trail = bullet->AddComponent<bb::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    trail->startWidth = trail->endWidth = 0.4f;
    trail->startColor = trail->endColor = Color::FromBytes(255, 255, 0);
    // Eleven positions 0.5 apart, well over the minimum distance of 0.1, so each adds a point.
    // Their times run from 0 to 0.2 s.
    for (int i = 0; i <= 10; ++i) {
        bullet->transform().SetPosition(Vec3{-5.0f + i * 0.5f, 0, 0});
        trail->Advance(i * 0.02);
    }
    EXPECT_EQ(trail->positionCount(), 11);
    Image frame = Draw();
    EXPECT_EQ(AtWorld(frame, -4.2f, 0.05f), (Image::Rgba{255, 255, 0, 255}));
    EXPECT_EQ(AtWorld(frame, -5.5f, 0.05f), kBlack);

    // Standing still adds no points; old ones expire.
    trail->Advance(0.55);
    // At 0.55 s the points from 0, 0.02 and 0.04 s are too old. Of eleven, eight remain, and the
    // oldest is the fourth, at -5 + 3 * 0.5 = -3.5.
    EXPECT_EQ(trail->positionCount(), 8) << "points older than 0.5 s dropped";
    EXPECT_EQ(trail->GetPosition(0).x, -3.5f);
    // A pooled bullet reused elsewhere starts clean.
    trail->Clear();
    bullet->transform().SetPosition(Vec3{5, 3, 0});
    trail->Advance(0.5);
    EXPECT_EQ(trail->positionCount(), 1);
    frame = Draw();
    EXPECT_EQ(AtWorld(frame, -2, 0.05f), kBlack) << "no streak from the old place";
    // Turning emission off stops new points, but Advance still ages the old ones: at 2.0 s the
    // last point is past its 0.5 s.
    trail->emitting = false;
    trail->Advance(2.0);
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace rendertest
