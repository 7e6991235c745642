// A player's picture file as the creator takes it: reduced to 64 pixels on its longer side with the
// other side in proportion (truncated, at least 1), smaller ones as they are; the pictures folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Png.h"
#include "game/resources/PhotoManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("brawlbox-pictures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PictureFileTest, LargePicturesAreReducedKeepingTheirShape) {
    struct Case {
        int w, h, wantW, wantH;
    };
    const Case cases[] = {{300, 120, 64, 25}, {120, 300, 25, 64}, {200, 200, 64, 64}, {50, 40, 50, 40},
                          {64, 64, 64, 64},   {65, 64, 64, 63},   {1, 500, 1, 64},    {500, 1, 64, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        bb::Image image(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                image.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
        const fs::path file = dir / "picture.png";
        ASSERT_TRUE(bb::SavePngFile(file, image));
        PhotoManager::PictureFile picked = PhotoManager::LoadPictureFile(file);
        ASSERT_TRUE(picked.texture) << picked.problem;
        EXPECT_TRUE(picked.problem.empty());
        EXPECT_EQ(picked.texture->width(), c.wantW);
        EXPECT_EQ(picked.texture->height(), c.wantH);
        // The stored record has the reduced size and decodes to the same pixels.
        TextureSave save = PhotoManager::MakeSavePhoto(*picked.texture);
        EXPECT_EQ(save.SizeTexture.X, c.wantW);
        EXPECT_EQ(save.SizeTexture.Y, c.wantH);
        auto back = PhotoManager::LoadPhotoSave(&save);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->image().pixels, picked.texture->image().pixels);
    }
}

TEST_F(PictureFileTest, ThePicturesFolderIsTheDesktopsOneElsePicturesElseHome) {
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    EXPECT_EQ(UserPicturesFolder(), dir);  // no Pictures folder: the home folder
    fs::create_directories(dir / "Pictures");
    EXPECT_EQ(UserPicturesFolder(), dir / "Pictures");
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "Bilder");
    std::ofstream(dir / "config" / "user-dirs.dirs")
        << "# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(UserPicturesFolder(), dir / "Bilder");
    // A configured folder that is not there is passed over.
    std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Gone\"\n";
    EXPECT_EQ(UserPicturesFolder(), dir / "Pictures");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace game
