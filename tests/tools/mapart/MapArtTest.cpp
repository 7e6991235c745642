// The map pictures follow the shipped scenes' ground: what a figure stands on is what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tools/mapart/MapArt.h"

namespace mapart {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(BRAWLBOX_ASSET_DIR) / "Scenes";

float LineTop(const MapShapes& s, float x) {
    float top = -1e9f;
    for (const GroundLine& l : s.lines) {
        float y;
        if (l.HeightAt(x, y)) top = std::max(top, y);
    }
    return top;
}

TEST(MapArtTest, TheGroundPictureFollowsTheGroundLinesOfEachMap) {
    for (const char* map : {"MapCity", "MapDesert", "MapSnow"}) {
        SCOPED_TRACE(map);
        MapShapes shapes{map, {}, {}};
        ASSERT_TRUE(ReadShapes(kScenes / (std::string(map) + ".json"), shapes));
        std::vector<Output> terrain = DrawTerrain(shapes);
        ASSERT_FALSE(terrain.empty());
        const Output& ground = terrain[0];
        ASSERT_EQ(ground.name, "Ground");
        // The picture's world frame: 20 px per unit, 72 units wide centred on x = 0, bottom at -14.
        const int ppu = 20;
        const float x0 = -36, y0 = -14;
        ASSERT_EQ(ground.image.width, 72 * ppu);
        int checked = 0;
        for (float x = -23.9f; x < 24; x += 0.37f) {
            const float line = LineTop(shapes, x);
            if (line < -1e8f) continue;  // under a block (the desert's mesa), which is drawn on its own
            ++checked;
            const int column = static_cast<int>((x - x0) * ppu);
            int row = 0;
            while (row < ground.image.height && ground.image.GetPixel(column, row).a == 0) ++row;
            const float drawnTop = y0 + static_cast<float>(ground.image.height - row) / ppu;
            EXPECT_NEAR(drawnTop, line, 1.5f / ppu) << "x = " << x;
        }
        EXPECT_GT(checked, 100);
        for (const Block& b : shapes.blocks) {  // every block has its picture, the size of its box
            auto it = std::find_if(terrain.begin(), terrain.end(),
                                   [&](const Output& o) { return o.name == b.sprite; });
            ASSERT_NE(it, terrain.end()) << b.sprite;
            EXPECT_EQ(it->image.width, std::lround(b.width * ppu));
            EXPECT_EQ(it->image.height, std::lround(b.height * ppu));
        }
    }
}

TEST(MapArtTest, ScenesWithoutGroundOrWithBrokenTextAreRefused) {
    const auto dir = std::filesystem::temp_directory_path() / "mapart_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "NoGround.json") << R"({"objects": [{"name": "Main Camera"}]})";
    std::ofstream(dir / "Broken.json") << R"({"objects": [)";
    for (const char* file : {"NoGround.json", "Broken.json", "Missing.json"}) {
        MapShapes shapes{"MapCity", {}, {}};
        EXPECT_FALSE(ReadShapes(dir / file, shapes)) << file;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mapart
