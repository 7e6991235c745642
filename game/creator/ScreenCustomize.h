#pragma once
// The customize screen ("Customizes", over the scene "CustomizesScene"): the player's customized
// figures in a list, a preview figure wearing the current one's parts, the parts of one area
// ("HEAD", "HAND", "LEG") to buy, the two upgrades with their prices and levels, the name field and
// the icon. Every purchase is paid in Flopsy Coins; every change of a record is saved at once.
//
// Two choices of ours: an upgrade whose next level has no price in the table is at its end (the
// button shows "MAX" and refuses); and a first visit that cannot pay for the first figure shows
// the coins message and an empty editor with the new-figure button and its price, nothing else.
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/config/ConfigRecords.h"
#include "game/save/UnitCustomizeSave.h"
#include "game/screens/ScreenBase.h"

namespace game {

class UnitCustomizeUI;
class ItemBodyPartUI;
struct UnitCustomizeSave;

class ScreenCustomize : public ScreenBase {
    BB_COMPONENT(ScreenCustomize)
public:
    static constexpr const char* kNotEnoughCoins = "Your Flopsy Coins are not enough";
    static constexpr float kMessageSeconds = 2.5f;
    static constexpr float kFrameRate = 60;
    static constexpr const char* kImport = "Import";
    static constexpr const char* kMaxText = "MAX";

    static ScreenCustomize* Instance();
    static void Reflect(bb::TypeBuilder<ScreenCustomize>& t);

    // ---- Screen content ----
    bb::Ref<bb::Text> TextCoin;
    bb::Ref<bb::Text> TextCostNewUnit;
    bb::Ref<bb::Text> TextCostDmg;
    bb::Ref<bb::Text> TextCostHp;
    bb::Ref<bb::Text> TextLevelDmg;
    bb::Ref<bb::Text> TextLevelHp;
    bb::Ref<bb::GameObject> UpgradeDmgButton;
    bb::Ref<bb::GameObject> UpgradeHpButton;
    bb::Ref<bb::UiImage> IconUnit;
    bb::Ref<bb::InputField> NameField;
    bb::Ref<bb::Transform> ListUnitContainer;
    bb::Ref<bb::Transform> ListItemContainer;
    bb::Ref<bb::GameObject> Editor;                // everything that edits the current figure
    bb::Ref<bb::GameObject> EmptyHint;             // shown while the player owns no figure
    std::vector<bb::Ref<bb::UiImage>> TabButtons;  // "HEAD", "HAND", "LEG", in that order
    bb::Color TabOnColor{1, 0.82f, 0.1f, 1};
    bb::Color TabOffColor{1, 1, 1, 1};
    const bb::Template* UnitRowTemplate = nullptr;
    const bb::Template* ItemRowTemplate = nullptr;

    // ---- State ----
    std::string CurrentUnitKey;
    std::string CurrentNameTab;
    std::vector<bb::Ref<UnitCustomizeUI>> unitRows;
    std::vector<bb::Ref<ItemBodyPartUI>> itemRows;

    // Opens the screen on the loaded scene: rows, coins, the first figure (or a new one).
    void Init();
    void NewUnit();
    void CreateNewUnit();
    void ChangeCurrentUnit(const std::string& key);
    void ShowListCustomize(const std::vector<const UnitCustomizeSave*>& list);
    void ShowListItemBodyPart(const std::string& type);
    void BuyItem(const std::string& ItemName);
    void SetHead(const std::string& ItemName);
    void SetHand(const std::string& ItemName);
    void SetLeg(const std::string& ItemName);
    void UpgradeDmg();
    void UpgradeHp();
    void UpdateUIDmg();
    void UpdateUIHp();
    void UpdateIconUnit();
    // Changes the icon: the next of the default picture and the worn parts' pictures.
    void OnChangeIconUnit();
    void UpdateNameUnit(std::string _nameUnit);
    void UpdateUICurrencyNewUnit();
    // Pays (a negative amount) and lets the coin text count to the new balance.
    void UpdateCurrency(int cost);
    void Back();
    // An item row was tapped.
    void OnItemClick(const ItemCustomize& item);

    // True when the balance covers the price; otherwise the coins message shows.
    bool CanPay(int price);
    UnitCustomizeSave* CurrentUnit();

    void Awake() override;
    void OnDestroy() override;
    void OnActive() override;
    bool OnBackBtnClick() override;

private:
    void RebuildUnitRows();
    void RefreshCurrentRow();
    void RefreshWornMarks();
    void ShowEditor(bool shown);
    void UpdateUpgrade(const std::vector<int>& prices, int level, bb::Text* price, bb::Text* levelText,
                       bb::GameObject* button);
    void Upgrade(const std::vector<int>& prices, int UnitCustomizeSave::*level);
    int iconChoice_ = 0;
};

}  // namespace game
