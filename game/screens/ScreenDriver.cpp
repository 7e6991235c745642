/*
 * Answers the driver's screen query with a JSON object read fresh from GUIManager and PopupManager
 * on each call; nothing is cached between queries.
 */
#include "game/screens/ScreenDriver.h"

#include "engine/driver/ScriptDriver.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupBase.h"
#include "game/screens/PopupManager.h"

namespace game {

namespace {
nlohmann::json NameOrNull(const std::string& name) {
    return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
}
}  // namespace

nlohmann::json QueryScreen() {
    // Created as an array explicitly: a default json value is null, so with no popups open the
    // script would read null instead of an empty list.
    nlohmann::json popups = nlohmann::json::array();
    if (PopupManager* manager = PopupManager::Existing())
        for (const auto& p : manager->ActivePopups())
            if (PopupBase* popup = p.Get(); popup && popup->IsShown())
                popups.push_back(popup->GetType().name);
    GUIManager* gui = GUIManager::Instance();
    return {{"current", gui ? NameOrNull(gui->CurrentScreen()) : nullptr},
            {"last", gui ? NameOrNull(gui->LastScreen()) : nullptr},
            {"popups", popups}};
}

void RegisterScreenDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("screen", [](bb::GameHost&) { return QueryScreen(); });
}

}  // namespace game
