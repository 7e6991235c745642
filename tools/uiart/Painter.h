#pragma once
// Anti-aliased painting of shapes given by signed distances (negative inside, in pixels, y up),
// layer over layer, with the game's rounded look: a dark rim, the fill, a lighter upper half.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Math.h"

namespace uiart {

using Rgba = bb::Image::Rgba;
using Sdf = std::function<float(bb::Vec2)>;

Sdf Circle(bb::Vec2 c, float r);
Sdf Box(bb::Vec2 c, bb::Vec2 half, float round = 0);
Sdf Polygon(std::vector<bb::Vec2> points);
Sdf Capsule(bb::Vec2 a, bb::Vec2 b, float r);
Sdf Ring(bb::Vec2 c, float r, float width);
Sdf Union(Sdf a, Sdf b);
Sdf Minus(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);

Rgba Lighter(Rgba c, int amount, uint8_t alpha = 255);
Rgba Mix(Rgba a, Rgba b, float t);

class Painter {
public:
    Painter(int width, int height) : image_(width, height) {}
    // The shape grown by `grow` pixels, in one colour.
    Painter& Paint(const Sdf& shape, Rgba colour, float grow = 0);
    // The shape with a dark rim and a light top half.
    Painter& Shape(const Sdf& shape, Rgba colour, float rim = 5);
    // Vertical gradient over the whole picture (top colour first), where `shape` is (all when empty).
    Painter& Gradient(Rgba top, Rgba bottom, const Sdf& shape = {});
    const bb::Image& image() const { return image_; }

private:
    void Blend(int x, int y, Rgba colour, float cover);
    bb::Image image_;
};

}  // namespace uiart
