#pragma once
// Pictures of the sandbox maps, drawn from the shapes their scenes give the ground: the ground
// itself, the buildings and rocks standing on it, the edge pieces in front of the walls, the
// layered backdrops and the props. World units throughout; y goes up.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "tools/spritegen/Colour.h"

namespace mapart {

using spritegen::Mix;
using spritegen::Rgb;
using spritegen::Rgba;
using spritegen::Scale;

// A picture of a world rectangle at a pixel density; pixel (i, j) covers the world square whose
// lower-left corner is (x0 + i / ppu, top - (j + 1) / ppu).
struct Picture {
    Picture(float x0, float y0, float width, float height, int ppu);
    bb::Image image;
    float x0, y0;  // world lower-left corner
    int ppu;
    float X(int i) const { return x0 + (i + 0.5f) / ppu; }  // world centre of a pixel column
    float Y(int j) const { return y0 + (image.height - j - 0.5f) / ppu; }
    // Colours every pixel whose world centre gives a colour (a zero alpha leaves the pixel).
    void Paint(const std::function<Rgba(float x, float y)>& colourAt);
    // The side-file text: point filter, density and the pivot on the world point (px, py).
    std::string Settings(float px, float py) const;
};

// Cheap repeatable noise in [0, 1).
float Hash(int x, int y);
inline bool Inside(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// One connected line of the ground, as the scene gives it (world points, left to right).
struct GroundLine {
    std::string name;  // object name ("Ground", "Ice", "Roof")
    std::vector<std::pair<float, float>> points;
    // Height of the line at x, or false when x is outside it.
    bool HeightAt(float x, float& y) const;
};

struct Block {  // a box standing on the ground, drawn as its own sprite
    std::string sprite;
    float width, height;
};

struct MapShapes {
    std::string map;  // code name: MapCity, MapDesert, MapSnow
    std::vector<GroundLine> lines;
    std::vector<Block> blocks;
};

// Reads the ground lines and blocks of a map scene file; false (with a message) when it has none.
bool ReadShapes(const std::filesystem::path& sceneFile, MapShapes& shapes);

struct Output {
    std::string name;  // under Maps/<map>/
    bb::Image image;
    std::string settings;
};

// Ground, edges and blocks.
std::vector<Output> DrawTerrain(const MapShapes& shapes);
// Sky, Far, Mid and Near layers.
std::vector<Output> DrawBackdrops(const std::string& map);
// Every prop picture of the map.
std::vector<Output> DrawProps(const std::string& map);

}  // namespace mapart
