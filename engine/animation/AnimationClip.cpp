/*
 * Samples keyed curves over time, builds clips and controllers from JSON, and keeps them by name
 * for sharing. A library look-up that misses its cache reads the asset text, parses it and hands
 * it to the type's FromJson, which fills absent fields with defaults. Building a controller looks
 * up the clips its states name, so loading one can load several clips as well. Key lists are
 * sorted when a clip is built, and curve evaluation relies on that order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/assets/TextAssets.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace bb {

// Outside the keys the end values hold, and a curve without keys gives 0. With keys (0, -20),
// (0.5, 20), (1, -20) and time 0.25, u is 0.5: straight lines give 0, the smooth curve 2.5.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    // The two checks above leave a time strictly between the first and last key, so hi is neither
    // begin nor end and hi - 1 exists.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
    auto lo = hi - 1;
    float span = hi->first - lo->first;
    float u = span > 0 ? (time - lo->first) / span : 1;
    if (!smooth) return Lerp(lo->second, hi->second, u);
    // Catmull-Rom through the neighbouring keys gives soft turns at the extremes.
    float p0 = lo == keys.begin() ? lo->second : (lo - 1)->second;
    float p3 = hi + 1 == keys.end() ? hi->second : (hi + 1)->second;
    float p1 = lo->second, p2 = hi->second;
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2 * p1) + (-p0 + p2) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u2 + (-p0 + 3 * p1 - 3 * p2 + p3) * u3);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& name, const Json& j) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = j.value("length", 1.0f);
    clip->loop = j.value("loop", true);
    for (const Json& c : j.value("curves", Json::array())) {
        AnimationCurve curve;
        curve.path = c.value("path", "");
        curve.component = c.value("component", "");
        curve.field = c.value("field", "");
        curve.smooth = c.value("smooth", false);
        for (const Json& k : c.value("keys", Json::array()))
            if (k.is_array() && k.size() == 2) curve.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
        // Evaluate needs ascending times. Pairs also compare by value, so of two keys at one time
        // the larger value comes last.
        std::sort(curve.keys.begin(), curve.keys.end());
        clip->curves.push_back(std::move(curve));
    }
    return clip;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name, const Json& j) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = name;
    for (const Json& p : j.value("parameters", Json::array())) {
        AnimatorParameter param;
        param.name = p.value("name", "");
        std::string type = p.value("type", "float");
        param.type = type == "bool" ? AnimatorParamType::Bool
                     : type == "int" ? AnimatorParamType::Int
                     : type == "trigger" ? AnimatorParamType::Trigger
                                         : AnimatorParamType::Float;
        // A bool default becomes 1 or 0, as parameters of every type are held as floats.
        param.defaultValue = p.contains("default") && p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.0f : 0.0f)
                                                                                 : p.value("default", 0.0f);
        ctl->parameters.push_back(param);
    }
    for (const Json& l : j.value("layers", Json::array())) {
        AnimatorLayer layer;
        layer.name = l.value("name", "");
        layer.weight = l.value("weight", 1.0f);
        layer.defaultState = l.value("default", "");
        for (const Json& s : l.value("states", Json::array())) {
            AnimatorState state;
            state.name = s.value("name", "");
            state.speed = s.value("speed", 1.0f);
            state.speedParam = s.value("speedParam", "");
            if (s.contains("clip") && s["clip"].is_string()) {
                // A clip that cannot be loaded is logged and the state stays, with nothing to
                // drive.
                state.clip = AnimationLibrary::Instance().Clip(s["clip"].get<std::string>());
                if (!state.clip) LogError("animator " + name + ": no clip " + s["clip"].get<std::string>());
            } else if (s.contains("clip") && s["clip"].is_object()) {
                // An inline clip takes the state's name but is not put in the library.
                state.clip = AnimationClip::FromJson(state.name, s["clip"]);
            }
            layer.states.push_back(std::move(state));
        }
        for (const Json& t : l.value("transitions", Json::array())) {
            AnimatorTransition tr;
            tr.from = t.value("from", "Any");
            tr.to = t.value("to", "");
            tr.duration = t.value("duration", 0.1f);
            tr.exitTime = t.value("exitTime", -1.0f);
            for (const Json& c : t.value("conditions", Json::array()))
                tr.conditions.push_back({c.value("param", ""), c.value("mode", "true"), c.value("threshold", 0.0f)});
            layer.transitions.push_back(std::move(tr));
        }
        // Without a named default the layer starts in its first state. This has to come before the
        // layer is moved from.
        if (layer.defaultState.empty() && !layer.states.empty()) layer.defaultState = layer.states.front().name;
        ctl->layers.push_back(std::move(layer));
    }
    return ctl;
}

AnimationLibrary& AnimationLibrary::Instance() {
    static AnimationLibrary library;
    return library;
}

namespace {
template <class T>
std::shared_ptr<T> Load(std::vector<std::shared_ptr<T>>& cache, const std::string& name) {
    // A failed load returns null and is not cached, so the next request for that name reads the
    // asset again.
    for (auto& c : cache)
        if (c->name == name) return c;
    auto text = LoadTextAsset("Animations/" + name);
    if (!text) return nullptr;
    std::string error;
    auto parsed = TryParseJsonText(*text, "animation asset " + name, &error);
    if (!parsed) {
        LogError(error);
        return nullptr;
    }
    const Json& j = *parsed;
    auto made = T::FromJson(name, j);
    cache.push_back(made);
    return made;
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationLibrary::Clip(const std::string& name) { return Load(clips_, name); }
std::shared_ptr<AnimatorController> AnimationLibrary::Controller(const std::string& name) {
    return Load(controllers_, name);
}
// Replaces a clip of the same name for later look-ups only: states that already hold the old one
// keep it. The clip must not be null, as its name is read here and in Load.
void AnimationLibrary::AddClip(std::shared_ptr<AnimationClip> clip) {
    std::erase_if(clips_, [&](auto& c) { return c->name == clip->name; });
    clips_.push_back(std::move(clip));
}
void AnimationLibrary::AddController(std::shared_ptr<AnimatorController> controller) {
    std::erase_if(controllers_, [&](auto& c) { return c->name == controller->name; });
    controllers_.push_back(std::move(controller));
}

}  // namespace bb
