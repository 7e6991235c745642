/*
 * Drives the main menu: each button plays the click sound and asks the GUI manager for the
 * matching destination. Entering a map, the creator or the customize screen then closes the menu
 * through OnCloseBtnClick, which also turns the menu background off. Create is the counterpart
 * that turns the background on.
 */
#include "game/ui/PopupMenu.h"

#include "game/audio/AudioManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupManager.h"
#include "game/ui/PopupCarMode.h"

namespace game {

void PlayClickSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(PopupMenu::kClickSound);
}

void PopupMenu::Reflect(bb::TypeBuilder<PopupMenu>& t) {
    t.Base<PopupBase>()
        .Method("SelectedMap", &PopupMenu::SelectedMap)
        .Method("OpenCreator", &PopupMenu::OpenCreator)
        .Method("OpenCustomizes", &PopupMenu::OpenCustomizes)
        .Method("GoToCarMode", &PopupMenu::GoToCarMode)
        .Method("GoBattleMode", &PopupMenu::GoBattleMode)
        .Method("OnCloseBtnClick", &PopupMenu::OnCloseBtnClick)
        .Method("ShowShopMods", &PopupMenu::ShowShopMods);
}

PopupMenu* PopupMenu::Create() {
    DestroyInstance(instance);
    // Clearing has to come before the new menu is made, or the new menu would be among the popups
    // cleared.
    PopupManager::Instance()->ClearAll();
    PopupMenu* menu = CreateSingle<PopupMenu>(instance, kPopupName, nullptr);
    // Done after the old popups are gone, because the menu's close handler switches this same
    // background off.
    if (GUIManager* gui = GUIManager::Instance()) gui->SetBgMenu(true);
    if (menu) menu->Init();
    return menu;
}

void PopupMenu::Init() {
    MakePopupToTop();
}

void PopupMenu::SelectedMap(const std::string& CodeName) {
    PlayClickSound();
    if (GUIManager* gui = GUIManager::Instance()) gui->GotoBattle(CodeName);
    OnCloseBtnClick();
}

void PopupMenu::OpenCreator() {
    PlayClickSound();
    if (GUIManager* gui = GUIManager::Instance()) gui->GoToCreator();
    OnCloseBtnClick();
}

void PopupMenu::OpenCustomizes() {
    PlayClickSound();
    if (GUIManager* gui = GUIManager::Instance()) gui->GoToCustomizes();
    OnCloseBtnClick();
}

// The menu stays open under the chooser; PopupCarMode closes it once a car is driven.
void PopupMenu::GoToCarMode() {
    PlayClickSound();
    PopupCarMode::Create();
}

void PopupMenu::GoBattleMode() {
    PlayClickSound();
    if (GUIManager* gui = GUIManager::Instance()) gui->GoToBattleMode();
}

// Plays no click itself, since the buttons that end here have already played one.
void PopupMenu::OnCloseBtnClick() {
    PopupBase::OnCloseBtnClick();
    if (GUIManager* gui = GUIManager::Instance()) gui->SetBgMenu(false);
}

void PopupMenu::ShowShopMods() {
    PlayClickSound();
}

}  // namespace game
