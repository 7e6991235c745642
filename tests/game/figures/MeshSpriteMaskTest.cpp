// Each part's band of drawing orders, and clothes vanishing over the holes of the part's mesh when
// the scene is drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Png.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMask.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/MeshTypes.h"
#include "game/figures/SpriteMaskRangeFixer.h"
#include "game/pools/MatchSortingParent.h"

namespace game {
namespace {

using bb::Image;
using Rgba = bb::Texture::Rgba;

class MeshRangeFixer : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMeshTypes();
        // The counter is static and outlives each test, so the exact orders expected below hold
        // only if it starts from 0.
        SpriteMaskRangeFixer::index = 0;
    }
    void TearDown() override { SpriteMaskRangeFixer::index = 0; }

    struct Piece {
        bb::SpriteRenderer* body;
        bb::SpriteRenderer* clothes;
        bb::SpriteMask* mask;
        SpriteMaskRangeFixer* fixer;
    };
    // The fixer's fields are filled in after it is added, so its work has to wait for the first
    // frame or for a direct call to Fix. The mask gets no sprite here, which lets a test see the
    // fixer hand it the body's.
    Piece MakePiece(bool withClothes = true) {
        bb::GameObject* go = bb::GameObject::Create("Part");
        // Value-initialised so that clothes stays null when none are made.
        Piece p{};
        p.body = go->AddComponent<bb::SpriteRenderer>();
        p.body->sprite = bb::Sprite::Create(bb::Texture::Create(4, 4));
        p.body->sortingLayerName = "Unit";
        p.mask = go->AddComponent<bb::SpriteMask>();
        if (withClothes)
            p.clothes =
                bb::GameObject::Create("Clothes", &go->transform())->AddComponent<bb::SpriteRenderer>();
        p.fixer = go->AddComponent<SpriteMaskRangeFixer>();
        p.fixer->renderer = p.body;
        p.fixer->rendererClothes = p.clothes;
        p.fixer->mask = p.mask;
        return p;
    }

    bb::Engine engine;
};

// Starting from 0, the first part takes orders 1 to 3: 1 for the back of the mask, 2 for the body,
// 3 for the clothes and the front of the mask. The counter is left at 3, so the second part takes
// 4 to 6.
TEST_F(MeshRangeFixer, EachPartOwnsThreeOrdersOnItsLayer) {
    Piece first = MakePiece();
    Piece second = MakePiece(false);
    engine.Frame(1.0f / 60);  // first activation

    EXPECT_EQ(first.body->sortingOrder, 2);
    EXPECT_EQ(first.clothes->sortingOrder, 3);
    EXPECT_EQ(first.clothes->sortingLayerName, "Unit");
    EXPECT_EQ(first.fixer->sortingLayerName, "Unit");
    EXPECT_EQ(first.body->sortingLayerName, "Unit") << "the part keeps its layer";
    EXPECT_TRUE(first.mask->isCustomRangeActive);
    EXPECT_EQ(first.mask->backSortingLayerName, "Unit");
    EXPECT_EQ(first.mask->frontSortingLayerName, "Unit");
    EXPECT_EQ(first.mask->backSortingOrder, 1);
    EXPECT_EQ(first.mask->frontSortingOrder, 3);
    EXPECT_EQ(first.mask->sprite, first.body->sprite);

    // This part has no clothes, yet it still uses up a full band of three.
    EXPECT_EQ(second.body->sortingOrder, 5);
    EXPECT_EQ(second.mask->backSortingOrder, 4);
    EXPECT_EQ(second.mask->frontSortingOrder, 6);
    EXPECT_EQ(SpriteMaskRangeFixer::index, 6);

    // The first part's mask covers its own part and clothes, not the second part's.
    const int layer = first.body->sortingLayerID();
    // The clothes sit exactly on the front order, 3, so that end of the range has to count as
    // inside. The second body, at 5, lies beyond it, and the second mask, whose back is 4, does
    // not reach down to 3.
    EXPECT_TRUE(first.mask->AppliesTo(layer, first.body->sortingOrder));
    EXPECT_TRUE(first.mask->AppliesTo(layer, first.clothes->sortingOrder));
    EXPECT_FALSE(first.mask->AppliesTo(layer, second.body->sortingOrder));
    EXPECT_FALSE(second.mask->AppliesTo(layer, first.clothes->sortingOrder));

    // A second frame would move the counter on to 12 if the bands were handed out again.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(SpriteMaskRangeFixer::index, 6) << "only once per part";
}

TEST_F(MeshRangeFixer, TheCounterWrapsOnceItReachesAThousand) {
    struct Case {
        int start;
        int bodyOrder;
        int after;
    };
    // The wrap is tested after a band is taken, not before. From 996 the counter ends at 999 and
    // stays; from 997 it reaches 1000 and returns to 0. From 999 the body still gets 1001 and the
    // clothes 1002, so orders can pass a thousand.
    for (Case c : {Case{994, 996, 997}, Case{996, 998, 999}, Case{997, 999, 0}, Case{999, 1001, 0}}) {
        SpriteMaskRangeFixer::index = c.start;
        Piece p = MakePiece();
        // Called directly, without a frame, so that only this piece draws on the counter just set.
        p.fixer->Fix();
        EXPECT_EQ(p.body->sortingOrder, c.bodyOrder) << c.start;
        EXPECT_EQ(p.clothes->sortingOrder, c.bodyOrder + 1) << c.start;
        EXPECT_EQ(SpriteMaskRangeFixer::index, c.after) << c.start;
    }
}

TEST_F(MeshRangeFixer, WithoutRendererOrMaskNothingHappens) {
    Piece noMask = MakePiece();
    // Cleared before the first frame, while the fixer has not yet acted. Each of the two pieces
    // lacks just one reference, so either one missing must be enough to stop it, and neither may
    // use up a band.
    noMask.fixer->mask = nullptr;
    Piece noRenderer = MakePiece();
    noRenderer.fixer->renderer = nullptr;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(SpriteMaskRangeFixer::index, 0);
    EXPECT_EQ(noMask.body->sortingOrder, 0);
    EXPECT_FALSE(noRenderer.mask->isCustomRangeActive);
    EXPECT_EQ(noRenderer.fixer->SortingRenderer(), nullptr);
}

TEST_F(MeshRangeFixer, PooledPicturesUnderThePartSortJustAboveIt) {
    Piece p = MakePiece();
    // The band must be assigned before the blood matches its parent, because Match works from the
    // order the part has at that moment. Here the body gets 2, so the blood gets 3, the same order
    // as the clothes.
    p.fixer->Fix();
    EXPECT_EQ(p.fixer->SortingRenderer(), p.body);
    bb::GameObject* blood = bb::GameObject::Create("Blood", &p.body->transform());
    auto* bloodRenderer = blood->AddComponent<bb::SpriteRenderer>();
    blood->AddComponent<MatchSortingParent>()->Match();
    EXPECT_EQ(bloodRenderer->sortingLayerName, "Unit");
    EXPECT_EQ(bloodRenderer->sortingOrder, p.body->sortingOrder + 1);
}

// Two upper torsos of the generated Human wearing the Police shirt, drawn at 4 output pixels per
// texel: the left one whole, the right one hit a few times.
class MeshClothesOverHoles : public rendertest::RenderScene {
protected:
    // 50 texels per unit at 4 output pixels each give the 200 output pixels per world unit that
    // the camera size and AtTexel rely on; these values have to change together.
    static constexpr float kPartPixelsPerUnit = 50;
    static constexpr int kOutPerTexel = 4;

    void SetUp() override {
        // The base set-up comes first because the camera is adjusted below; TearDown undoes things
        // in the reverse order.
        RenderScene::SetUp();
        RegisterMeshTypes();
        SpriteMaskRangeFixer::index = 0;
        camera->orthographicSize = 0.25f;  // 200 output pixels per world unit
    }
    void TearDown() override {
        SpriteMaskRangeFixer::index = 0;
        RenderScene::TearDown();
    }

    struct Part {
        MeshCanBreak* mesh;
        bb::SpriteRenderer* clothes;
        float x;
    };
    // Builds a dressed body part centred at (x, 0). A part 20 texels wide covers 80 output pixels,
    // so two parts at -0.25 and 0.25, 100 pixels apart, do not overlap.
    Part MakePart(float x) {
        bb::GameObject* go = bb::GameObject::Create("BodyUp");
        go->transform().SetPosition(bb::Vec3{x, 0, 0});
        auto* renderer = go->AddComponent<bb::SpriteRenderer>();
        renderer->sprite = bb::SpriteLibrary::Instance().Find("Figures/Human/BodyUp");
        renderer->sortingLayerName = "Unit";
        auto* mask = go->AddComponent<bb::SpriteMask>();
        auto* part = go->AddComponent<BodyParts>();
        // The test counts these two colours, byte for byte, as wounds in the damaged picture, so a
        // change here must be repeated there.
        part->Minor = bb::Color::FromBytes(198, 22, 30);
        part->Major = bb::Color::FromBytes(112, 8, 18);
        auto* mesh = go->AddComponent<MeshCanBreak>();
        mesh->baseTexture = bb::SpriteLibrary::Instance().FindTexture("Figures/Human/BodyUp");
        mesh->meshMaterial = MeshMaterial::FLESH;
        mesh->pixelPerSize = kPartPixelsPerUnit;
        bb::GameObject* shirt = bb::GameObject::Create("Shirt", &go->transform());
        auto* clothes = shirt->AddComponent<bb::SpriteRenderer>();
        clothes->sprite = bb::SpriteLibrary::Instance().Find("Clothes/Police/Shirt");
        // The shirt is drawn only where the part's mask covers it, which is what lets a hole in
        // the part cut the cloth too.
        clothes->maskInteraction = bb::SpriteMaskInteraction::VisibleInsideMask;
        auto* fixer = go->AddComponent<SpriteMaskRangeFixer>();
        fixer->renderer = renderer;
        fixer->rendererClothes = clothes;
        fixer->mask = mask;
        return {mesh, clothes, x};
    }

    // Output pixel at the centre of texel (tx, ty) of a 20 x 24 part centred at (x, 0).
    static Rgba AtTexel(const Image& frame, const Part& p, int tx, int ty) {
        // Texel 10 begins at the part's centre, and the last 2 steps to the middle of its 4 output
        // pixels. For x = 0.25 and tx = 10 that is 50 + 0 + 2 = 52 pixels right of the image
        // centre.
        const int column =
            static_cast<int>(rendertest::kWidth / 2 + p.x * 200) + kOutPerTexel * (tx - 10) + 2;
        // Image rows count downwards while ty counts upwards, hence the subtraction: ty = 12 lands
        // 2 rows above the middle and ty = 0 lands 46 rows below it.
        const int row = rendertest::kHeight / 2 - kOutPerTexel * (ty - 12) - 2;
        return frame.GetPixel(column, row);
    }

    // With BRAWLBOX_SCREENSHOT_DIR set, keeps the frame (enlarged 4 times) for a look by eye.
    static void SaveForReview(const Image& frame, const char* name) {
        const char* dir = std::getenv("BRAWLBOX_SCREENSHOT_DIR");
        if (!dir) return;
        constexpr int kZoom = 4;
        Image big(frame.width * kZoom, frame.height * kZoom);
        // Integer division repeats each source pixel as a 4 x 4 block, without blending.
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x) big.SetPixel(x, y, frame.GetPixel(x / kZoom, y / kZoom));
        EXPECT_TRUE(bb::SavePngFile(std::filesystem::path(dir) / name, big));
    }
};

TEST_F(MeshClothesOverHoles, ClothesVanishWhereThePartHasHoles) {
    // Fatal checks, since the test later reads the shirt's texture through its sprite and would
    // otherwise dereference null.
    ASSERT_TRUE(bb::SpriteLibrary::Instance().Find("Figures/Human/BodyUp")) << "generated body-part art";
    ASSERT_TRUE(bb::SpriteLibrary::Instance().Find("Clothes/Police/Shirt")) << "generated clothes art";
    Part whole = MakePart(-0.25f);
    Part hit = MakePart(0.25f);
    engine.Frame(1.0f / 60);  // first activation: the bands of drawing orders
    whole.mesh->Init();
    hit.mesh->Init();  // the body part builds its mesh a frame later
    // Blows are given in world space, so 0.25 is the part's centre. At 50 texels per unit, (-0.08,
    // 0.1) is 4 texels left and 5 up, near texel (6, 17).
    hit.mesh->MakeAHole({0.25f - 0.08f, 0.1f}, 2);
    hit.mesh->MakeAHole({0.25f + 0.06f, -0.02f}, 3);
    hit.mesh->MakeAHole({0.25f - 0.02f, -0.17f}, 1);
    hit.mesh->MakeABlood({0.25f + 0.1f, 0.16f}, 0.06f);
    Image frame = Draw();
    SaveForReview(frame, "mesh_clothes_over_holes.png");

    const bb::Texture& shirt = *hit.clothes->sprite->texture();
    ASSERT_FALSE(whole.mesh->HasDamageCopy()) << "an intact part shows its shared picture";
    // The undamaged picture is the reference for both parts; the blows change only the copy
    // belonging to the hit part.
    const bb::Texture& intact = *whole.mesh->baseTexture;
    const bb::Texture& damaged = *hit.mesh->cloneTexture;
    int holes = 0;
    for (int ty = 0; ty < 24; ++ty) {
        for (int tx = 0; tx < 20; ++tx) {
            const Rgba cloth = shirt.GetPixel32(tx, ty);
            // The whole part: its shirt shows over it wherever the shirt is painted.
            if (cloth.a == 255 && intact.GetPixel32(tx, ty).a > 0) {
                ASSERT_EQ(AtTexel(frame, whole, tx, ty), cloth) << "whole part " << tx << "," << ty;
            }
            const Rgba body = damaged.GetPixel32(tx, ty);
            // A hole is a texel that was visible in the intact picture and is now fully clear.
            // Texels that were clear from the start are not counted, and partly transparent ones
            // fall through both branches because their blended colour has no exact expected value.
            if (intact.GetPixel32(tx, ty).a > 0 && body.a == 0) {
                ++holes;
                ASSERT_EQ(AtTexel(frame, hit, tx, ty), rendertest::kBlack) << "hole " << tx << "," << ty;
            } else if (cloth.a == 255 && body.a == 255) {
                ASSERT_EQ(AtTexel(frame, hit, tx, ty), cloth) << "around the holes " << tx << "," << ty;
            }
        }
    }
    // Without a minimum count the loop would also pass if the blows had cut nothing.
    EXPECT_GT(holes, 30) << "the blows cut through the part";

    // Undressed, the wound colours ringing the holes show.
    whole.clothes->SetEnabled(false);
    hit.clothes->SetEnabled(false);
    frame = Draw();
    SaveForReview(frame, "mesh_wounds.png");
    int wounds = 0;
    for (int ty = 0; ty < 24; ++ty) {
        for (int tx = 0; tx < 20; ++tx) {
            const Rgba body = damaged.GetPixel32(tx, ty);
            // Only opaque texels reach the screen unblended, so only they can be compared exactly.
            if (body.a != 255) continue;
            ASSERT_EQ(AtTexel(frame, hit, tx, ty), body) << tx << "," << ty;
            // Each comparison adds 0 or 1; the values are the Minor and Major colours given in
            // MakePart.
            wounds += body == Rgba{198, 22, 30, 255} || body == Rgba{112, 8, 18, 255};
        }
    }
    EXPECT_GT(wounds, 20);
}

}  // namespace
}  // namespace game
