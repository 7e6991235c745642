// Draws the pictures of the sandbox maps from their scenes.
//   mapart SCENES_DIR OUT_DIR [--stamp FILE]
// Reads Scenes/MapCity.json, MapDesert.json and MapSnow.json for the ground's lines (the edge
// colliders of "Ground" and of its children that are not blocks) and its blocks (children with a
// box collider and a picture), and writes Maps/<map>/<name>.png with its settings file into the
// generated Sprites folder OUT_DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Png.h"
#include "tools/mapart/MapArt.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const Json* Component(const Json& node, const std::string& type) {
    if (!node.contains("components") || !node["components"].is_array()) return nullptr;
    for (const Json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

void AddLine(mapart::MapShapes& shapes, const std::string& name, const Json& edge, float ox, float oy) {
    mapart::GroundLine line{name, {}};
    for (const Json& p : edge.value("points", Json::array()))
        line.points.emplace_back(ox + p.at(0).get<float>(), oy + p.at(1).get<float>());
    if (line.points.size() >= 2) shapes.lines.push_back(std::move(line));
}

bool ReadShapes(const fs::path& file, mapart::MapShapes& shapes) {
    std::ifstream in(file);
    Json scene = Json::parse(in, nullptr, false);
    if (scene.is_discarded()) {
        std::fprintf(stderr, "mapart: %s is not valid JSON\n", file.c_str());
        return false;
    }
    for (const Json& node : scene.value("objects", Json::array())) {
        if (node.value("name", "") != "Ground") continue;
        auto at = [](const Json& n, int i) {
            return n.contains("position") ? n["position"].at(i).get<float>() : 0.0f;
        };
        float gx = at(node, 0), gy = at(node, 1);
        if (const Json* e = Component(node, "EdgeCollider2D")) AddLine(shapes, "Ground", *e, gx, gy);
        if (!node.contains("children")) continue;
        for (const Json& child : node["children"]) {
            const Json* box = Component(child, "BoxCollider2D");
            const Json* sprite = Component(child, "SpriteRenderer");
            if (box && sprite) {
                std::string name = sprite->value("sprite", "");
                name = name.substr(name.rfind('/') + 1);
                shapes.blocks.push_back(
                    {name, (*box)["size"].at(0).get<float>(), (*box)["size"].at(1).get<float>()});
            } else if (const Json* e = Component(child, "EdgeCollider2D")) {
                AddLine(shapes, child.value("name", ""), *e, gx + at(child, 0), gy + at(child, 1));
            }
        }
    }
    if (shapes.lines.empty()) {
        std::fprintf(stderr, "mapart: %s has no ground line\n", file.c_str());
        return false;
    }
    return true;
}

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
    for (const char* map : {"MapCity", "MapDesert", "MapSnow"}) {
        mapart::MapShapes shapes{map, {}, {}};
        if (!ReadShapes(scenes / (std::string(map) + ".json"), shapes)) {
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
