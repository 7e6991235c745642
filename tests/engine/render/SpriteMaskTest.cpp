// Clothes drawn over a body part vanish where the part's picture has holes, within the mask's range.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"

namespace rendertest {
namespace {

using bb::SpriteMaskInteraction;

// A body part at the origin (white 8x8, order 1) masking its clothes (blue 8x8, order 2), with the
// custom range the game gives each part: (order - 2, order + 1].
class MaskedClothes : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        bodyTexture = SolidTexture(8, 8, kWhite);
        body = AddSprite("Body", bodyTexture, {0, 0});
        body->sortingOrder = 1;
        mask = body->gameObject()->AddComponent<bb::SpriteMask>();
        mask->sprite = body->sprite;
        mask->isCustomRangeActive = true;
        mask->backSortingOrder = 0;
        mask->frontSortingOrder = 2;
        clothes = AddSprite("Clothes", SolidTexture(8, 8, kBlue), {0, 0}, {0.5f, 0.5f}, &body->transform());
        clothes->sortingOrder = 2;
        clothes->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
    // Cuts a transparent square into the body picture, as a blow does.
    void CutHole(int x0, int y0, int size) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) bodyTexture->SetPixel(x, y, {0, 0, 0, 0});
        bodyTexture->Apply();
    }
    // Output pixel of body texel (tx, ty) with the body unturned at the origin (texel 0 at x 96).
    static Image::Rgba AtTexel(const Image& frame, int tx, int ty) { return At(frame, 96 + tx, 53 - ty); }

    std::shared_ptr<bb::Texture> bodyTexture;
    bb::SpriteRenderer* body = nullptr;
    bb::SpriteRenderer* clothes = nullptr;
    bb::SpriteMask* mask = nullptr;
};

TEST_F(MaskedClothes, ClothesShowOverTheWholePartWithoutHoles) {
    Image frame = Draw();
    for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 8; ++tx) ASSERT_EQ(AtTexel(frame, tx, ty), kBlue) << tx << "," << ty;
    EXPECT_EQ(system->stats().maskedRenderers, 1);
}

TEST_F(MaskedClothes, ClothesVanishWhereTheBodyHasAHole) {
    Draw();
    CutHole(2, 3, 2);
    Image frame = Draw();
    for (int ty = 0; ty < 8; ++ty) {
        for (int tx = 0; tx < 8; ++tx) {
            bool hole = tx >= 2 && tx < 4 && ty >= 3 && ty < 5;
            // In the hole neither the body nor its clothes are drawn: the background shows.
            ASSERT_EQ(AtTexel(frame, tx, ty), hole ? kBlack : kBlue) << tx << "," << ty;
        }
    }
}

TEST_F(MaskedClothes, HolesFollowTheFigureWhenItTurnsAndMirrors) {
    CutHole(0, 0, 2);  // bottom-left corner of the picture
    body->transform().SetLocalScale({-1, 1, 1});
    Image frame = Draw();
    // Mirrored, the picture's bottom-left corner is at the bottom-right of the part on screen.
    EXPECT_EQ(AtTexel(frame, 7, 0), kBlack);
    EXPECT_EQ(AtTexel(frame, 6, 1), kBlack);
    EXPECT_EQ(AtTexel(frame, 0, 0), kBlue);
    body->transform().SetLocalScale({1, 1, 1});
    body->transform().SetLocalRotation(180);
    frame = Draw();
    EXPECT_EQ(AtTexel(frame, 7, 7), kBlack);
    EXPECT_EQ(AtTexel(frame, 0, 0), kBlue);
    EXPECT_EQ(AtTexel(frame, 6, 6), kBlack);
}

TEST_F(MaskedClothes, VisibleOutsideShowsOnlyInTheHoles) {
    clothes->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    CutHole(4, 4, 2);
    Image frame = Draw();
    EXPECT_EQ(AtTexel(frame, 4, 4), kBlue);
    EXPECT_EQ(AtTexel(frame, 5, 5), kBlue);
    EXPECT_EQ(AtTexel(frame, 0, 0), kWhite);  // the body itself, not masked
    EXPECT_EQ(AtTexel(frame, 6, 6), kWhite);
}

TEST_F(MaskedClothes, AMaskActsOnlyOnRenderersInItsRange) {
    // Another part's mask overlaps these clothes, whole and without holes, but its band of orders is
    // elsewhere: it must not fill in this part's hole.
    auto* other = AddSprite("OtherPart", SolidTexture(8, 8, kWhite), {0, 0});
    other->SetEnabled(false);
    auto* otherMask = other->gameObject()->AddComponent<bb::SpriteMask>();
    otherMask->sprite = other->sprite;
    otherMask->isCustomRangeActive = true;
    otherMask->backSortingOrder = 3;
    otherMask->frontSortingOrder = 5;
    CutHole(2, 2, 2);
    Image frame = Draw();
    EXPECT_EQ(AtTexel(frame, 2, 2), kBlack);
    EXPECT_EQ(AtTexel(frame, 0, 0), kBlue);

    // Range bounds: back excluded, front included.
    struct Case {
        int order;
        bool applies;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}})
        EXPECT_EQ(mask->AppliesTo(mask->backSortingLayerID(), c.order), c.applies) << c.order;
    EXPECT_FALSE(mask->AppliesTo(mask->frontSortingLayerID() + 1, 0)) << "a later layer is above the front";
    mask->isCustomRangeActive = false;
    EXPECT_TRUE(mask->AppliesTo(mask->frontSortingLayerID() + 1, 0));

    // Out of every mask's range, clothes that only show inside masks do not show at all.
    clothes->sortingOrder = 10;
    mask->isCustomRangeActive = true;
    frame = Draw();
    EXPECT_EQ(AtTexel(frame, 0, 0), kWhite);
}

TEST_F(MaskedClothes, TheMaskedPictureIsRebuiltOnlyWhenSomethingChanges) {
    Draw();
    EXPECT_EQ(system->stats().maskRebuilds, 1);
    // The figure moves and turns as a whole: nothing changes relative to the mask.
    body->transform().SetPosition(bb::Vec3{1.5f, -0.5f, 0});
    body->transform().SetLocalRotation(37);
    Draw();
    EXPECT_EQ(system->stats().maskRebuilds, 0);
    Draw();
    EXPECT_EQ(system->stats().maskRebuilds, 0);
    CutHole(1, 1, 1);
    Draw();
    EXPECT_EQ(system->stats().maskRebuilds, 1);
    // The clothes slide over the part.
    clothes->transform().SetLocalPosition({0.3f, 0, 0});
    Draw();
    EXPECT_EQ(system->stats().maskRebuilds, 1);
}

}  // namespace
}  // namespace rendertest
