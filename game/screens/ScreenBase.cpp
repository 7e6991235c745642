/*
 * Gives the full-screen interfaces two button targets registered by name: one leaves for the
 * loading screen, the other creates the pause popup.
 */
#include "game/screens/ScreenBase.h"

#include "game/screens/GUIManager.h"
#include "game/screens/PopupPause.h"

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
