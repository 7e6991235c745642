/*
 * Registers the shell's screen and popup component types in one call. ScreenBase comes ahead of
 * ScreenLoading, and PopupBase ahead of the popup manager and the four concrete popups, so a new
 * type belongs after its base.
 */
#include "game/shell/ShellScreenTypes.h"

#include "game/shell/PopupBase.h"
#include "game/shell/PopupInformation.h"
#include "game/shell/PopupLoading.h"
#include "game/shell/PopupManager.h"
#include "game/shell/PopupMessage.h"
#include "game/shell/PopupPause.h"
#include "game/shell/ScreenBase.h"
#include "game/shell/ScreenLoading.h"

namespace game {
void RegisterShellScreenTypes() {
    bb::TypeRegistry::Register<ScreenBase>();
    bb::TypeRegistry::Register<ScreenLoading>();
    bb::TypeRegistry::Register<PopupBase>();
    bb::TypeRegistry::Register<PopupManager>();
    bb::TypeRegistry::Register<PopupLoading>();
    bb::TypeRegistry::Register<PopupMessage>();
    bb::TypeRegistry::Register<PopupPause>();
    bb::TypeRegistry::Register<PopupInformation>();
}
}  // namespace game
