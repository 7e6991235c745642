/*
 * Carries out the player's scene commands against the running world, each ending in an empty
 * string or a message. Saving captures the world as JSON, shrinks the current frame to a PNG and
 * hands both to SceneSlots. Loading takes a world from the worldForLoad hook or from the slot,
 * compares its map with the active one, then starts the restore and tells worldLoaded. Rename and
 * delete need only the slots, so they work without a world.
 */
#include "game/scenes/SceneActions.h"

#include "engine/assets/Png.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/WorldSnapshot.h"
#include "game/screens/PopupPause.h"
#include "game/world/BattleManager.h"

namespace game {

namespace {

std::optional<SceneSlots> Slots(std::string& error) {
    std::optional<SceneSlots> slots = SceneSlots::OfDataFolder();
    if (!slots) error = "scenes can only be saved with a data folder";
    return slots;
}

}  // namespace

std::vector<uint8_t> ThumbnailPng() {
    bb::RenderSystem* renderer = bb::RenderSystem::Current();
    if (!renderer) return {};
    const bb::Image frame = renderer->CaptureFrame(false);
    if (frame.width <= 0 || frame.height <= 0) return {};
    const int w = std::min(kThumbnailWidth, frame.width);
    // Integer division keeps the proportions: a 1920x1080 frame gives w = 240 and h = 1080 * 240 /
    // 1920 = 135. A very wide, flat frame could round down to 0 rows, hence the floor of 1.
    const int h = std::max(1, frame.height * w / frame.width);
    bb::Image small;
    small.width = w;
    small.height = h;
    small.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const int sy = y * frame.height / h;
        for (int x = 0; x < w; ++x) {
            // Nearest sample, no blending. Since x stays below w, sx stays below frame.width: for
            // a width of 1920 the last column, 239, reads source column 1912.
            const int sx = x * frame.width / w;
            for (int k = 0; k < 4; ++k)
                small.pixels[(static_cast<size_t>(y) * w + x) * 4 + k] =
                    frame.pixels[(static_cast<size_t>(sy) * frame.width + sx) * 4 + k];
        }
    }
    return bb::EncodePng(small);
}

std::string SaveWorldAs(const std::string& name) {
    BattleManager* registry = BattleManager::Instance();
    if (!registry) return "there is no world to save here";
    if (IsRestoring()) return "a scene is still loading";
    std::string error;
    std::optional<SceneSlots> slots = Slots(error);
    if (!slots) return error;
    bb::Json world = CaptureWorld(*registry);
    // Saved from the pause window: the world was running, and closing the window runs it again.
    if (PopupPause* pause = PopupPause::instance.Get(); pause && pause->IsShown()) world["timeScale"] = 1.0f;
    return slots->Save(name, world, ThumbnailPng());
}

std::string LoadWorldFrom(const std::string& name) {
    BattleManager* registry = BattleManager::Instance();
    if (!registry) return "scenes load into a sandbox map";
    std::string error;
    std::optional<bb::Json> world = worldForLoad ? worldForLoad(name) : std::nullopt;
    if (!world) {
        std::optional<SceneSlots> slots = Slots(error);
        if (!slots) return error;
        world = slots->Load(name, &error);
        if (!world) return error;
    }
    // The things stand on the map they were saved on.
    const std::string map = world->value("map", "");
    // Tested before BeginRestoreWorld, so a refusal leaves the running world as it is. A world
    // without a map name skips the test.
    if (bb::Engine* engine = bb::Engine::Current(); engine && !map.empty() && map != engine->activeSceneName())
        return "\"" + name + "\" was saved on the map " + map + ": open that map to load it";
    BeginRestoreWorld(*registry, *world);
    if (worldLoaded) worldLoaded(*world);
    return "";
}

std::string RenameScene(const std::string& from, const std::string& to) {
    std::string error;
    std::optional<SceneSlots> slots = Slots(error);
    return slots ? slots->Rename(from, to) : error;
}

std::string DeleteScene(const std::string& name) {
    std::string error;
    std::optional<SceneSlots> slots = Slots(error);
    return slots ? slots->Delete(name) : error;
}

}  // namespace game
