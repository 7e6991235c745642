#pragma once
// Controller component of a full-screen interface (one per mode). GUIManager::SetScreen switches
// between them; subclasses override the hooks they need.
#include "engine/core/Reflection.h"

namespace game {

class ScreenBase : public bb::Component {
    BB_COMPONENT(ScreenBase)
public:
    static void Reflect(bb::TypeBuilder<ScreenBase>& t);

    // The screen became the shown one (also when it was shown already).
    virtual void OnActive() {}
    // Another screen replaces this one; it is deactivated right after.
    virtual void OnDeactive() {}
    // The back action reached the screen; true when it handled it.
    virtual bool OnBackBtnClick() { return false; }
    virtual void OnUpdateValid() {}

    // Button targets shared by the screens: back to the menu (through the loading screen), pause.
    void BackToMenu();
    void OpenPause();
};

}  // namespace game
