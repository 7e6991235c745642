/*
 * Decides what an activated loading screen does: the first time in a run it creates the loading
 * popup, later it calls the installed menu opener. A static flag remembers which, until ResetRun
 * clears it. SetMainMenuOpener has to run before OpenMainMenu, which otherwise logs a warning in
 * place of the menu.
 */
#include "game/screens/ScreenLoading.h"

#include "engine/core/Log.h"
#include "game/save/PlayerNotice.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupLoading.h"

namespace game {

namespace {
std::function<void()>& MenuOpener() {
    static std::function<void()> opener;
    return opener;
}
bool& LoadingDone() {
    static bool shown = false;
    return shown;
}
}  // namespace

void ScreenLoading::Reflect(bb::TypeBuilder<ScreenLoading>& t) {
    t.Base<ScreenBase>();
}

void ScreenLoading::OnActive() {
    GUIManager::targetFrameRate = 60;
    if (!LoadingDone()) {
        LoadingDone() = true;
        PopupLoading::Create();
    } else {
        OpenMainMenu();
    }
}

void ScreenLoading::SetMainMenuOpener(std::function<void()> opener) {
    MenuOpener() = std::move(opener);
}

void ScreenLoading::OpenMainMenu() {
    if (MenuOpener())
        MenuOpener()();
    else
        bb::LogWarning("the main menu is not installed");
    PlayerNotice::StartUpDone();  // after the menu, which closes every popup it finds
}

void ScreenLoading::ResetRun() {
    LoadingDone() = false;
    PlayerNotice::Reset();
}

bool ScreenLoading::LoadingShown() {
    // True from the moment the loading popup is requested, not from when it finishes.
    return LoadingDone();
}

}  // namespace game
