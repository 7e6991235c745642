// The breakable mesh of a body part: the copy it paints on, square holes, wound discs, the mapping
// of world points to texels, corrosion, and the count of visible pixels behind IsAllPixelClear.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/MeshTypes.h"

namespace game {
namespace {

using bb::Color;
using Rgba = bb::Texture::Rgba;

constexpr Rgba kSkin{230, 180, 150, 255};
constexpr Rgba kMinorBytes{200, 20, 30, 255};
constexpr Rgba kMajorBytes{110, 8, 18, 255};
constexpr Rgba kClear{0, 0, 0, 0};
const Color kMinor = Color::FromBytes(200, 20, 30);  // exactly representable in 8 bits
const Color kMajor = Color::FromBytes(110, 8, 18);

std::string Show(Rgba c) {
    return "rgba(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A w x h picture of one colour, optionally with a transparent frame `border` texels wide.
std::shared_ptr<bb::Texture> Picture(int w, int h, Rgba colour = kSkin, int border = 0) {
    auto texture = bb::Texture::Create(w, h);
    texture->name = "Picture";
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x) texture->SetPixel32(x, y, colour);
    return texture;
}

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        bb::RegisterRenderTypes();
        RegisterMeshTypes();
    }

    // A body part at `position` showing `picture` at `ppu` texels per world unit; built unless told.
    MeshCanBreak* MakePart(std::shared_ptr<bb::Texture> picture, float ppu = 10, bb::Vec2 position = {},
                           bool build = true) {
        bb::GameObject* go = bb::GameObject::Create("Part");
        go->transform().SetPosition(bb::Vec3{position, 0});
        auto* renderer = go->AddComponent<bb::SpriteRenderer>();
        renderer->sprite = bb::Sprite::Create(picture, {0.5f, 0.5f}, ppu);
        go->AddComponent<bb::SpriteMask>();
        part = go->AddComponent<BodyParts>();
        part->Codename = "Part";
        part->Minor = kMinor;
        part->Major = kMajor;
        auto* mesh = go->AddComponent<MeshCanBreak>();
        mesh->baseTexture = std::move(picture);
        mesh->pixelPerSize = ppu;
        if (build) mesh->Begin();
        return mesh;
    }

    // The texel the part shows: its damaged copy, or the shared picture while it is intact.
    static Rgba At(const MeshCanBreak& mesh, int x, int y) {
        return (mesh.HasDamageCopy() ? mesh.cloneTexture : mesh.baseTexture)->GetPixel32(x, y);
    }

    // Visible entries of the record, counted the slow way (an intact part: its visible texels).
    static int CountVisibleEntries(const MeshCanBreak& mesh) {
        int n = 0;
        if (!mesh.HasDamageCopy()) {
            for (int y = 0; y < mesh.baseTexture->height(); ++y)
                for (int x = 0; x < mesh.baseTexture->width(); ++x) n += At(mesh, x, y).a != 0 ? 1 : 0;
            return n;
        }
        for (const auto& [coord, colour] : mesh.KeysVer2()) n += IsClearColour(colour) ? 0 : 1;
        return n;
    }

    bb::Engine engine;
    BodyParts* part = nullptr;
};

TEST(MeshRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int rounded;
    };
    for (Case c :
         {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0}, Case{-1.5f, -2},
          Case{-2.5f, -2}, Case{2.49f, 2}, Case{2.51f, 3}, Case{-2.51f, -3}, Case{7.0f, 7}})
        EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value;
}

TEST_F(MeshTest, BuildingShowsThePictureAndTheFirstHitMakesAPrivateCopyShownByRendererAndMask) {
    auto picture = Picture(12, 10, kSkin, 2);  // 8 x 6 visible texels
    MeshCanBreak* mesh = MakePart(picture, 25);
    auto* renderer = mesh->GetComponent<bb::SpriteRenderer>();
    auto* mask = mesh->GetComponent<bb::SpriteMask>();
    auto expectShown = [&](const std::shared_ptr<bb::Texture>& texture) {
        ASSERT_TRUE(renderer->sprite);
        EXPECT_EQ(renderer->sprite->texture(), texture);
        EXPECT_EQ(mask->sprite, renderer->sprite) << "the mask follows what the part shows";
        EXPECT_EQ(renderer->sprite->pivot(), (bb::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(renderer->sprite->pixelsPerUnit(), 25.0f);
        EXPECT_EQ(renderer->sprite->rect(), (bb::Rect{0, 0, 12, 10}));
    };
    // Intact: the shared picture, no copy and no record, but the visible count is known.
    EXPECT_FALSE(mesh->HasDamageCopy());
    EXPECT_FALSE(mesh->cloneTexture);
    EXPECT_TRUE(mesh->KeysVer2().empty());
    EXPECT_EQ(mesh->VisiblePixelCount(), 48);
    EXPECT_FALSE(mesh->IsAllPixelClear());
    expectShown(picture);

    mesh->MakeAHole({0, 0}, 1);
    ASSERT_TRUE(mesh->HasDamageCopy());
    ASSERT_TRUE(mesh->cloneTexture);
    EXPECT_NE(mesh->cloneTexture, picture);
    expectShown(mesh->cloneTexture);
    EXPECT_EQ(mesh->KeysVer2().size(), 48u) << "one entry per visible texel, none for transparent ones";
    EXPECT_EQ(mesh->VisiblePixelCount(), 48 - 4);
    EXPECT_TRUE(mesh->KeysVer2().contains(PixelCoord{2, 2}));
    EXPECT_FALSE(mesh->KeysVer2().contains(PixelCoord{1, 2}));
    EXPECT_EQ(picture->GetPixel32(6, 5), kSkin) << "the template's picture is never damaged";
    EXPECT_EQ(At(*mesh, 6, 5), kClear);

    // A rebuild at another scale measures the part again.
    EXPECT_FLOAT_EQ(mesh->WidthWorld(), 12.0f / 25);
    mesh->pixelPerSize = 50;
    mesh->Begin();
    EXPECT_FLOAT_EQ(mesh->WidthWorld(), 12.0f / 50);
    EXPECT_FLOAT_EQ(mesh->HeightWorld(), 10.0f / 50);
}

// Half-size 2 at the centre of a 10 x 10 picture: the 4 x 4 texels (3..6, 3..6) go, and a wound
// disc of radius 3 rings them.
TEST_F(MeshTest, HoleIsASquareOfSideTwiceTheRangeRingedByAWound) {
    MeshCanBreak* mesh = MakePart(Picture(10, 10));
    mesh->MakeABlood({50, 50}, 0.01f);  // far off the picture: makes the copy, changes no texel
    ASSERT_TRUE(mesh->cloneTexture);
    const uint64_t version = mesh->cloneTexture->version();
    mesh->MakeAHole({0, 0}, 2);
    EXPECT_EQ(mesh->cloneTexture->version(), version + 1) << "one upload per hit";

    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool hole = x >= 3 && x <= 6 && y >= 3 && y <= 6;
            ASSERT_EQ(At(*mesh, x, y) == kClear, hole) << x << "," << y;
            ASSERT_EQ(IsClearColour(mesh->KeysVer2().at({x, y})), hole) << x << "," << y;
        }
    }
    EXPECT_EQ(mesh->VisiblePixelCount(), 84);

    // The ring, from the centre (5, 5): texels on the disc's axes are visited twice and end Major,
    // the others once and end Minor; beyond the rounded radius of each column nothing changes.
    struct Case {
        int x, y;
        Rgba expected;
    };
    const Case ring[] = {
        {7, 5, kMajorBytes}, {8, 5, kMajorBytes}, {2, 5, kMajorBytes}, {5, 8, kMajorBytes},
        {5, 2, kMajorBytes}, {7, 7, kMinorBytes}, {3, 7, kMinorBytes}, {6, 8, kMinorBytes},
        {4, 8, kMinorBytes}, {8, 4, kSkin},       {7, 8, kSkin},       {8, 6, kSkin},
        {9, 5, kSkin},       {5, 9, kSkin},       {0, 0, kSkin},
    };
    for (const Case& c : ring) EXPECT_EQ(Show(At(*mesh, c.x, c.y)), Show(c.expected)) << c.x << "," << c.y;
}

TEST_F(MeshTest, HolesAreClippedAtThePictureEdges) {
    struct Case {
        bb::Vec2 point;
        int range;
        int x0, x1, y0, y1;  // cleared columns [x0, x1), rows [y0, y1)
    };
    const Case cases[] = {
        {{-0.4f, 0.0f}, 3, 0, 4, 2, 8},   // centre (1, 5): only the inside part of the square
        {{0.4f, 0.4f}, 3, 6, 10, 6, 10},  // centre (9, 9): the top-right corner
        {{0.0f, 2.0f}, 3, 0, 0, 0, 0},    // centre far above the picture: nothing
        {{-3.0f, 0.0f}, 3, 0, 0, 0, 0},   // far to the left
        {{0.0f, 0.0f}, 0, 0, 0, 0, 0},    // a hole of size 0 cuts nothing
    };
    for (const Case& c : cases) {
        MeshCanBreak* mesh = MakePart(Picture(10, 10));
        mesh->MakeAHole(c.point, c.range);
        int cleared = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                EXPECT_EQ(At(*mesh, x, y) == kClear, inside)
                    << c.point.x << "," << c.point.y << " at " << x << "," << y;
                cleared += inside ? 1 : 0;
            }
        }
        EXPECT_EQ(mesh->VisiblePixelCount(), 100 - cleared);
    }
}

TEST_F(MeshTest, WoundDiscTogglesMinorAndMajorOnRepeatedVisits) {
    struct Case {
        const char* what;
        Rgba start;
        Color minor;
        int radius;
        int x, y;
        Rgba expected;
    };
    const Rgba inexactMinor{128, 26, 26, 255};  // (0.5, 0.1, 0.1) stored: reads back as a different colour
    const Case cases[] = {
        // Radius 0: the centre is visited four times, Minor -> Major -> Minor -> Major.
        {"centre of radius 0 from skin", kSkin, kMinor, 0, 5, 5, kMajorBytes},
        {"centre of radius 0 from Minor", kMinorBytes, kMinor, 0, 5, 5, kMinorBytes},
        {"inexact Minor is written on every visit", kSkin, Color{0.5f, 0.1f, 0.1f, 1}, 0, 5, 5, inexactMinor},
        {"radius 2 centre", kSkin, kMinor, 2, 5, 5, kMajorBytes},
        {"radius 2 on an axis", kSkin, kMinor, 2, 7, 5, kMajorBytes},
        {"radius 2 off the axes", kSkin, kMinor, 2, 6, 6, kMinorBytes},
        {"radius 2 edge of a column", kSkin, kMinor, 2, 6, 7, kMinorBytes},
        {"radius 2 outside", kSkin, kMinor, 2, 7, 7, kSkin},
        {"inexact Minor on an axis", kSkin, Color{0.5f, 0.1f, 0.1f, 1}, 2, 7, 5, inexactMinor},
    };
    for (const Case& c : cases) {
        MeshCanBreak* mesh = MakePart(Picture(10, 10, c.start));
        part->Minor = c.minor;
        mesh->ColorMeshDisc({5, 5}, c.radius);
        EXPECT_EQ(Show(At(*mesh, c.x, c.y)), Show(c.expected)) << c.what;
        EXPECT_EQ(mesh->VisiblePixelCount(), 100) << "wounds change no entry of the record";
    }
    MeshCanBreak* mesh = MakePart(Picture(2, 2));
    EXPECT_EQ(mesh->GetColorMeterial(kMinor), kMajor);
    EXPECT_EQ(mesh->GetColorMeterial(kMajor), kMinor);
    EXPECT_EQ(mesh->GetColorMeterial(Color::FromBytes(230, 180, 150)), kMinor);
}

TEST_F(MeshTest, WoundsLeaveTransparentTexelsAndTheOutsideAlone) {
    auto picture = Picture(10, 10, kSkin, 2);
    picture->SetPixel32(0, 1, {255, 0, 0, 0});  // coloured but fully transparent
    MeshCanBreak* mesh = MakePart(picture);
    mesh->ColorMeshDisc({1, 1}, 3);  // reaches the transparent frame and past the picture's corner
    EXPECT_EQ(At(*mesh, 0, 1), (Rgba{255, 0, 0, 0}));
    EXPECT_EQ(At(*mesh, 1, 1), kClear);
    EXPECT_EQ(At(*mesh, 0, 3), kClear);
    EXPECT_EQ(At(*mesh, 2, 2), kMinorBytes);
    EXPECT_EQ(At(*mesh, 3, 1), kClear);
    EXPECT_EQ(At(*mesh, 1, 3), kClear);
}

TEST_F(MeshTest, BloodRadiusIsTheWorldRangeInTexelsWithHalvesToEven) {
    struct Case {
        float range;
        int radius;
    };
    // 16 texels per world unit: 5/32 -> 2.5 -> 2, 7/32 -> 3.5 -> 4, 0.12 -> 1.92 -> 2, 0 -> 0.
    for (Case c : {Case{5.0f / 32, 2}, Case{7.0f / 32, 4}, Case{0.12f, 2}, Case{0.0f, 0}}) {
        MeshCanBreak* mesh = MakePart(Picture(16, 16), 16);
        mesh->MakeABlood({0, 0}, c.range);
        EXPECT_NE(At(*mesh, 8 + c.radius, 8), kSkin) << c.range;
        EXPECT_EQ(At(*mesh, 9 + c.radius, 8), kSkin) << c.range;
        EXPECT_NE(At(*mesh, 8, 8 - c.radius), kSkin) << c.range;
        EXPECT_EQ(At(*mesh, 8, 7 - c.radius), kSkin) << c.range;
    }
}

TEST_F(MeshTest, WorldPointsMapToTexelsWithHalvesToEven) {
    // 16 x 16 texels over one world unit, the part at (2, -1): texel = 8 + offset * 16.
    MeshCanBreak* mesh = MakePart(Picture(16, 16), 16, {2, -1});
    struct Case {
        float dx, dy;
        int x, y;
    };
    const Case cases[] = {
        {1.0f / 32, 0, 8, 8},  {3.0f / 32, 0, 10, 8}, {-1.0f / 32, 0, 8, 8},  {-3.0f / 32, 0, 6, 8},
        {0, 5.0f / 32, 8, 10}, {0, 7.0f / 32, 8, 12}, {0.25f, -0.25f, 12, 4}, {0.3f, 0, 13, 8},
        {-0.5f, 0.5f, 0, 16},  {2.0f, 0, 40, 8},
    };
    for (const Case& c : cases) {
        PixelCoord p = mesh->World2Pixel({2 + c.dx, -1 + c.dy});
        EXPECT_EQ(p.x, c.x) << c.dx << "," << c.dy;
        EXPECT_EQ(p.y, c.y) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(mesh->WidthPixel(), 16);
    EXPECT_EQ(mesh->HeightPixel(), 16);
    EXPECT_FLOAT_EQ(mesh->WidthWorld(), 1.0f);
    EXPECT_FLOAT_EQ(mesh->HeightWorld(), 1.0f);
}

// A turned, mirrored or scaled part carries its picture: a point given in the part's own frame
// lands on the same texel as on an upright part, for both facings and upside down.
TEST_F(MeshTest, TurnedMirroredOrScaledPartsMapInTheirOwnFrame) {
    MeshCanBreak* upright = MakePart(Picture(16, 16), 16, {1, 1});
    struct Pose {
        float degrees;
        bb::Vec3 scale;
    };
    for (Pose pose : {Pose{90, {1, 1, 1}}, Pose{-35, {1, 1, 1}}, Pose{0, {-1, 1, 1}}, Pose{180, {1, 1, 1}},
                      Pose{180, {-1, 1, 1}}, Pose{0, {2, 2, 1}}}) {
        MeshCanBreak* mesh = MakePart(Picture(16, 16), 16, {1, 1}, false);
        mesh->transform().SetLocalRotation(pose.degrees);
        mesh->transform().SetLocalScale(pose.scale);
        mesh->Begin();
        for (bb::Vec2 offset : {bb::Vec2{0.1f, 0.2f}, bb::Vec2{-0.3f, 0.05f}, bb::Vec2{0.45f, -0.4f}}) {
            PixelCoord expected = upright->World2Pixel(bb::Vec2{1, 1} + offset);
            PixelCoord actual = mesh->World2Pixel(mesh->transform().TransformPoint(offset));
            EXPECT_EQ(actual, expected) << pose.degrees << " deg, scale " << pose.scale.x;
        }
    }
    // Mirrored: the world's right side of the part is the picture's left side.
    MeshCanBreak* mirrored = MakePart(Picture(16, 16), 16, {1, 1}, false);
    mirrored->transform().SetLocalScale({-1, 1, 1});
    mirrored->Begin();
    EXPECT_EQ(mirrored->World2Pixel({1.25f, 1}), (PixelCoord{4, 8}));
    // Upside down: the world's top of the part is the picture's bottom.
    MeshCanBreak* turned = MakePart(Picture(16, 16), 16, {1, 1}, false);
    turned->transform().SetLocalRotation(180);
    turned->Begin();
    EXPECT_EQ(turned->World2Pixel({1, 1.25f}), (PixelCoord{8, 4}));
}

TEST_F(MeshTest, AllPixelsClearStopsHolesAndWoundsUntilTheNextBuild) {
    // Hit in the frame the figure spawned, before the first build: nothing happens.
    MeshCanBreak* early = MakePart(Picture(10, 10), 10, {}, false);
    EXPECT_TRUE(early->IsAllPixelClear());
    early->MakeAHole({0, 0}, 2);
    early->MakeABlood({0, 0}, 0.12f);
    early->MakeRandomHole({0, 0, 0, 1});
    EXPECT_FALSE(early->cloneTexture);
    EXPECT_FALSE(early->isRandoming);

    MeshCanBreak* mesh = MakePart(Picture(10, 10, kSkin, 1));
    mesh->MakeAHole({0, 0}, 5);  // columns and rows 0..9: everything
    EXPECT_TRUE(mesh->IsAllPixelClear());
    EXPECT_EQ(mesh->VisiblePixelCount(), 0);
    EXPECT_EQ(mesh->KeysVer2().size(), 64u) << "cleared texels keep their entries";

    const uint64_t version = mesh->cloneTexture->version();
    mesh->MakeAHole({0, 0}, 1);
    mesh->MakeABlood({0, 0}, 0.3f);
    EXPECT_EQ(mesh->cloneTexture->version(), version) << "a cleared mesh is not touched again";

    mesh->Begin();  // revival
    EXPECT_FALSE(mesh->IsAllPixelClear());
    EXPECT_EQ(mesh->VisiblePixelCount(), 64);
    EXPECT_EQ(At(*mesh, 5, 5), kSkin);
}

TEST_F(MeshTest, CorrosionTintsSpotBySpotThenErasesUntilClear) {
    const Color tint{0.1f, 0.1f, 0.1f, 1};
    const Rgba tintBytes{26, 26, 26, 255};
    MeshCanBreak* mesh = MakePart(Picture(12, 12, kSkin, 2));  // 8 x 8 visible core

    mesh->MakeRandomHole(tint);
    EXPECT_TRUE(mesh->isRandoming);
    int tinted = 0;
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (At(*mesh, x, y) != tintBytes) continue;
            ++tinted;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
            EXPECT_EQ(mesh->KeysVer2().at({x, y}), tint) << "painted texels are recorded in the tint";
        }
    }
    EXPECT_GT(tinted, 0);
    EXPECT_LE(maxX - minX, 5) << "one 6 x 6 spot";
    EXPECT_LE(maxY - minY, 5);

    // Tinting goes on until every visible entry carries the tint; nothing is erased meanwhile.
    auto untinted = [&] {
        int n = 0;
        for (const auto& [coord, colour] : mesh->KeysVer2()) n += !(colour == tint) && !IsClearColour(colour);
        return n;
    };
    int steps = 0;
    while (untinted() > 0 && steps < 10000) {
        mesh->MakeRandomHole(tint);
        ++steps;
    }
    ASSERT_EQ(untinted(), 0);
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x) ASSERT_EQ(At(*mesh, x, y), tintBytes) << x << "," << y;
    EXPECT_GE(mesh->KeysVer2().size(), 64u);
    EXPECT_EQ(mesh->VisiblePixelCount(), static_cast<int>(mesh->KeysVer2().size()));

    // Then each step erases at most a 6 x 6 square, until the part is gone.
    steps = 0;
    while (!mesh->IsAllPixelClear() && steps < 100000) {
        const int before = mesh->VisiblePixelCount();
        mesh->MakeRandomHole(tint);
        ASSERT_LE(before - mesh->VisiblePixelCount(), 36);
        ASSERT_EQ(mesh->VisiblePixelCount(), CountVisibleEntries(*mesh));
        ++steps;
    }
    ASSERT_TRUE(mesh->IsAllPixelClear());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(At(*mesh, x, y).a, 0) << x << "," << y;
    EXPECT_TRUE(mesh->isRandoming);
    mesh->MakeRandomHole(tint);
    EXPECT_FALSE(mesh->isRandoming) << "the run ends once nothing is left";
}

// The spot is 6 x 6 around the picked texel, but only what shows takes the tint.
TEST_F(MeshTest, ACorrosionStepTintsTheVisibleTexelsOfASixBySixSpot) {
    const Color tint{0.1f, 0.1f, 0.1f, 1};
    auto picture = bb::Texture::Create(12, 12);
    picture->SetPixel32(6, 6, kSkin);  // the only candidate
    picture->SetPixel32(4, 4, kSkin);  // inside its spot (columns and rows 3..8)
    picture->SetPixel32(6, 9, kSkin);  // just outside it
    MeshCanBreak* mesh = MakePart(picture);
    // Whichever of the three is picked, its spot tints the visible texels in it and nothing else.
    mesh->MakeRandomHole(tint);
    int tinted = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const Rgba p = At(*mesh, x, y);
            const bool visible = (x == 6 && y == 6) || (x == 4 && y == 4) || (x == 6 && y == 9);
            ASSERT_EQ(p.a != 0, visible) << x << "," << y;
            tinted += p == Rgba{26, 26, 26, 255};
        }
    EXPECT_GE(tinted, 1);
    EXPECT_EQ(mesh->VisiblePixelCount(), 3);
    EXPECT_EQ(mesh->KeysVer2().size(), 3u);
}

TEST_F(MeshTest, TintedSquarePaintsOnlyVisibleTexels) {
    const Color tint{0.2f, 0.6f, 0.2f, 1};
    const Rgba tintBytes{51, 153, 51, 255};
    MeshCanBreak* mesh = MakePart(Picture(12, 12, kSkin, 2));  // 8 x 8 visible core
    mesh->BreakMeshSquare({3, 3}, 1);                          // a hole at (2..3, 2..3)
    ASSERT_EQ(mesh->VisiblePixelCount(), 60);
    mesh->TintMeshSquare({2, 2}, 3, tint);  // columns and rows 0..4
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool frame = x < 2 || y < 2 || x > 9 || y > 9;
            const bool hole = x >= 2 && x <= 3 && y >= 2 && y <= 3;
            const bool painted = x <= 4 && y <= 4 && !frame && !hole;
            ASSERT_EQ(At(*mesh, x, y) == tintBytes, painted) << x << "," << y;
            if (frame || hole) {
                ASSERT_EQ(At(*mesh, x, y).a, 0) << x << "," << y;
            }
            if (painted) {
                ASSERT_EQ(mesh->KeysVer2().at({x, y}), tint) << x << "," << y;
            }
        }
    }
    // The transparent frame and the hole keep the outline: nothing was added to the record.
    EXPECT_EQ(mesh->KeysVer2().size(), 64u);
    EXPECT_EQ(mesh->VisiblePixelCount(), 60);
}

// The count behind IsAllPixelClear must agree with the record after any mix of operations.
TEST_F(MeshTest, VisibleCountMatchesTheRecordThroughAnyDamage) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> where(-0.6f, 0.6f);
    std::uniform_int_distribution<int> what(0, 9);
    MeshCanBreak* mesh = MakePart(Picture(20, 22, kSkin, 1), 20);
    for (int step = 0; step < 600; ++step) {
        const int op = what(random);
        const bb::Vec2 point{where(random), where(random)};
        if (op < 4)
            mesh->MakeAHole(point, op);
        else if (op < 7)
            mesh->MakeABlood(point, 0.12f);
        else if (op < 9)
            mesh->MakeRandomHole(op == 7 ? Color{0.1f, 0.1f, 0.1f, 1} : Color{0, 0, 0, 0});
        else if (step % 50 == 9)
            mesh->Begin();
        ASSERT_EQ(mesh->VisiblePixelCount(), CountVisibleEntries(*mesh)) << "step " << step;
        ASSERT_EQ(mesh->IsAllPixelClear(), CountVisibleEntries(*mesh) == 0) << "step " << step;
        if (!mesh->HasDamageCopy()) continue;  // intact since the last build: no record yet
        // Every texel that shows has an entry.
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 20; ++x) {
                if (At(*mesh, x, y) != kClear) {
                    ASSERT_TRUE(mesh->KeysVer2().contains({x, y})) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(MeshTest, MaterialCutsMeshesOfAtMostItsHardness) {
    MeshCanBreak* mesh = MakePart(Picture(4, 4));
    struct Case {
        MeshMaterial mesh, blow;
        bool cuts;
    };
    for (Case c : {Case{MeshMaterial::FLESH, MeshMaterial::FLESH, true},
                   Case{MeshMaterial::WOODS, MeshMaterial::FLESH, true},
                   Case{MeshMaterial::BRICK, MeshMaterial::FLESH, false},
                   Case{MeshMaterial::METAL, MeshMaterial::FLESH, false},
                   Case{MeshMaterial::METAL, MeshMaterial::METAL, true},
                   Case{MeshMaterial::NONE, MeshMaterial::NONE, true}}) {
        mesh->meshMaterial = c.mesh;
        EXPECT_EQ(mesh->IsContainMeshMaterial(c.blow), c.cuts)
            << ToStringCached(c.mesh) << " by " << ToStringCached(c.blow);
    }
}

class PictureScaleOfMod : public bb::Component, public IPartPictureScale {
    BB_COMPONENT(PictureScaleOfMod)
public:
    static void Reflect(bb::TypeBuilder<PictureScaleOfMod>& t) { t.Base<bb::Component>(); }
    std::optional<float> ScaleTextureOf(std::string_view codename) const override {
        if (codename == "Head") return 20.0f;
        return std::nullopt;
    }
};

TEST_F(MeshTest, AModFigureShowsItsPartsAtTheChosenScale) {
    bb::GameObject* figure = bb::GameObject::Create("Figure");
    figure->AddComponent<PictureScaleOfMod>();
    MeshCanBreak* head = MakePart(Picture(10, 10), 50, {}, false);
    head->transform().SetParent(&figure->transform());
    part->Codename = "Head";
    head->Begin();
    EXPECT_EQ(head->pixelPerSize, 20.0f);
    EXPECT_EQ(head->GetComponent<bb::SpriteRenderer>()->sprite->pixelsPerUnit(), 20.0f);
    EXPECT_FLOAT_EQ(head->WidthWorld(), 0.5f);

    MeshCanBreak* arm = MakePart(Picture(10, 10), 50, {}, false);
    arm->transform().SetParent(&figure->transform());
    part->Codename = "ArmUpR";  // the mod has no setting for it
    arm->Begin();
    EXPECT_EQ(arm->pixelPerSize, 50.0f);
}

TEST_F(MeshTest, BadPicturesAreReportedAndTheBuildGoesOn) {
    auto repeating = Picture(6, 6);
    repeating->wrapMode = bb::TextureWrapMode::Repeat;
    MeshCanBreak* mesh = MakePart(repeating, 10, {}, false);
    MeshCanBreak* empty = MakePart(Picture(6, 6), 10, {}, false);
    empty->baseTexture.reset();

    std::vector<std::string> logged;
    bb::LogSink previous = bb::SetLogSink([&](bb::LogLevel level, std::string_view text) {
        if (level != bb::LogLevel::Info) logged.emplace_back(text);
    });
    mesh->Begin();
    EXPECT_EQ(logged, std::vector<std::string>{"wrapMode must be Clamp"});
    EXPECT_EQ(mesh->VisiblePixelCount(), 36);

    logged.clear();
    empty->Begin();
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_TRUE(empty->IsAllPixelClear());
    empty->MakeAHole({0, 0}, 2);  // still harmless
    bb::SetLogSink(std::move(previous));
}

TEST_F(MeshTest, TemplatesNameTheMaterialByConstant) {
    MeshCanBreak* mesh = MakePart(Picture(4, 4));
    bb::LoadContext ctx;
    bb::ReadFields(*mesh, {{"meshMaterial", "metal"}, {"pixelPerSize", 25}}, ctx);
    for (auto& fix : ctx.fixups) fix();
    EXPECT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors.front());
    EXPECT_EQ(mesh->meshMaterial, MeshMaterial::METAL);
    EXPECT_EQ(mesh->pixelPerSize, 25.0f);
    bb::ReadFields(*mesh, {{"meshMaterial", "STONE"}}, ctx);
    EXPECT_FALSE(ctx.errors.empty());
}

}  // namespace
}  // namespace game
