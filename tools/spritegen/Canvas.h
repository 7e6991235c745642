#pragma once
// A small paint box for part pictures: regions are filled with tones, then rendered with a one-pixel
// outline, a shaded band away from the light (upper left) and optional detail pixels on top.
#include <functional>
#include <vector>

#include "engine/assets/Image.h"
#include "tools/spritegen/Colour.h"

namespace spritegen {

struct Vec {
    double x = 0;
    double y = 0;
};

// A region in picture coordinates (x right, y down, pixel (i, j) has its centre at (i + 0.5, j + 0.5)).
using Shape = std::function<bool(double x, double y)>;

Shape Circle(Vec c, double r);
Shape Ellipse(Vec c, double rx, double ry);
Shape Capsule(Vec a, Vec b, double r);
Shape Box(double x0, double y0, double x1, double y1);
Shape RoundBox(double x0, double y0, double x1, double y1, double r);
Shape Polygon(std::vector<Vec> points);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    int AddTone(const Tone& tone);
    Tone& ToneOf(int index) { return tones_[index]; }

    // Adds to the silhouette. The outermost pixel frame always stays empty.
    void Fill(const Shape& shape, int tone);
    // Changes the tone where the silhouette already is.
    void Recolour(const Shape& shape, int tone);
    void RecolourPixel(int x, int y, int tone);
    // Removes from the silhouette.
    void Cut(const Shape& shape);
    void CutPixel(int x, int y);

    // Detail pixels drawn over the shading; the outline stays on top so the silhouette reads.
    void Mark(int x, int y, Rgba colour);
    void MarkShape(const Shape& shape, Rgba colour);
    void MarkLine(Vec a, Vec b, Rgba colour);
    void MarkLine(int x0, int y0, int x1, int y1, Rgba colour) {
        MarkLine(Vec{double(x0), double(y0)}, Vec{double(x1), double(y1)}, colour);
    }

    bool Filled(int x, int y) const;
    int ToneAt(int x, int y) const;  // -1 outside the silhouette

    // How far (pixels, along the light direction) the shaded band reaches in from the lower right.
    void SetShadeDepth(int depth) { shadeDepth_ = depth; }

    bb::Image Render() const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    template <typename F>
    void ForEach(const Shape& shape, F&& f);

    int width_;
    int height_;
    int shadeDepth_ = 3;
    std::vector<Tone> tones_;
    std::vector<int> tone_;   // per pixel, -1 empty
    std::vector<Rgba> mark_;  // per pixel detail colour
    std::vector<char> hasMark_;
};

// Darkens every opaque pixel (far limbs read as behind the body).
void Darken(bb::Image& image, double factor);

}  // namespace spritegen
