// Sprites by name from PNG files under Sprites/, and sprite fields read from templates.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/Png.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;
using namespace bb;

// Each test writes pictures and JSON side files into a private temporary folder, then looks
// sprites up through the library singleton. The asset roots, the library and the log sink are
// process-wide, so SetUp redirects or clears them and TearDown puts them back. Files are written
// before the first lookup, while the library is still empty. Log messages above or below Info are
// collected so that tests can check what was reported.
class SpriteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        root = fs::temp_directory_path() / ("bb_sprites_" + std::to_string(::getpid()));
        // A process id can be reused, so leftovers from an earlier run are removed first.
        fs::remove_all(root);
        fs::create_directories(root / "Sprites/Figures/Human");
        fs::create_directories(root / "Sprites/Items");
        // A copy, since AssetRoots() hands out the live list that the next line overwrites.
        savedRoots = AssetRoots();
        AssetRoots() = {root};
        SpriteLibrary::Instance().Clear();
        // The sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed; TearDown does that first.
        previousSink = SetLogSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) logged.emplace_back(text);
        });
    }
    void TearDown() override {
        SetLogSink(std::move(previousSink));
        AssetRoots() = savedRoots;
        SpriteLibrary::Instance().Clear();
        fs::remove_all(root);
    }
    void WritePicture(const std::string& path, int w, int h, Image::Rgba colour) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.SetPixel(x, y, colour);
        // A failed ASSERT here returns from this helper only, and the calling test carries on.
        ASSERT_TRUE(SavePngFile(root / "Sprites" / (path + ".png"), image));
    }
    // The path is relative to the root and includes the extension, unlike in WritePicture. The
    // temporary stream closes at the end of the statement, so the text is on disk before the next
    // lookup.
    void WriteText(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    fs::path root;
    std::vector<fs::path> savedRoots;
    LogSink previousSink;
    std::vector<std::string> logged;
    Engine engine;
};

TEST_F(SpriteFiles, FoundByPathOrBareNameWithDefaultsOrSideFileSettings) {
    WritePicture("Figures/Human/Head", 20, 10, {255, 0, 0, 255});
    WritePicture("Items/Sword", 8, 40, {0, 0, 255, 255});
    WriteText("Sprites/Items/Sword.json",
              R"({"pivot": [0.5, 0], "pixelsPerUnit": 100, "filterMode": "Bilinear"})");
    auto& lib = SpriteLibrary::Instance();

    auto head = lib.Find("Figures/Human/Head");
    ASSERT_TRUE(head);
    // Compares pointers, so a second copy with equal contents would fail.
    EXPECT_EQ(head, lib.Find("Head")) << "same sprite by its bare name, loaded once";
    EXPECT_EQ(head->name, "Figures/Human/Head");
    EXPECT_EQ(head->rect(), (Rect{0, 0, 20, 10}));
    EXPECT_EQ(head->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(head->pixelsPerUnit(), SpriteLibrary::kDefaultPixelsPerUnit);
    EXPECT_EQ(head->texture()->filterMode, FilterMode::Point);
    EXPECT_EQ(head->texture()->GetPixel32(3, 3), (Image::Rgba{255, 0, 0, 255}));

    auto sword = lib.Find("Sword");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->pivot(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(sword->pixelsPerUnit(), 100);
    EXPECT_EQ(sword->texture()->filterMode, FilterMode::Bilinear);
    EXPECT_EQ(lib.FindTexture("Items/Sword"), sword->texture());
    // Full names in alphabetical order, although lookups also accept the bare last part.
    EXPECT_EQ(lib.Names(), (std::vector<std::string>{"Figures/Human/Head", "Items/Sword"}));

    EXPECT_FALSE(lib.Find("Nope"));
    EXPECT_FALSE(lib.Find("Nope"));
    // Both failed lookups above went through the same sink, and the successful ones must have
    // logged nothing either.
    EXPECT_EQ(logged.size(), 1u) << "a missing name is reported once";
}

TEST_F(SpriteFiles, SideFileSlicesCutOnePictureIntoNamedSprites) {
    WritePicture("Items/Sheet", 32, 16, {0, 255, 0, 255});
    WriteText("Sprites/Items/Sheet.json", R"({"pixelsPerUnit": 32, "sprites": [
        {"name": "Bolt", "rect": [0, 0, 16, 16]},
        {"name": "Nut", "rect": [16, 8, 16, 8], "pivot": [0, 0]}]})");
    auto& lib = SpriteLibrary::Instance();
    // A slice takes the picture's folder but not its name: Bolt from Items/Sheet becomes
    // Items/Bolt. The pixels per unit set for the whole sheet apply to the slices, while Nut sets
    // its own pivot.
    auto bolt = lib.Find("Items/Bolt"), nut = lib.Find("Nut");
    ASSERT_TRUE(bolt && nut);
    // Slices share one texture and differ only in their rectangles.
    EXPECT_EQ(bolt->texture(), nut->texture());
    EXPECT_EQ(nut->rect(), (Rect{16, 8, 16, 8}));
    EXPECT_EQ(nut->pivot(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(bolt->pixelsPerUnit(), 32);
    EXPECT_FALSE(lib.Find("Items/Sheet")) << "a sliced picture has only its slices";
    EXPECT_TRUE(lib.FindTexture("Items/Sheet"));
}

TEST_F(SpriteFiles, BadPicturesAreReportedAndNotReplaced) {
    WriteText("Sprites/Items/Broken.png", "this is not a picture");
    WritePicture("Items/Good", 2, 2, {1, 2, 3, 255});
    // The picture is valid and only its settings are broken, so the two failures can be told
    // apart: a bad picture gives no sprite, bad settings give a default one.
    WriteText("Sprites/Items/Good.json", "{ not json");
    auto& lib = SpriteLibrary::Instance();
    EXPECT_FALSE(lib.Find("Items/Broken"));
    bool named = false;
    for (const auto& e : lib.errors()) named = named || e.find("Broken.png") != std::string::npos;
    EXPECT_TRUE(named) << "the unreadable picture is named in the report";
    auto good = lib.Find("Good");
    ASSERT_TRUE(good) << "a broken side file falls back to the defaults";
    EXPECT_FLOAT_EQ(good->pixelsPerUnit(), SpriteLibrary::kDefaultPixelsPerUnit);
    EXPECT_TRUE(fs::exists(root / "Sprites/Items/Broken.png")) << "bad files are left as they are";
}

TEST_F(SpriteFiles, GeneratedSpritesAndTemplateFields) {
    WritePicture("Figures/Human/Head", 4, 4, {9, 9, 9, 255});
    auto& lib = SpriteLibrary::Instance();
    auto texture = Texture::Create(4, 4);
    // Sprites made in code get the same naming as files: the full path becomes the sprite's name
    // and the bare name finds it too.
    lib.Add("Generated/Blood", Sprite::Create(texture));
    EXPECT_EQ(lib.Find("Blood"), lib.Find("Generated/Blood"));
    EXPECT_EQ(lib.Find("Blood")->name, "Generated/Blood");

    // The fixture does not reset the template library, so this entry outlives the test; its name
    // must not clash with other templates.
    TemplateLibrary::Instance().Add("TestSpriteHolder", Json::parse(R"({
        "name": "Holder",
        "components": [{"type": "SpriteRenderer", "sprite": "Head", "color": "#ff000080",
                        "sortingLayerName": "Unit", "sortingOrder": 4, "flipX": true,
                        "maskInteraction": "VisibleInsideMask"}]})"));
    GameObject* go = Instantiate(*TemplateLibrary::Instance().Find("TestSpriteHolder"));
    auto* r = go->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sprite, lib.Find("Figures/Human/Head"));
    EXPECT_EQ(r->sortingLayerName, "Unit");
    EXPECT_EQ(r->sortingOrder, 4);
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    // The last two hex digits, 80, are the alpha: 128 of 255, about 0.502.
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-4);
    Json written = WriteFields(*r);
    // The template said "Head", but the full name is written back, which stays unambiguous if
    // another folder has a Head.
    EXPECT_EQ(written["sprite"], "Figures/Human/Head");

    // An unknown sprite name is a content error that leaves the field empty.
    TemplateLibrary::Instance().Add("TestSpriteMissing", Json::parse(R"({
        "name": "Holder", "components": [{"type": "SpriteRenderer", "sprite": "NoSuchSprite"}]})"));
    // Drops earlier messages, so the search below can only match what this Instantiate reports.
    logged.clear();
    GameObject* missing = Instantiate(*TemplateLibrary::Instance().Find("TestSpriteMissing"));
    EXPECT_FALSE(missing->GetComponent<SpriteRenderer>()->sprite);
    bool named = false;
    for (auto& line : logged) named = named || line.find("NoSuchSprite") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
