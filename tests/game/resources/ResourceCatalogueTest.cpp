/*
 * Checks that GUIManager finds sprites, object templates and pictures by name, using small JSON
 * catalogues and PNG files written to a scratch folder. The fixture puts that folder in front of
 * the shipped asset roots, registers two templates and only then creates the manager, so each test
 * starts from known entries. Asset roots and sprites live in shared state outside the fixture,
 * which is why TearDown takes the folder out again. Lookups are mostly compared by pointer, since
 * the same object must come back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Png.h"
#include "engine/assets/TextAssets.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "game/screens/GUIManager.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// The folders come first because std::ofstream does not create them. The stream is a temporary, so
// it is closed before Write returns and the text can be read at once.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Odd x + y gives opaque red, even gives half-transparent blue, so (1, 0) is red. The pattern
// depends only on the coordinates, so a second call can serve as the expected picture.
std::shared_ptr<bb::Texture> Checker(int w, int h) {
    auto t = bb::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, (x + y) % 2 ? bb::Color{1, 0, 0, 1} : bb::Color{0, 0, 1, 0.5f});
    t->Apply();
    return t;
}

// Catalogues in a scratch asset root, in front of the shipped ones.
struct ResourceCatalogue : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("bb_catalogue_" + std::to_string(::getpid()));
    bb::Engine engine;
    GUIManager* gui = nullptr;

    void SetUp() override {
        // "Dup" has three candidates: Ball and Box here, Star in the icon catalogue. The first
        // entry has an empty code name, so "Ball" can only be found through the sprite's own name.
        Write(root / "Sprites/SpritesCollection.json",
              R"({"entries": [{"CodeName": "", "Source": "TestCat/Ball"}, {"CodeName": "Dup", "Source": "TestCat/Ball"},
                              {"CodeName": "Dup", "Source": "TestCat/Box"}]})");
        Write(root / "Sprites/SpritesCollectionIcon.json", R"({"entries": [{"CodeName": "Dup", "Source": "TestCat/Star"}]})");
        Write(root / "Sprites/SpritesCollectionClothes.json", R"({"entries": []})");
        // The barrel has no code name, so the name inside its template, "Barrel", must find it.
        // "Y" exists only in the item catalogue.
        Write(root / "Objects/ObjectCollection.json",
              R"({"entries": [{"CodeName": "X", "Source": "TestCatCrate"}, {"CodeName": "", "Source": "TestCatBarrel"}]})");
        Write(root / "Objects/ItemObjectCollection.json", R"({"entries": [{"CodeName": "Y", "Source": "TestCatCrate"}]})");
        for (const char* name : {"VFXCollection", "CustomizesCollection", "ObjectProjectileCollection"})
            Write(root / "Objects" / (std::string(name) + ".json"), R"({"entries": []})");
        fs::create_directories(root / "Sprites/TestCat");
        // The three pictures have equal pixels, so only the identity of the sprite tells them
        // apart.
        for (const char* name : {"Ball", "Box", "Star"}) bb::SavePngFile(root / "Sprites/TestCat" / (std::string(name) + ".png"), Checker(4, 4)->image());
        bb::AssetRoots().insert(bb::AssetRoots().begin(), root);
        bb::SpriteLibrary::Instance().Clear();
        bb::TemplateLibrary::Instance().Add("TestCatCrate", bb::Json::parse(R"({"name": "Crate"})"));
        bb::TemplateLibrary::Instance().Add("TestCatBarrel", bb::Json::parse(R"({"name": "Barrel"})"));
        gui = bb::GameObject::Create("GUI")->AddComponent<GUIManager>();
    }
    void TearDown() override {
        // Removes whatever is at the front, so a test must not leave another root ahead of this
        // one.
        bb::AssetRoots().erase(bb::AssetRoots().begin());
        bb::SpriteLibrary::Instance().Clear();
        fs::remove_all(root);
    }
};

}  // namespace

TEST_F(ResourceCatalogue, LookupsFollowNamesOrderAndFallbacks) {
    ASSERT_EQ(GUIManager::Instance(), gui);
    // An entry without code name answers to its sprite's name; the first of two equal names wins.
    ASSERT_NE(gui->GetResourceSprite("Ball"), nullptr);
    EXPECT_EQ(gui->GetResourceSprite("Dup"), gui->GetResourceSprite("Ball"));
    // A kind's catalogue first, then the all-sprites one.
    EXPECT_NE(gui->GetResourceSprite("Dup", TypeResourceSprite::ICON), gui->GetResourceSprite("Dup"));
    EXPECT_EQ(gui->GetResourceSprite("Ball", TypeResourceSprite::CLOTHES), gui->GetResourceSprite("Ball"));
    EXPECT_EQ(gui->GetResourceSprite("ball"), nullptr);  // names are case-sensitive
    EXPECT_EQ(gui->GetResourceSprite("Nope"), nullptr);

    const bb::Template* crate = bb::TemplateLibrary::Instance().Find("TestCatCrate");
    EXPECT_EQ(gui->GetResourceObj("X", TypeResourceObj::ITEM), crate);  // found in the general catalogue
    EXPECT_EQ(gui->GetResourceObj("Y", TypeResourceObj::ITEM), crate);
    EXPECT_EQ(gui->GetResourceObj("Y"), nullptr);  // NONE looks only in the general catalogue
    EXPECT_EQ(gui->GetResourceObj("Barrel"), bb::TemplateLibrary::Instance().Find("TestCatBarrel"));
}

TEST_F(ResourceCatalogue, SecondManagerDestroysItself) {
    GUIManager* second = bb::GameObject::Create("GUI2")->AddComponent<GUIManager>();
    EXPECT_EQ(GUIManager::Instance(), gui);
    // The second manager's object is looked for only after a frame has run; from then on the
    // pointer must not be used.
    engine.Frame(1 / 60.f);
    EXPECT_EQ(bb::GameObject::Find("GUI2"), nullptr);
    (void)second;
}

TEST_F(ResourceCatalogue, PictureCachesDecodeOnceAndKeepEntries) {
    TextureSave save = PhotoManager::MakeSavePhoto(*Checker(8, 6));
    EXPECT_EQ(save.numberOfElements, 1);
    EXPECT_FLOAT_EQ(save.SizeTexture.X, 8);
    auto decoded = gui->GetOrCreateTexture2D("IconMod1", &save);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 8);
    EXPECT_EQ(decoded->GetPixel32(1, 0), Checker(8, 6)->GetPixel32(1, 0));
    EXPECT_EQ(gui->GetOrCreateTexture2D("IconMod1", &save), decoded);  // decoded once

    // After a save, a new key keeps only the picture until a sprite is asked for.
    ASSERT_NE(gui->AddOrChangeTexture2DModCacheAfterSave("HeadMod2", &save), nullptr);
    EXPECT_EQ(gui->pictures().SpriteModCache().count("HeadMod2"), 0u);
    auto sprite = gui->GetOrCreateSpriteMod("HeadMod2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(sprite->pivot(), (bb::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(gui->GetOrCreateSpriteMod("Unknown"), nullptr);

    // Bad records give nothing and store nothing.
    TextureSave broken = save;
    // Only the chunk changes. The size still says 8 by 6, so the failure has to come from the
    // picture data.
    broken.InformationInBytes = {"<root> <item>1</item> </root>"};
    EXPECT_EQ(gui->GetOrCreateTexture2D("Broken", &broken), nullptr);
    EXPECT_EQ(gui->GetTexture2D("Broken"), nullptr);
    EXPECT_EQ(gui->GetOrCreateTexture2D("Empty", nullptr), nullptr);

    // The identity cache decodes equal records separately, each once.
    TextureSave twin = save;
    auto a = gui->pictures().GetInGameTexture(&save);
    auto b = gui->pictures().GetInGameTexture(&twin);
    EXPECT_NE(a, b);
    EXPECT_EQ(gui->pictures().GetInGameTexture(&save), a);
    // Three requests for two records: the repeated &save reuses its entry, so the count is 2 and
    // not 3.
    EXPECT_EQ(gui->pictures().InGameCacheSize(), 2u);
}
