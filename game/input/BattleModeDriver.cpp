/*
 * Answers the driver's "battle" query with a JSON snapshot of the running battle screen. The
 * figures come from the battle registry, while the collider lists and the camera come from the
 * touch layer. Each source is looked up anew per query, and a missing registry or touch layer
 * yields zero counts or a fallback camera instead of an error.
 */
#include "game/input/BattleModeDriver.h"

#include "engine/core/GameObject.h"
#include "engine/driver/ScriptDriver.h"
#include "game/figures/Unit.h"
#include "game/input/TouchBattleMode.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenBattleMode.h"
#include "game/world/BattleModeManager.h"

namespace game {

namespace {
bool Shown(const bb::Ref<bb::GameObject>& ref) {
    return ref && ref->activeInHierarchy();
}

// The two numbers are counted independently: living figures by team id in the registry, and
// colliders that still resolve in the side's list. A null list counts as 0.
nlohmann::json Side(int team, const std::vector<bb::Ref<bb::Collider2D>>* colliders) {
    int figures = 0;
    if (BattleModeManager* registry = BattleModeManager::_Instance())
        for (const bb::Ref<Unit>& ref : registry->units)
            if (const Unit* u = ref.Get(); u && !u->isDeath && u->TeamID() == team) ++figures;
    int listed = 0;
    if (colliders)
        for (const bb::Ref<bb::Collider2D>& c : *colliders) listed += c ? 1 : 0;
    return {{"figures", figures}, {"colliders", listed}};
}
}  // namespace

nlohmann::json QueryBattle() {
    ScreenBattleMode* screen = ScreenBattleMode::_Instance();
    GUIManager* gui = GUIManager::Instance();
    // The nullptr becomes a JSON null, which a script can tell apart from a battle with empty
    // sides.
    if (!screen || !gui || !gui->IsBattleMode()) return nullptr;
    TouchBattleMode* touch = TouchBattleMode::_Instance();
    bb::Camera* camera = touch ? touch->Camera() : bb::Camera::main();
    return {{"isBattle", screen->IsBattle},
            {"startShown", Shown(screen->StartBattleBnt)},
            {"newShown", Shown(screen->NewBattleBnt)},
            {"isZoom", screen->isZoom},
            {"cameraSize", camera ? nlohmann::json(camera->orthographicSize) : nlohmann::json(nullptr)},
            {"team1", Side(TouchBattleMode::kLeftTeam, touch ? &touch->Team1 : nullptr)},
            {"team3", Side(TouchBattleMode::kRightTeam, touch ? &touch->Team3 : nullptr)}};
}

void RegisterBattleModeDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("battle", [](bb::GameHost&) { return QueryBattle(); });
}

}  // namespace game
