#pragma once
// Car mode's pictures: the stages' ground, decoration and backdrops, the pick-ups, the cars and the
// interface icons. World pictures are painted in world units (y up) at their own pixel density.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"

namespace carart {

struct Picture {
    std::string name;
    bb::Image image;
    std::string settings;  // the side file: filter, density, pivot
};

struct Ground {
    std::vector<std::pair<float, float>> points;  // the edge line, left to right
    std::vector<float> pieces;                    // left edge of each picture piece
    float pieceWidth = 24;
    float HeightAt(float x) const;
};

std::vector<Picture> DrawStage(const std::string& stage, const Ground& ground);
std::vector<Picture> DrawPickups();
std::vector<Picture> DrawCar(const std::string& car);
std::vector<Picture> DrawInterface();

}  // namespace carart
