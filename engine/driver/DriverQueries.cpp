#include "engine/driver/DriverQueries.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/physics/PhysicsDebug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace bb {

namespace {

Json Point(Vec3 p) {
    return Json::array({p.x, p.y, p.z});
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the byte there starts none.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// A stored text as the query shows it: as it is when it is UTF-8; otherwise every byte that is not
// part of a UTF-8 character is written as \xNN, and a backslash as \\, so the bytes can be told apart.
std::string ShownText(const std::string& text) {
    bool valid = true;
    for (size_t i = 0, n; valid && i < text.size(); i += n) valid = (n = Utf8SequenceAt(text, i)) != 0;
    if (valid) return text;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8SequenceAt(text, i);
        if (n == 0) {
            auto b = static_cast<unsigned char>(text[i]);
            shown += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
            ++i;
        } else if (text[i] == '\\') {
            shown += "\\\\";
            ++i;
        } else {
            shown.append(text, i, n);
            i += n;
        }
    }
    return shown;
}

Json Store(GameHost& host) {
    Json out = Json::object();
    for (const auto& [key, value] : host.store().Entries())
        out[ShownText(key)] = std::holds_alternative<int>(value) ? Json(std::get<int>(value))
                                                                 : Json(ShownText(std::get<std::string>(value)));
    // Values of kinds the game does not write (a blob, a real) are described, not shown.
    for (const auto& [key, what] : host.store().OtherEntries()) out[ShownText(key)] = {{"unreadable", what}};
    return out;
}

// Until the game's screens exist there is no screen; the interface module answers this later.
Json Screen(GameHost&) {
    return {{"current", nullptr}, {"last", nullptr}, {"popups", Json::array()}};
}

Json CameraState(GameHost&) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    return {{"name", camera->gameObject()->name},
            {"position", Point(camera->transform().position())},
            {"size", camera->orthographicSize},
            {"aspect", camera->aspect()}};
}

// The physics module's own picture of its world.
Json Physics(GameHost& host) {
    return PhysicsSnapshot(host.physics());
}

Json Objects(GameHost& host) {
    Json out = Json::array();
    for (Scene* scene : {&host.engine().persistentScene(), &host.engine().activeScene()}) {
        for (GameObject* go : scene->GetRootGameObjects()) {
            if (go->IsDestroying()) continue;
            const Transform& t = go->transform();
            out.push_back({{"name", go->name},
                           {"id", go->GetInstanceID()},
                           {"position", Point(t.position())},
                           {"rotation", t.rotation()},
                           {"active", go->activeSelf()},
                           {"layer", static_cast<int>(go->layer)}});
        }
    }
    return out;
}

Json Clock(GameHost& host) {
    const auto& t = host.engine().time();
    return {{"frame", t.frameCount},          {"time", t.time},
            {"unscaledTime", t.unscaledTime}, {"fixedTime", t.fixedTime},
            {"timeScale", t.timeScale},       {"scene", host.engine().activeSceneName()}};
}

Json AudioState(GameHost& host) {
    Json plays = Json::array();
    for (const PlayRecord& r : host.audio().playLog())
        plays.push_back({{"clip", r.clip}, {"volume", r.volume}, {"loop", r.loop}, {"found", r.found}});
    return {{"count", host.audio().playCount()}, {"plays", plays}, {"silent", host.audio().silent()}};
}

Json HapticsState(GameHost& host) {
    auto last = host.haptics().lastPulse();
    return {{"count", host.haptics().pulseCount()},
            {"last", last ? Json(HapticTypeName(*last)) : Json(nullptr)}};
}

Json RenderState(GameHost& host) {
    // Headless frames are drawn only when looked at: draw this one to measure it.
    if (!host.renderer().drawEveryFrame) host.renderer().CaptureFrame();
    const RenderStats& s = host.renderer().stats();
    return {{"drawCalls", s.drawCalls}, {"triangles", s.triangles}, {"renderers", s.renderers},
            {"culled", s.culled},       {"cameras", s.cameras},     {"textureUploads", s.textureUploads}};
}

}  // namespace

void AddBuiltInQueries(ScriptDriver& driver) {
    driver.AddQuery("store", &Store);
    driver.AddQuery("screen", &Screen);
    driver.AddQuery("camera", &CameraState);
    driver.AddQuery("physics", &Physics);
    driver.AddQuery("objects", &Objects);
    driver.AddQuery("time", &Clock);
    driver.AddQuery("audio", &AudioState);
    driver.AddQuery("haptics", &HapticsState);
    driver.AddQuery("render", &RenderState);
}

}  // namespace bb
