/*
 * Adds a script step that saves the game through the GameManager and turns each obstacle into a
 * StepError.
 */
#include "game/save/SaveDriver.h"

#include "game/save/GameManager.h"
#include "engine/driver/ScriptDriver.h"

namespace game {

void RegisterSaveDriver(bb::ScriptDriver& driver) {
    driver.AddStep("save", [](bb::ScriptDriver&, const bb::Json& args, const bb::Json&) {
        if (args != true) throw bb::StepError("expected true, got " + bb::ScriptDriver::Shown(args));
        GameManager* game = GameManager::Instance();
        if (!game) throw bb::StepError("there is no game to save: the scene has no GameManager");
        game->SaveGame();
        // The step's result rests on SaveNow alone; the reporter's last error supplies the reason.
        if (!game->SaveNow())
            throw bb::StepError("the game could not be saved: " + game->saveReporter().lastError(), 1);
    });
}

}  // namespace game
