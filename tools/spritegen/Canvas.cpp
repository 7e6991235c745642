/*
 * Paints part pictures in two stages: shapes select pixels whose tone index is stored, and Render
 * turns those indexes into colours. Shapes are point tests that the canvas samples at pixel
 * centres. Detail marks sit in a separate layer that is consulted only while rendering. Because
 * outline, seams and shading are worked out at the end from neighbouring pixels, they follow the
 * final silhouette however many fills and cuts built it.
 */
#include "tools/spritegen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace spritegen {

Shape Circle(Vec c, double r) {
    return [=](double x, double y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; };
}

Shape Ellipse(Vec c, double rx, double ry) {
    return [=](double x, double y) {
        const double dx = (x - c.x) / rx;
        const double dy = (y - c.y) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

// Projects the point onto the segment and clamps to its ends, which rounds them. From (0,0) to
// (10,0) with r = 2, the point (13,0) has t = 1.3, clamped to 1, and lies 3 away, so outside.
// Equal ends give a circle.
Shape Capsule(Vec a, Vec b, double r) {
    return [=](double x, double y) {
        const double vx = b.x - a.x;
        const double vy = b.y - a.y;
        const double len2 = vx * vx + vy * vy;
        double t = len2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double dx = x - (a.x + t * vx);
        const double dy = y - (a.y + t * vy);
        return dx * dx + dy * dy <= r * r;
    };
}

Shape Box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// Measures from the nearest point of the box shrunk by r, so only corners are cut. Each side must
// be at least 2r, or clamp gets reversed bounds.
Shape RoundBox(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        const double cx = std::clamp(x, x0 + r, x1 - r);
        const double cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

// Even-odd rule: each edge crossed to the right of the point flips the result. The first test
// rules out horizontal edges, so the division is never by zero.
Shape Polygon(std::vector<Vec> points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec& a = points[i];
            const Vec& b = points[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      tone_(static_cast<std::size_t>(width) * height, -1),
      mark_(static_cast<std::size_t>(width) * height),
      hasMark_(static_cast<std::size_t>(width) * height, 0) {}

// The returned index also ranks the tone: Render draws seams on the higher index, so add
// underlying tones first.
int Canvas::AddTone(const Tone& tone) {
    tones_.push_back(tone);
    return static_cast<int>(tones_.size()) - 1;
}

template <typename F>
void Canvas::ForEach(const Shape& shape, F&& f) {
    // Skipping the border pixels here is what keeps the outer frame empty.
    for (int y = 1; y < height_ - 1; ++y) {
        for (int x = 1; x < width_ - 1; ++x) {
            if (shape(x + 0.5, y + 0.5)) f(x, y);
        }
    }
}

void Canvas::Fill(const Shape& shape, int tone) {
    ForEach(shape, [&](int x, int y) { tone_[Index(x, y)] = tone; });
}

void Canvas::Recolour(const Shape& shape, int tone) {
    ForEach(shape, [&](int x, int y) { RecolourPixel(x, y, tone); });
}

void Canvas::RecolourPixel(int x, int y, int tone) {
    if (Filled(x, y)) tone_[Index(x, y)] = tone;
}

void Canvas::Cut(const Shape& shape) {
    ForEach(shape, [&](int x, int y) { CutPixel(x, y); });
}

void Canvas::CutPixel(int x, int y) {
    // ToneAt and Filled aren't used here, so the bounds need their own check.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    tone_[Index(x, y)] = -1;
    // Otherwise an old mark would reappear if the pixel were filled again.
    hasMark_[Index(x, y)] = 0;
}

void Canvas::Mark(int x, int y, Rgba colour) {
    // Marks on empty pixels are dropped, so fill before marking.
    if (!Filled(x, y)) return;
    mark_[Index(x, y)] = colour;
    hasMark_[Index(x, y)] = 1;
}

void Canvas::MarkShape(const Shape& shape, Rgba colour) {
    ForEach(shape, [&](int x, int y) { Mark(x, y, colour); });
}

void Canvas::MarkLine(Vec a, Vec b, Rgba colour) {
    // The extra step avoids dividing by zero for a single point and keeps moves under a pixel, so
    // no gaps. From x = 2 to 5 takes 4 steps, hitting pixels 2, 2, 3, 4, 5.
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        Mark(static_cast<int>(std::floor(a.x + (b.x - a.x) * t)),
             static_cast<int>(std::floor(a.y + (b.y - a.y) * t)), colour);
    }
}

bool Canvas::Filled(int x, int y) const {
    // Pixels outside the picture count as empty, which lets Render probe neighbours without
    // checking bounds.
    return x >= 0 && y >= 0 && x < width_ && y < height_ && tone_[Index(x, y)] >= 0;
}

int Canvas::ToneAt(int x, int y) const {
    return Filled(x, y) ? tone_[Index(x, y)] : -1;
}

bb::Image Canvas::Render() const {
    bb::Image image(width_, height_);
    const int d = shadeDepth_;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int t = ToneAt(x, y);
            if (t < 0) continue;
            const Tone& tone = tones_[t];
            // Only the four direct neighbours count; an empty diagonal makes no outline.
            const bool edge =
                !Filled(x - 1, y) || !Filled(x + 1, y) || !Filled(x, y - 1) || !Filled(x, y + 1);
            Rgba c = tone.base;
            if (edge) {
                c = tone.outline;
            } else if (hasMark_[Index(x, y)]) {
                c = mark_[Index(x, y)];
            } else {
                // A seam where a later-painted region (clothes over skin) meets an earlier one.
                bool seam = false;
                const int nx[4] = {x - 1, x + 1, x, x};
                const int ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    const int u = ToneAt(nx[k], ny[k]);
                    // Compares tone indexes, not fill order, so only the higher-index side of a
                    // border gets the line and it stays one pixel wide.
                    if (u >= 0 && u < t && tones_[u].base != tone.base && tone.seam) seam = true;
                }
                // With d = 3 and a straight right edge whose last filled column is 18, columns 16
                // to 18 qualify; 18 is already outline, leaving two shaded.
                const bool shaded = !Filled(x + d, y + d) || !Filled(x + d, y) || !Filled(x, y + d);
                if (seam) {
                    c = Mix(tone.shade, tone.outline, 0.45);
                } else if (shaded) {
                    c = tone.shade;
                } else if (tone.rim && (!Filled(x - 2, y - 2) || !Filled(x - 2, y) || !Filled(x, y - 2))) {
                    // Looking two pixels up and left lights just the pixel inside the outline.
                    c = tone.light;
                }
            }
            image.SetPixel(x, y, WithAlpha(c, 255));
        }
    }
    return image;
}

// Works in place, skipping pixels with zero alpha.
void Darken(bb::Image& image, double factor) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba c = image.GetPixel(x, y);
            if (c.a != 0) image.SetPixel(x, y, Scale(c, factor));
        }
    }
}

}  // namespace spritegen
