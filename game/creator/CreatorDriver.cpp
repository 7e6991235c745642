#include "game/creator/CreatorDriver.h"

#include "engine/driver/ScriptDriver.h"
#include "game/creator/PopupPickPicture.h"
#include "game/resources/PhotoManager.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"

namespace game {

void RegisterCreatorDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("mods", [](bb::GameHost&) -> bb::Json {
        GameManager* game = GameManager::Instance();
        if (!game) return nullptr;
        return game->gamerData().ToJson()["AllMods"];
    });
    driver.AddStep("pick", [](bb::ScriptDriver& d, const bb::Json& args, const bb::Json&) {
        if (!args.is_string() || args.get<std::string>().empty())
            throw bb::StepError("expected the picture file's path, got " + bb::ScriptDriver::Shown(args));
        // The file browser open on shared files or folders takes the path as a tap (or SAVE HERE).
        if (PopupPickPicture* browser = PopupPickPicture::instance.Get();
            browser && browser->IsShown() && browser->browsing() != PopupPickPicture::BrowseFor::Picture) {
            browser->Choose(std::filesystem::path(args.get<std::string>()));
            d.RunFrames(1);
            return;
        }
        GUIManager* gui = GUIManager::Instance();
        PhotoManager* photo = gui ? gui->photoManager() : nullptr;
        if (!photo || !photo->IsPicking())
            throw bb::StepError(
                "nothing is being picked: press a picture, icon, import or export button first");
        // A file the game refuses is the player's problem, shown in the game, not the script's.
        photo->AnswerPick(std::filesystem::path(args.get<std::string>()));
        d.RunFrames(1);
    });
}

}  // namespace game
