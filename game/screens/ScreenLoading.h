#pragma once
// The loading screen. Its first activation of the run opens the loading bar; coming back to it
// from a mode opens the main menu straight away.
#include <functional>

#include "game/screens/ScreenBase.h"

namespace game {

class ScreenLoading : public ScreenBase {
    BB_COMPONENT(ScreenLoading)
public:
    static void Reflect(bb::TypeBuilder<ScreenLoading>& t);

    void OnActive() override;

    // The main menu lives with the interface code above the screens, which installs its opener here.
    static void SetMainMenuOpener(std::function<void()> opener);
    static void OpenMainMenu();
    // Back to "the loading bar has not run yet" (a fresh run, tests).
    static void ResetRun();
    static bool LoadingShown();
};

}  // namespace game
