#pragma once
// Value types of particle emitters: random ranges, colour gradients, curves over a particle's life
// and bursts, with their JSON forms.
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace bb {

// A value picked uniformly between min and max (equal for a constant). JSON: 2.5, [1, 3] or
// {"min": 1, "max": 3}.
struct MinMaxFloat {
    float min = 0, max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float v) : min(v), max(v) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Pick(std::mt19937& rng) const;
};

// A colour blended at random between two colours. JSON: a colour, or {"min": colour, "max": colour}.
struct MinMaxColor {
    Color min, max;
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color c) : min(c), max(c) {}
    constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
    Color Pick(std::mt19937& rng) const;
};

// Colours along 0..1, blended linearly between keys (sorted by time); white without keys.
// JSON: [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": "#ffffff00"}].
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
};

// A value along 0..1, linear between keys (sorted by time); 1 without keys.
// JSON: a number, [[0, 1], [1, 0]] or [{"time": 0, "value": 1}, ...].
struct Curve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
};

// A batch of particles at `time` seconds into each cycle of the emitter, repeated `cycles` times
// (0: for ever) every `interval` seconds, each with the given probability.
// JSON: {"time": 0, "count": 30 or [20, 40], "cycles": 1, "interval": 0.01, "probability": 1}.
struct Burst {
    float time = 0;
    MinMaxFloat count{30};
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1;
};

template <>
struct FieldCodec<MinMaxFloat> {
    static void Read(MinMaxFloat& v, const Json& j, LoadContext& ctx);
    static Json Write(const MinMaxFloat& v);
};
template <>
struct FieldCodec<MinMaxColor> {
    static void Read(MinMaxColor& v, const Json& j, LoadContext& ctx);
    static Json Write(const MinMaxColor& v);
};
template <>
struct FieldCodec<Gradient> {
    static void Read(Gradient& v, const Json& j, LoadContext& ctx);
    static Json Write(const Gradient& v);
};
template <>
struct FieldCodec<Curve> {
    static void Read(Curve& v, const Json& j, LoadContext& ctx);
    static Json Write(const Curve& v);
};
template <>
struct FieldCodec<Burst> {
    static void Read(Burst& v, const Json& j, LoadContext& ctx);
    static Json Write(const Burst& v);
};

}  // namespace bb
