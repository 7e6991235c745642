/*
 * Routes taps on battle icons to the battle screen, ignoring icons without an entry, and resets
 * their background to the unselected look only while that screen is current.
 */
#include "game/screens/DataTapBattleMode.h"

#include "game/screens/GUIManager.h"
#include "game/screens/ScreenBattleMode.h"

namespace game {

void DataTapBattleMode::Reflect(bb::TypeBuilder<DataTapBattleMode>& t) {
    t.Base<DataTap>().Method("OnClick", &DataTapBattleMode::OnClick);
}

void DataTapBattleMode::OnClick() {
    if (!Data) return;
    if (ScreenBattleMode* screen = ScreenBattleMode::_Instance()) screen->TapIcon(*this);
}

void DataTapBattleMode::UnSelection() {
    GUIManager* gui = GUIManager::Instance();
    if (gui && gui->IsBattleMode()) SetSelected(false);
}

}  // namespace game
