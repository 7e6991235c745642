// Texel access, uploads once per change, atlas batching and space reuse.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/LineRenderer.h"

namespace rendertest {
namespace {

TEST(Texture, TexelsCountFromTheBottomRowAndConvertByRounding) {
    bb::Texture t(3, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(2, 1, {0.5f, 0.25f, 1.2f, -1});  // rounded per channel, clamped to 0..1
    EXPECT_EQ(t.GetPixel32(2, 1), (Image::Rgba{128, 64, 255, 0}));
    // Bottom row is the image's last row.
    EXPECT_EQ(t.image().GetPixel(0, 1), (Image::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(t.image().GetPixel(2, 0), (Image::Rgba{128, 64, 255, 0}));
    EXPECT_EQ(t.GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(t.GetPixel(-1, 0), (Color{0, 0, 0, 0}));
    t.SetPixel(5, 5, {1, 1, 1, 1});  // outside: ignored

    std::vector<Color> all = t.GetPixels();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], (Color{1, 0, 0, 1}));  // bottom row first
    EXPECT_EQ(all[5], t.GetPixel(2, 1));
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(5)));  // wrong count changes nothing
    EXPECT_EQ(t.GetPixel(0, 0), (Color{1, 0, 0, 1}));
    std::vector<Color> block(2, Color{0, 1, 0, 1});
    EXPECT_TRUE(t.SetPixels(1, 0, 1, 2, block));
    EXPECT_EQ(t.GetPixel32(1, 1), (Image::Rgba{0, 255, 0, 255}));
    EXPECT_FALSE(t.SetPixels(2, 0, 2, 1, block)) << "block leaving the texture";
    EXPECT_TRUE(t.GetPixels(2, 1, 2, 1).empty());

    auto copy = t.Clone();
    EXPECT_NE(copy->id(), t.id());
    EXPECT_EQ(copy->image(), t.image());
    EXPECT_EQ(copy->uploadCount(), 0);
}

TEST_F(RenderScene, ApplyUploadsOncePerChange) {
    auto texture = SolidTexture(4, 4, kRed);
    AddSprite("S", texture, {0, 0});
    Image frame = Draw();
    EXPECT_EQ(texture->uploadCount(), 1);
    EXPECT_EQ(AtWorld(frame, 0.05f, 0.05f), kRed);
    Draw();
    Draw();
    EXPECT_EQ(texture->uploadCount(), 1) << "unchanged textures are not sent again";
    EXPECT_EQ(system->stats().textureUploads, 0);

    // Writes without Apply stay on the CPU side.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, kGreen);
    frame = Draw();
    EXPECT_EQ(texture->uploadCount(), 1);
    EXPECT_EQ(AtWorld(frame, 0.05f, 0.05f), kRed);

    // Any number of Apply calls before the next frame make one upload.
    texture->Apply();
    texture->Apply();
    frame = Draw();
    EXPECT_EQ(texture->uploadCount(), 2);
    EXPECT_EQ(system->stats().textureUploads, 1);
    EXPECT_EQ(AtWorld(frame, 0.05f, 0.05f), kGreen);
    Draw();
    EXPECT_EQ(texture->uploadCount(), 2);
}

TEST_F(RenderScene, HundredSpritesOfOneAtlasAreOneDrawCall) {
    // A hundred different generated textures, packed into one atlas page.
    for (int i = 0; i < 100; ++i) {
        Image::Rgba colour{static_cast<uint8_t>(i * 2), static_cast<uint8_t>(255 - i), 40, 255};
        auto* r = AddSprite("S", SolidTexture(3 + i % 5, 2 + i % 7, colour),
                            {-9.0f + (i % 20) * 0.9f, -4.0f + (i / 20) * 1.8f});
        r->sortingOrder = i % 3;  // interleaved orders do not split batches of one page
    }
    Image frame = Draw();
    const bb::RenderStats& s = system->stats();
    EXPECT_EQ(s.renderers, 100);
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.triangles, 200);
    EXPECT_EQ(s.atlasPages, 1);
    EXPECT_EQ(s.textureUploads, 100);
    // Lines use the same page (its white texels), so they join the call.
    auto* line = bb::GameObject::Create("Line")->AddComponent<bb::LineRenderer>();
    line->positions = {{-5, 0, 0}, {5, 0, 0}, {5, 3, 0}};
    Draw();
    EXPECT_EQ(system->stats().drawCalls, 1);
    EXPECT_EQ(system->stats().triangles, 204);
    EXPECT_EQ(system->stats().textureUploads, 1) << "only the white texels, on first use";
}

TEST_F(RenderScene, TexturesOfDifferentPagesSplitBatchesInSortedOrder) {
    // Point and bilinear textures live on different pages: alternating them costs a call each.
    for (int i = 0; i < 4; ++i) {
        auto t = SolidTexture(2, 2, kRed);
        t->filterMode = i % 2 ? bb::FilterMode::Bilinear : bb::FilterMode::Point;
        AddSprite("S", t, {static_cast<float>(i), 0})->sortingOrder = i;
    }
    Draw();
    EXPECT_EQ(system->stats().drawCalls, 4);
    EXPECT_EQ(system->stats().atlasPages, 2);
    // A large texture has its own device texture.
    AddSprite("Big", SolidTexture(600, 20, kBlue), {0, 3})->sortingOrder = 10;
    Draw();
    EXPECT_EQ(system->stats().drawCalls, 5);
    EXPECT_EQ(system->stats().atlasPages, 2);
}

TEST_F(RenderScene, SpaceOfDeadTexturesIsReused) {
    // Many generations of short-lived pictures (blood decals, damaged parts) must not pile up pages.
    for (int generation = 0; generation < 12; ++generation) {
        std::vector<bb::SpriteRenderer*> sprites;
        for (int i = 0; i < 40; ++i)
            sprites.push_back(AddSprite("Tmp", SolidTexture(200, 100, kGreen), {0, 0}));
        Draw();
        for (auto* s : sprites) bb::Destroy(s->gameObject());
        engine.Frame(0.016f);  // destroys them (the frame also renders)
        EXPECT_LE(system->stats().atlasPages, 2) << "generation " << generation;
    }
    Draw();
    EXPECT_EQ(system->stats().atlasPages, 1);
    EXPECT_LE(device->textures().textureCount(), 1u) << "only the white texels stay";
}

TEST_F(RenderScene, AFilterModeChangeMovesTheTextureToAMatchingPage) {
    auto texture = SolidTexture(2, 2, kRed);
    AddSprite("S", texture, {0, 0});
    Draw();
    texture->filterMode = bb::FilterMode::Bilinear;
    Image frame = Draw();
    EXPECT_EQ(system->stats().atlasPages, 2);
    EXPECT_EQ(texture->uploadCount(), 2);
    EXPECT_EQ(AtWorld(frame, 0.05f, 0.05f), kRed);
}

}  // namespace
}  // namespace rendertest
