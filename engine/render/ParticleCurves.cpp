/*
 * Draws random values from ranges, evaluates keyed curves and gradients, and converts these types
 * to and from JSON. Gradient and Curve share EvaluateKeys, which relies on keys sorted by time;
 * their Read methods sort after loading, so keys filled in by code must already be in order.
 * Malformed input is reported through the LoadContext, and a bad key is dropped while the rest of
 * its list is kept.
 */
#include "engine/render/ParticleCurves.h"

#include <algorithm>

namespace bb {

namespace {
float Uniform01(std::mt19937& rng) {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
}

template <class Keys, class Get, class Mix>
auto EvaluateKeys(const Keys& keys, float t, Get get, Mix mix) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Keys with equal times make a step: t exactly there takes the first of them, and a later
        // t blends onwards from the last.
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}

// Leaves `out` untouched unless j is a number. A missing member arrives as a null Json and fails
// the same way.
bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
}  // namespace

// A constant takes no number from rng, so turning a range into a constant shifts every later pick
// of the same generator.
float MinMaxFloat::Pick(std::mt19937& rng) const {
    return min == max ? min : Lerp(min, max, Uniform01(rng));
}

// One random number blends the whole colour, so the result lies on the line between the two ends.
Color MinMaxColor::Pick(std::mt19937& rng) const {
    return min == max ? min : Color::Lerp(min, max, Uniform01(rng));
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return {};
    return EvaluateKeys(
        keys, t, [](const Key& k) { return k.color; }, Color::Lerp);
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    return EvaluateKeys(
        keys, t, [](const Key& k) { return k.value; }, static_cast<float (*)(float, float, float)>(Lerp));
}

// Both numbers are parsed before v is assigned, so bad input leaves v as it was. A reversed pair
// such as [3, 1] is kept as given; Pick interpolates and still lands between the two.
void FieldCodec<MinMaxFloat>::Read(MinMaxFloat& v, const Json& j, LoadContext& ctx) {
    float a = 0, b = 0;
    if (ReadFloat(j, a)) {
        v = {a, a};
    } else if (j.is_array() && j.size() == 2 && ReadFloat(j[0], a) && ReadFloat(j[1], b)) {
        v = {a, b};
    } else if (j.is_object() && ReadFloat(j.value("min", Json()), a) &&
               ReadFloat(j.value("max", Json()), b)) {
        v = {a, b};
    } else {
        ctx.Error("expected a number, [min, max] or {\"min\", \"max\"}, got " + JsonExcerpt(j));
    }
}

Json FieldCodec<MinMaxFloat>::Write(const MinMaxFloat& v) {
    return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
}

// An object is taken as a range; any other form goes to the colour codec and fills both ends.
void FieldCodec<MinMaxColor>::Read(MinMaxColor& v, const Json& j, LoadContext& ctx) {
    if (j.is_object()) {
        if (!j.contains("min") || !j.contains("max")) {
            ctx.Error("a colour range needs \"min\" and \"max\", got " + JsonExcerpt(j));
            return;
        }
        FieldCodec<Color>::Read(v.min, j["min"], ctx);
        FieldCodec<Color>::Read(v.max, j["max"], ctx);
        return;
    }
    Color c;
    FieldCodec<Color>::Read(c, j, ctx);
    v = {c, c};
}

Json FieldCodec<MinMaxColor>::Write(const MinMaxColor& v) {
    if (v.min == v.max) return FieldCodec<Color>::Write(v.min);
    return {{"min", FieldCodec<Color>::Write(v.min)}, {"max", FieldCodec<Color>::Write(v.max)}};
}

void FieldCodec<Gradient>::Read(Gradient& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a list of colour keys, got " + JsonExcerpt(j));
        return;
    }
    // Cleared only once the input is known to be a list, so a wrong type keeps the old keys.
    v.keys.clear();
    for (const Json& k : j) {
        Gradient::Key key;
        if (!k.is_object() || !ReadFloat(k.value("time", Json()), key.time) || !k.contains("color")) {
            ctx.Error("a colour key is {\"time\": t, \"color\": colour}, got " + JsonExcerpt(k));
            continue;
        }
        FieldCodec<Color>::Read(key.color, k["color"], ctx);
        v.keys.push_back(key);
    }
    // Stable, so keys with equal times keep their listed order, which decides the direction of the
    // step between them.
    std::stable_sort(v.keys.begin(), v.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Json FieldCodec<Gradient>::Write(const Gradient& v) {
    Json out = Json::array();
    for (const auto& k : v.keys)
        out.push_back({{"time", k.time}, {"color", FieldCodec<Color>::Write(k.color)}});
    return out;
}

// The old keys go first, so input of a wrong type leaves the curve empty and it evaluates to 1.
void FieldCodec<Curve>::Read(Curve& v, const Json& j, LoadContext& ctx) {
    v.keys.clear();
    float value = 0;
    if (ReadFloat(j, value)) {
        // A single key holds for every t, which makes the curve constant.
        v.keys.push_back({0, value});
        return;
    }
    if (!j.is_array()) {
        ctx.Error("expected a number or a list of keys, got " + JsonExcerpt(j));
        return;
    }
    for (const Json& k : j) {
        Curve::Key key;
        bool ok =
            (k.is_array() && k.size() == 2 && ReadFloat(k[0], key.time) && ReadFloat(k[1], key.value)) ||
            (k.is_object() && ReadFloat(k.value("time", Json()), key.time) &&
             ReadFloat(k.value("value", Json()), key.value));
        if (!ok) {
            ctx.Error("a curve key is [time, value] or {\"time\", \"value\"}, got " + JsonExcerpt(k));
            continue;
        }
        v.keys.push_back(key);
    }
    std::stable_sort(v.keys.begin(), v.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Json FieldCodec<Curve>::Write(const Curve& v) {
    Json out = Json::array();
    for (const auto& k : v.keys) out.push_back(Json::array({k.time, k.value}));
    return out;
}

void FieldCodec<Burst>::Read(Burst& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("a burst is an object, got " + JsonExcerpt(j));
        return;
    }
    // Members absent from the JSON get the defaults of Burst, not what v held before.
    v = Burst{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "time")
            FieldCodec<float>::Read(v.time, *it, ctx);
        else if (k == "count")
            FieldCodec<MinMaxFloat>::Read(v.count, *it, ctx);
        else if (k == "cycles")
            FieldCodec<int>::Read(v.cycles, *it, ctx);
        else if (k == "interval")
            FieldCodec<float>::Read(v.interval, *it, ctx);
        else if (k == "probability")
            FieldCodec<float>::Read(v.probability, *it, ctx);
        else
            ctx.Error("a burst has no '" + k + "'");
    }
}

Json FieldCodec<Burst>::Write(const Burst& v) {
    return {{"time", v.time},
            {"count", FieldCodec<MinMaxFloat>::Write(v.count)},
            {"cycles", v.cycles},
            {"interval", v.interval},
            {"probability", v.probability}};
}

}  // namespace bb
