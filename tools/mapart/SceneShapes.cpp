// The ground's shapes as a map scene gives them.
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/mapart/MapArt.h"

namespace mapart {

namespace {

using Json = nlohmann::json;

// Finds the first component of the given type, or null. The pointer refers into the parsed scene,
// so it is good only while that scene lives.
const Json* Component(const Json& node, const std::string& type) {
    if (!node.contains("components") || !node["components"].is_array()) return nullptr;
    for (const Json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Shifts the edge's local points by (ox, oy) into world space. Lines with fewer than two points
// are dropped, since they have no segment to give a height.
void AddLine(MapShapes& shapes, const std::string& name, const Json& edge, float ox, float oy) {
    GroundLine line{name, {}};
    for (const Json& p : edge.value("points", Json::array()))
        line.points.emplace_back(ox + p.at(0).get<float>(), oy + p.at(1).get<float>());
    if (line.points.size() >= 2) shapes.lines.push_back(std::move(line));
}

}  // namespace

bool ReadShapes(const std::filesystem::path& file, MapShapes& shapes) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "mapart: cannot read %s\n", file.c_str());
        return false;
    }
    // With exceptions turned off here, malformed text comes back as a discarded value, which is
    // tested next.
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
            // A child with both a box and a sprite becomes a block, of which only the name and
            // size are kept; otherwise an edge becomes a further line, offset by parent and child
            // positions together.
            if (box && sprite) {
                std::string name = sprite->value("sprite", "");
                // Keeps what follows the last slash, so "a/Mesa" gives "Mesa". Without a slash,
                // npos + 1 wraps to 0 and the whole name stays.
                name = name.substr(name.rfind('/') + 1);
                shapes.blocks.push_back(
                    {name, (*box)["size"].at(0).get<float>(), (*box)["size"].at(1).get<float>()});
            } else if (const Json* e = Component(child, "EdgeCollider2D")) {
                AddLine(shapes, child.value("name", ""), *e, gx + at(child, 0), gy + at(child, 1));
            }
        }
    }
    // Blocks alone are not enough: the ground picture takes its height from the lines.
    if (shapes.lines.empty()) {
        std::fprintf(stderr, "mapart: %s has no ground line\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace mapart
