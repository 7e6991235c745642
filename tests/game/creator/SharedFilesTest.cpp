// Names of exported files come from players' names: whatever the name, the file lands in the
// picked folder under a plain name, and never over a file already there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/creator/SharedFiles.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(SharedFilesTest, AFileNameFromAPlayersNameKeepsOnlyPlainCharacters) {
    struct Case {
        const char* name;
        const char* stem;
    };
    const Case cases[] = {
        {"Street fight (2)", "Street fight (2)"},
        {"../../etc/passwd", "etc_passwd"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {".hidden", "hidden"},
        {"   ", "scene"},
        {"\xc3\xa9t\xc3\xa9", "t__"},
        {"line\nbreak\ttab", "line_break_tab"},
        {"", "scene"},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeFileStem(c.name, "scene"), c.stem) << c.name;
    EXPECT_EQ(SafeFileStem(std::string(200, 'x'), "scene").size(), 60u);
}

TEST(SharedFilesTest, AFreeFileNameIsFoundBesideTheFilesAlreadyThere) {
    const fs::path folder = fs::path(testing::TempDir()) / "shared_free_file";
    fs::remove_all(folder);
    fs::create_directories(folder);
    EXPECT_EQ(FreeFileIn(folder, "Fight", ".scene.json"), folder / "Fight.scene.json");
    std::ofstream(folder / "Fight.scene.json") << "x";
    std::ofstream(folder / "Fight (2).scene.json") << "x";
    EXPECT_EQ(FreeFileIn(folder, "Fight", ".scene.json"), folder / "Fight (3).scene.json");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace game
