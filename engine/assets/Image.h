#pragma once
// A plain picture in memory: 8-bit RGBA pixels, row-major, top row first.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bb {

struct Image {
    struct Rgba {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        uint8_t a = 0;
        bool operator==(const Rgba&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    // A transparent black picture; a negative size counts as 0.
    Image(int w, int h)
        : width(w > 0 ? w : 0),
          height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // Whether pixels holds exactly one RGBA quadruple per pixel.
    bool IsConsistent() const {
        return width >= 0 && height >= 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }

    // Outside the picture: transparent black.
    Rgba GetPixel(int x, int y) const {
        if (!Contains(x, y) || !IsConsistent()) return {};
        const uint8_t* p = &pixels[Offset(x, y)];
        return {p[0], p[1], p[2], p[3]};
    }

    // Outside the picture: ignored.
    void SetPixel(int x, int y, Rgba colour) {
        if (!Contains(x, y) || !IsConsistent()) return;
        uint8_t* p = &pixels[Offset(x, y)];
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = colour.a;
    }

    bool operator==(const Image&) const = default;

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               4;
    }
};

}  // namespace bb
