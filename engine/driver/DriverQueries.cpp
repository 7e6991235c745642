#include "engine/driver/DriverQueries.h"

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

Json Store(GameHost& host) {
    Json out = Json::object();
    for (const auto& [key, value] : host.store().Entries())
        out[key] = std::holds_alternative<int>(value) ? Json(std::get<int>(value))
                                                      : Json(std::get<std::string>(value));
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
                           {"layer", go->layer}});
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
