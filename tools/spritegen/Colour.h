#pragma once
// Colours and the four-step tones every painted region uses.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/Image.h"

namespace spritegen {

using Rgba = bb::Image::Rgba;

constexpr Rgba Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
            static_cast<uint8_t>(a)};
}

inline uint8_t ClampByte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Linear blend: t 0 gives a, t 1 gives b (alpha blends too).
inline Rgba Mix(Rgba a, Rgba b, double t) {
    auto lerp = [t](uint8_t x, uint8_t y) { return ClampByte(x + (y - x) * t); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Scales the colour channels, keeping alpha.
inline Rgba Scale(Rgba c, double f) {
    return {ClampByte(c.r * f), ClampByte(c.g * f), ClampByte(c.b * f), c.a};
}

inline Rgba WithAlpha(Rgba c, int a) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(a)};
}

// A painted region: lit face, shaded face, outline, and an optional highlight rim.
struct Tone {
    Rgba base;
    Rgba shade;
    Rgba outline;
    Rgba light;
    bool rim = false;  // draw the highlight rim on the lit (upper-left) edge
    bool seam = true;  // draw a dark seam where this region was painted over an earlier one

    // Shadows lean cool and the outline is a deep version of the colour, as hand-drawn sprites do.
    static Tone From(Rgba base, bool rim = false) {
        const Rgba cool = Rgb(40, 30, 70);
        Tone t;
        t.base = base;
        t.shade = Mix(Scale(base, 0.80), cool, 0.12);
        t.outline = Mix(Scale(base, 0.30), Rgb(20, 12, 24), 0.45);
        t.light = Mix(base, Rgb(255, 250, 235), 0.35);
        t.rim = rim;
        return t;
    }

    // Without the seam: for narrow stripes and patterns, which a seam would swallow.
    static Tone Flat(Rgba base) {
        Tone t = From(base);
        t.seam = false;
        return t;
    }
};

}  // namespace spritegen
