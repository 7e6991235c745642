#pragma once
// Stateless hash noise: the same seed and coordinates always give the same value, so every build writes
// identical pictures.
#include <cmath>
#include <cstdint>

namespace spritegen {

inline uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Uniform in [0, 1).
inline double Noise(int x, int y, uint32_t seed) {
    return (Hash(x, y, seed) >> 8) * (1.0 / 16777216.0);
}

// Smooth value noise at a given cell size, in [0, 1).
inline double SmoothNoise(double x, double y, double cell, uint32_t seed) {
    const double fx = x / cell;
    const double fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix;
    const double ty = fy - iy;
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const double a = Noise(ix, iy, seed);
    const double b = Noise(ix + 1, iy, seed);
    const double c = Noise(ix, iy + 1, seed);
    const double d = Noise(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace spritegen
