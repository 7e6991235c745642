/*
 * Gives screens two actions that reflection exposes by name: returning to loading through the GUI
 * manager, skipped when there is no manager, and opening the pause popup.
 */
#include "game/shell/ScreenBase.h"

#include "game/shell/GUIManager.h"
#include "game/shell/PopupPause.h"

namespace game {

void ScreenBase::Reflect(bb::TypeBuilder<ScreenBase>& t) {
    t.Base<bb::Component>()
        .Method("BackToMenu", &ScreenBase::BackToMenu)
        .Method("OpenPause", &ScreenBase::OpenPause);
}

void ScreenBase::BackToMenu() {
    if (GUIManager* gui = GUIManager::Instance()) gui->GoToLoading();
}

void ScreenBase::OpenPause() {
    PopupPause::Create();
}

}  // namespace game
