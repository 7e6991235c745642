// Draws the pictures of the sandbox maps and the battle arena from their scenes.
//   mapart SCENES_DIR OUT_DIR [--stamp FILE]
// Reads Scenes/MapCity.json, MapDesert.json, MapSnow.json and MapBattle.json for the ground's lines (the edge
// colliders of "Ground" and of its children that are not blocks) and its blocks (children with a
// box collider and a picture), and writes Maps/<map>/<name>.png with its settings file into the
// generated Sprites folder OUT_DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Png.h"
#include "tools/mapart/MapArt.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& dir, const mapart::Output& o) {
    fs::create_directories(dir);
    if (!bb::SavePngFile(dir / (o.name + ".png"), o.image)) {
        std::fprintf(stderr, "mapart: cannot write %s\n", (dir / (o.name + ".png")).c_str());
        return false;
    }
    std::ofstream(dir / (o.name + ".json")) << o.settings << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapart SCENES_DIR OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    fs::path scenes = argv[1], out = argv[2];
    bool ok = true;
    for (const char* map : {"MapCity", "MapDesert", "MapSnow", "MapBattle"}) {
        mapart::MapShapes shapes{map, {}, {}};
        if (!mapart::ReadShapes(scenes / (std::string(map) + ".json"), shapes)) {
            ok = false;
            continue;
        }
        fs::path dir = out / "Maps" / map;
        for (const auto& o : mapart::DrawTerrain(shapes)) ok = Write(dir, o) && ok;
        for (const auto& o : mapart::DrawBackdrops(map)) ok = Write(dir, o) && ok;
        for (const auto& o : mapart::DrawProps(map)) ok = Write(dir, o) && ok;
    }
    if (!ok) return 1;
    if (argc >= 5 && std::string(argv[3]) == "--stamp") std::ofstream(argv[4]) << "ok\n";
    return 0;
}
