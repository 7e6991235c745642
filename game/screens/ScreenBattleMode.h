#pragma once
// The screen of battle mode ("BattleMode"): the sandbox screen with a catalogue of fighters and
// their weapons only, its own zoom, and the start / new-battle buttons. Figures placed right of the
// centre line form one team and those left of it the other; the start button sets them all
// fighting, the new-battle button clears the arena. Battle mode is on while this screen is shown.
#include "game/screens/ScreenMain.h"

namespace game {

class ScreenBattleMode : public ScreenMain {
    BB_COMPONENT(ScreenBattleMode)
public:
    static constexpr const char* kBattleIconTemplate = "TapBattleMode";
    static constexpr float kZoomIn = 5, kZoomOut = 8;
    static constexpr const char* kMenuPopup = "PopupMenu";

    static ScreenBattleMode* _Instance();
    static void Reflect(bb::TypeBuilder<ScreenBattleMode>& t);

    // ---- Scene content ----
    bb::Ref<bb::GameObject> StartBattleBnt;  // shown while placing
    bb::Ref<bb::GameObject> NewBattleBnt;    // shown while fighting

    // ---- State ----
    bool IsBattle = false;  // the fight has started

    // The catalogue tabs' categories in battle mode (the UNIT tab adds mods and customized figures).
    static std::vector<TypeMod> BattleGridsOf(TabType tab);

    void InitAllGroup() override;
    void FirstCreateListUnit() override;
    void OpenList(const std::string& tabType) override;
    void SelecetedUtility(const std::string& tab) override;
    void ZoomCamBattle() override;
    void OpenTutorialBegin() override {}
    void ClearSelection() override;
    // Clearing everything (the desktop's clear key) is a new battle here.
    void ClearAllObj() override { NewBattle(); }

    // The start button: every figure picks up a weapon and fights; the buttons swap.
    void SetBattle();
    // The new-battle button: the arena is cleared and placing begins again.
    void NewBattle();

    void Awake() override;
    void OnDestroy() override;

protected:
    // Icons are built as in the sandbox, from the battle icon template.
    const char* IconTemplate() const override { return kBattleIconTemplate; }

private:
    void ShowButtons();
};

}  // namespace game
