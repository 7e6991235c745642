// Draws car mode's pictures:
//   carart STAGES_DIR OUT_DIR [--stamp FILE]
// STAGES_DIR holds the stage templates (Country.json, Mars.json, Cave.json); the pictures of
// their ground follow the line traced by the quads of each stage's "Ground", one picture per
// child piece.
// OUT_DIR is the generated Sprites folder: CarMode/<Stage>/ (ground, decoration, backdrop),
// CarMode/ (pick-ups, goal), CarMode/<Car>/ (body, wheel) and UI/CarMode/ (the interface).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Png.h"
#include "tools/carart/CarArt.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& dir, const carart::Picture& p) {
    fs::create_directories(dir);
    if (!bb::SavePngFile(dir / (p.name + ".png"), p.image)) {
        std::fprintf(stderr, "carart: cannot write %s\n", (dir / (p.name + ".png")).c_str());
        return false;
    }
    std::ofstream(dir / (p.name + ".json")) << p.settings << "\n";
    return true;
}

// The ground line and the pieces' left edges of a stage template.
bool ReadGround(const fs::path& file, carart::Ground& ground) {
    std::ifstream in(file);
    nlohmann::json stage = nlohmann::json::parse(in, nullptr, false);
    if (stage.is_discarded()) {
        std::fprintf(stderr, "carart: %s is not JSON\n", file.c_str());
        return false;
    }
    for (const auto& child : stage.value("children", nlohmann::json::array())) {
        if (child.value("name", "") != "Ground") continue;
        // The ground's quads: the first two corners of each trace the line.
        for (const auto& c : child.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "PolygonCollider2D")
                for (const auto& path : c["paths"]) {
                    if (path.size() < 2) continue;
                    if (ground.points.empty())
                        ground.points.push_back({path[0][0].get<float>(), path[0][1].get<float>()});
                    ground.points.push_back({path[1][0].get<float>(), path[1][1].get<float>()});
                }
        for (const auto& piece : child.value("children", nlohmann::json::array()))
            ground.pieces.push_back(piece["position"][0].get<float>());
    }
    if (ground.points.size() < 2 || ground.pieces.empty()) {
        std::fprintf(stderr, "carart: %s has no ground line with pieces\n", file.c_str());
        return false;
    }
    ground.pieceWidth = ground.pieces.size() > 1 ? ground.pieces[1] - ground.pieces[0] : 24;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: carart STAGES_DIR OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    fs::path stages = argv[1], out = argv[2];
    bool ok = true;
    for (const char* stage : {"Country", "Mars", "Cave"}) {
        carart::Ground ground;
        if (!ReadGround(stages / (std::string(stage) + ".json"), ground)) {
            ok = false;
            continue;
        }
        for (const auto& p : carart::DrawStage(stage, ground)) ok = Write(out / "CarMode" / stage, p) && ok;
    }
    for (const auto& p : carart::DrawPickups()) ok = Write(out / "CarMode", p) && ok;
    for (const char* car : {"Jeep", "MonsterTruck", "Motorbike"})
        for (const auto& p : carart::DrawCar(car)) ok = Write(out / "CarMode" / car, p) && ok;
    for (const auto& p : carart::DrawInterface()) ok = Write(out / "UI" / "CarMode", p) && ok;
    if (!ok) return 1;
    if (argc >= 5 && std::string(argv[3]) == "--stamp") std::ofstream(argv[4]) << "ok\n";
    return 0;
}
