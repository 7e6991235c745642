#pragma once
// The game's hub, shown over the loading screen: the sandbox maps, the creator, the customize
// screen, car mode, battle mode and the shop. At most one exists; entering a map, the creator or
// the customize screen closes it, battle mode leaves that to its own screen.
#include <string>

#include "game/screens/PopupBase.h"

namespace game {

class PopupMenu : public PopupBase {
    BB_COMPONENT(PopupMenu)
public:
    static constexpr const char* kPopupName = "PopupMenu";
    static constexpr const char* kClickSound = "SFX_ButtonClicked";
    static inline bb::Ref<PopupMenu> instance;

    static void Reflect(bb::TypeBuilder<PopupMenu>& t);
    // Replaces an open menu: closes every popup, shows a fresh menu and the menu background.
    static PopupMenu* Create();

    void Init();
    void SelectedMap(const std::string& CodeName);
    void OpenCreator();
    void OpenCustomizes();
    void GoToCarMode();
    void GoBattleMode();
    void OnCloseBtnClick() override;
    void ShowShopMods();
};

// The interface click of every menu button.
void PlayClickSound();

}  // namespace game
