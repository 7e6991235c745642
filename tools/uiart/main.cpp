// Draws the pictures of the main menu and the sandbox maps' ground.
//   uiart OUT_DIR [--stamp FILE]
// OUT_DIR is the generated Sprites folder: menu icons go to UI/Menu (smooth, 100 px per unit),
// map thumbnails to UI/Maps, ground strips to Maps (50 px per unit, one world unit tall).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Png.h"
#include "tools/uiart/Art.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& dir, const std::string& name, const bb::Image& image, const char* sideJson) {
    fs::create_directories(dir);
    if (!bb::SavePngFile(dir / (name + ".png"), image)) {
        std::fprintf(stderr, "uiart: cannot write %s\n", (dir / (name + ".png")).c_str());
        return false;
    }
    if (sideJson) std::ofstream(dir / (name + ".json")) << sideJson << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: uiart OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    fs::path out = argv[1];
    const char* smooth = R"({"filterMode": "Bilinear", "pixelsPerUnit": 100})";
    bool ok = true;
    for (const auto& [name, image] : uiart::MenuIcons())
        ok = Write(out / "UI" / "Menu", name, image, smooth) && ok;
    for (const auto& [name, image] : uiart::MapThumbnails())
        ok = Write(out / "UI" / "Maps", name, image, smooth) && ok;
    for (const auto& [name, image] : uiart::MapGrounds())
        ok = Write(out / "Maps", name, image, nullptr) && ok;
    if (!ok) return 1;
    if (argc >= 4 && std::string(argv[2]) == "--stamp") std::ofstream(argv[3]) << "ok\n";
    return 0;
}
