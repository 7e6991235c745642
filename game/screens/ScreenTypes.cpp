/*
 * Makes the screen, popup and catalogue components known to the engine's type registry in one
 * call, and gives PlayerNotice its way of showing text. The function itself builds no screen or
 * popup: it registers classes and hands over a callback, and a message is created when that
 * callback runs. A component class added to this group needs its own Register line here.
 */
#include "game/screens/ScreenTypes.h"

#include "game/save/PlayerNotice.h"
#include "game/screens/DataTap.h"
#include "game/screens/DataTapBattleMode.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ItemDaily.h"
#include "game/screens/PopupBase.h"
#include "game/screens/PopupDaily.h"
#include "game/screens/PopupInformation.h"
#include "game/screens/PopupLoading.h"
#include "game/screens/PopupManager.h"
#include "game/screens/PopupMessage.h"
#include "game/screens/PopupPause.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenBattleMode.h"
#include "game/screens/ScreenLoading.h"
#include "game/screens/ScreenMain.h"
#include "game/screens/TabList.h"

namespace game {
void RegisterScreenTypes() {
    bb::TypeRegistry::Register<GUIManager>();
    bb::TypeRegistry::Register<ScreenBase>();
    bb::TypeRegistry::Register<ScreenLoading>();
    bb::TypeRegistry::Register<PopupBase>();
    bb::TypeRegistry::Register<PopupManager>();
    bb::TypeRegistry::Register<PopupLoading>();
    bb::TypeRegistry::Register<PopupMessage>();
    bb::TypeRegistry::Register<PopupPause>();
    bb::TypeRegistry::Register<PopupInformation>();
    // The save's notices to the player appear as messages.
    PlayerNotice::SetShower([](const std::string& text, bb::Color color, float seconds) {
        // Captures nothing, so the callback stays valid after this function has returned. Text,
        // colour and duration pass through unchanged.
        PopupMessage::Create(text, color, seconds);
    });
    bb::TypeRegistry::Register<ScreenMain>();
    bb::TypeRegistry::Register<DataTap>();
    bb::TypeRegistry::Register<TabList>();
    bb::TypeRegistry::Register<PopupDaily>();
    bb::TypeRegistry::Register<ItemDaily>();
    bb::TypeRegistry::Register<ScreenBattleMode>();
    bb::TypeRegistry::Register<DataTapBattleMode>();
}
}  // namespace game
