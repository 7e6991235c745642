/*
 * Runs the screen where the player buys figures, dresses them in parts, upgrades them, renames
 * them and picks their icons, all paid from one coin balance. Init rebuilds the lists and opens
 * the first stored figure, or tries to buy one when none exist. CurrentUnitKey ties the rest
 * together: handlers look the record up through CurrentUnit, change it in the game manager's data,
 * save the game, then refresh the preview, the rows or the labels. Purchases ask CanPay before
 * UpdateCurrency takes the coins.
 */
#include "game/creator/ScreenCustomize.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "game/config/CatalogueNames.h"
#include "game/config/ConfigManager.h"
#include "game/creator/CustomizeDress.h"
#include "game/creator/CustomizeRows.h"
#include "game/creator/CustomizesManager.h"
#include "game/pools/PoolExtension.h"
#include "game/resources/PhotoManager.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupMessage.h"
#include "game/util/DateTimeText.h"
#include "game/util/Guid.h"

namespace game {

namespace {

// One shared reference, set by Awake and OnActive and cleared by OnDestroy. Being a function-local
// static, it is created on first use.
bb::Ref<ScreenCustomize>& TheInstance() {
    static bb::Ref<ScreenCustomize> instance;
    return instance;
}

// The order matters: ShowListItemBodyPart pairs entry i with TabButtons[i], so the buttons must be
// bound as head, hand, leg.
constexpr std::string_view kAreas[] = {kAreaHead, kAreaHand, kAreaLeg};

const CustomizeConfigs& Table() {
    return ConfigManager::Instance().CustomizesConfig();
}

// A copy of the sprite's region scaled (nearest texel) so that its longer side is at most the
// stored picture side.
std::shared_ptr<bb::Texture> IconPictureOf(const bb::Sprite& sprite) {
    // A sprite without a texture gives null, which OnChangeIconUnit takes as "keep the old icon".
    const std::shared_ptr<bb::Texture>& source = sprite.texture();
    if (!source) return nullptr;
    const bb::Rect r = sprite.rect();
    const int w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
    // Capped at 1, so small regions are copied at their own size and never enlarged. If the side
    // limit were 256, a 512 by 128 region would get scale 0.5 and come out as 256 by 64.
    const float scale =
        std::min(1.0f, static_cast<float>(PhotoManager::kPictureSide) / static_cast<float>(std::max(w, h)));
    // At least one pixel each way: a very thin region could otherwise round down to a height or
    // width of zero.
    const int ow = std::max(1, static_cast<int>(w * scale)), oh = std::max(1, static_cast<int>(h * scale));
    bb::Image out(ow, oh);
    const bb::Image& in = source->image();
    // Sprite rects count rows from the bottom; images store the top row first.
    const int top = in.height - static_cast<int>(r.y) - h;
    // In an image 100 rows high, a region at y 10 that is 30 high gives top 60, so rows 60 to 89
    // of the stored image are read.
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Dividing by the scale maps an output pixel back to its source: at scale 0.5, x 3
            // reads column 6 of the region. The clamp to w - 1 keeps float rounding from stepping
            // into a neighbouring sprite of the same texture.
            const int sx = static_cast<int>(r.x) + std::min(w - 1, static_cast<int>(x / scale));
            const int sy = top + std::min(h - 1, static_cast<int>(y / scale));
            // A region that reaches past the image leaves those output pixels as the new image had
            // them, instead of reading out of bounds.
            if (sx >= 0 && sy >= 0 && sx < in.width && sy < in.height)
                out.SetPixel(x, y, in.GetPixel(sx, sy));
        }
    return bb::Texture::FromImage(std::move(out));
}

// Tweens are killed by their target, here the text's address. Without this a running count would
// go on overwriting whatever is written to the text next.
void StopCounting(bb::Text& text) {
    if (bb::Engine* engine = bb::Engine::Current()) engine->tweens().Kill(&text);
}

}  // namespace

// Null before the first Awake and after the registered screen is destroyed, so callers must check.
ScreenCustomize* ScreenCustomize::Instance() {
    return TheInstance().Get();
}

// The quoted names are independent of the C++ identifiers: renaming a member does not change the
// name it is registered under unless the string is edited too.
void ScreenCustomize::Reflect(bb::TypeBuilder<ScreenCustomize>& t) {
    t.Base<ScreenBase>()
        .Field("TextCoin", &ScreenCustomize::TextCoin)
        .Field("TextCostNewUnit", &ScreenCustomize::TextCostNewUnit)
        .Field("TextCostDmg", &ScreenCustomize::TextCostDmg)
        .Field("TextCostHp", &ScreenCustomize::TextCostHp)
        .Field("TextLevelDmg", &ScreenCustomize::TextLevelDmg)
        .Field("TextLevelHp", &ScreenCustomize::TextLevelHp)
        .Field("UpgradeDmgButton", &ScreenCustomize::UpgradeDmgButton)
        .Field("UpgradeHpButton", &ScreenCustomize::UpgradeHpButton)
        .Field("IconUnit", &ScreenCustomize::IconUnit)
        .Field("NameField", &ScreenCustomize::NameField)
        .Field("ListUnitContainer", &ScreenCustomize::ListUnitContainer)
        .Field("ListItemContainer", &ScreenCustomize::ListItemContainer)
        .Field("Editor", &ScreenCustomize::Editor)
        .Field("EmptyHint", &ScreenCustomize::EmptyHint)
        .Field("TabButtons", &ScreenCustomize::TabButtons)
        .Field("TabOnColor", &ScreenCustomize::TabOnColor)
        .Field("TabOffColor", &ScreenCustomize::TabOffColor)
        .Field("UnitRowTemplate", &ScreenCustomize::UnitRowTemplate)
        .Field("ItemRowTemplate", &ScreenCustomize::ItemRowTemplate)
        .Method("CreateNewUnit", &ScreenCustomize::CreateNewUnit)
        .Method("ShowListItemBodyPart", &ScreenCustomize::ShowListItemBodyPart)
        .Method("UpgradeDmg", &ScreenCustomize::UpgradeDmg)
        .Method("UpgradeHp", &ScreenCustomize::UpgradeHp)
        .Method("OnChangeIconUnit", &ScreenCustomize::OnChangeIconUnit)
        .Method("UpdateNameUnit", &ScreenCustomize::UpdateNameUnit)
        .Method("Back", &ScreenCustomize::Back);
}

// ---- Lifecycle ----

void ScreenCustomize::Awake() {
    TheInstance() = this;
    // The time scale is global, so a paused or slowed value left by an earlier screen would
    // otherwise carry over.
    bb::Time::SetTimeScale(1);
}

void ScreenCustomize::OnDestroy() {
    // Clears the reference only while it still points here, so a late destroy cannot drop a newer
    // screen that has already registered itself.
    if (TheInstance() == this) TheInstance().Reset();
}

void ScreenCustomize::OnActive() {
    TheInstance() = this;
    GUIManager::targetFrameRate = static_cast<int>(kFrameRate);
    // The scene is loaded at the end of this frame: its preview figure opens the screen then.
}

bool ScreenCustomize::OnBackBtnClick() {
    Back();
    return true;
}

// Can be run again on an open screen: the key is cleared first, so the rebuilt rows start with
// none selected until a figure is opened.
void ScreenCustomize::Init() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CurrentUnitKey.clear();
    RebuildUnitRows();
    // The balance is written at once, without counting up, so a count in progress has to be
    // stopped first.
    if (bb::Text* coins = TextCoin.Get()) {
        StopCounting(*coins);
        coins->SetText(std::to_string(gm->GetCurrency()));
    }
    UpdateUICurrencyNewUnit();
    if (gm->gamerData().AllCustomizes.empty()) {
        // The editor is hidden before the purchase is tried. If NewUnit succeeds,
        // ChangeCurrentUnit shows it again; if the coins do not suffice, the empty hint stays.
        ShowEditor(false);
        NewUnit();
    } else {
        ChangeCurrentUnit(gm->gamerData().AllCustomizes.begin()->first);
    }
    // Comes last because the worn marks on the new item rows are taken from the current figure. It
    // also sets CurrentNameTab, which BuyItem relies on.
    ShowListItemBodyPart(std::string(kAreaHand));
}

// ---- Figures ----

void ScreenCustomize::NewUnit() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The price depends on how many figures exist already: with two owned, entry 2 is looked up. A
    // count without an entry costs nothing.
    const int price =
        Table().CoinOpenSlot(static_cast<int>(gm->gamerData().AllCustomizes.size())).value_or(0);
    if (!CanPay(price)) return;
    UpdateCurrency(-price);

    UnitCustomizeSave save;
    // CodeName doubles as the map key and as the suffix of the icon's texture name, so it must be
    // unique and must stay equal to the key. Row selection and RefreshCurrentRow compare the two.
    save.CodeName = "UnitCustomize" + NewGuid() + UtcNowText();
    save.VisualName = "NameUnit";
    if (const TextureSave* icon =
            ConfigManager::Instance().TextureConfigs().Find(std::string(catalogue::kIconCustomizesDefault)))
        save.IconRes = *icon;
    // Copied before the record is moved into the map; save.CodeName must not be relied on after
    // that.
    const std::string key = save.CodeName;
    gm->gamerData().AllCustomizes.insert_or_assign(key, std::move(save));
    gm->SaveGame();

    // These three follow the insertion: the rows and the next price are computed from the stored
    // figures, and ChangeCurrentUnit then marks the new figure among the rebuilt rows.
    RebuildUnitRows();
    UpdateUICurrencyNewUnit();
    ChangeCurrentUnit(key);
}

// If the purchase is refused, CurrentUnitKey is unchanged and the rebuilt list still marks the
// same figure.
void ScreenCustomize::CreateNewUnit() {
    NewUnit();
    RebuildUnitRows();
    RefreshCurrentRow();
}

// An unknown key leaves the current figure open and untouched.
void ScreenCustomize::ChangeCurrentUnit(const std::string& key) {
    GameManager* gm = GameManager::Instance();
    const UnitCustomizeSave* save = gm ? gm->gamerData().AllCustomizes.Find(key) : nullptr;
    if (!save) return;
    // Set before the refreshes below, since they find their record through CurrentUnit.
    CurrentUnitKey = key;
    // The icon cycle restarts at the default, so the first press on this figure offers its first
    // worn part.
    iconChoice_ = 0;
    ShowEditor(true);
    UpdateUIDmg();
    UpdateUIHp();
    UpdateIconUnit();
    // Filling the field must not count as an edit by the player, hence the call without
    // notification.
    if (bb::InputField* field = NameField.Get()) field->SetTextWithoutNotify(save->VisualName);
    for (const bb::Ref<UnitCustomizeUI>& row : unitRows)
        if (UnitCustomizeUI* r = row.Get()) r->SetSelected(r->Key == key);
    if (CustomizesManager* preview = CustomizesManager::Instance()) preview->Init(*save);
    RefreshWornMarks();
}

void ScreenCustomize::ShowListCustomize(const std::vector<const UnitCustomizeSave*>& list) {
    for (const bb::Ref<UnitCustomizeUI>& row : unitRows)
        if (UnitCustomizeUI* r = row.Get()) {
            // Detached before despawning, so the container no longer holds the old row whatever
            // Despawn does with the object.
            r->transform().SetParent(nullptr);
            Despawn(r->gameObject());
        }
    unitRows.clear();
    bb::Transform* parent = ListUnitContainer.Get();
    // The old rows are gone by now, so a missing container or template leaves an empty list.
    if (!parent || !UnitRowTemplate) return;
    for (const UnitCustomizeSave* save : list) {
        bb::GameObject* go = UISpawn(UnitRowTemplate, bb::Vec2{0, 0}, parent);
        UnitCustomizeUI* row = go ? go->GetComponent<UnitCustomizeUI>() : nullptr;
        if (!row) continue;
        go->name = "Unit" + std::to_string(unitRows.size());  // the driver presses rows by position
        row->Init(*save);
        row->SetSelected(save->CodeName == CurrentUnitKey);
        unitRows.emplace_back(row);
    }
}

void ScreenCustomize::RebuildUnitRows() {
    GameManager* gm = GameManager::Instance();
    // Points straight into the stored records, so the list is only good for this call; adding a
    // figure requires building it anew.
    std::vector<const UnitCustomizeSave*> list;
    if (gm)
        for (const auto& [key, save] : gm->gamerData().AllCustomizes) list.push_back(&save);
    ShowListCustomize(list);
}

// Updates a single row in place after a name or icon change, which spares rebuilding the whole
// list.
void ScreenCustomize::RefreshCurrentRow() {
    const UnitCustomizeSave* save = CurrentUnit();
    if (!save) return;
    for (const bb::Ref<UnitCustomizeUI>& row : unitRows)
        if (UnitCustomizeUI* r = row.Get(); r && r->Key == save->CodeName) {
            r->Init(*save);
            r->SetSelected(true);
        }
}

// Looks the record up on each call, so no pointer is kept while figures are added. A non-null
// result also proves that the game manager exists, which is why callers then use
// GameManager::Instance() without a check.
UnitCustomizeSave* ScreenCustomize::CurrentUnit() {
    GameManager* gm = GameManager::Instance();
    return gm && !CurrentUnitKey.empty() ? gm->gamerData().AllCustomizes.Find(CurrentUnitKey) : nullptr;
}

// The editor and the empty hint are shown in turn, never together. Hiding the editor also
// undresses the preview, which would otherwise keep showing the last figure's parts.
void ScreenCustomize::ShowEditor(bool shown) {
    if (bb::GameObject* editor = Editor.Get()) editor->SetActive(shown);
    if (bb::GameObject* hint = EmptyHint.Get()) hint->SetActive(!shown);
    if (!shown)
        if (CustomizesManager* preview = CustomizesManager::Instance()) preview->Undress();
}

// ---- Parts ----

void ScreenCustomize::ShowListItemBodyPart(const std::string& type) {
    // The type must match a key of the item table. For an unknown one the old rows are still
    // removed, no tab is lit and the list stays empty.
    for (const bb::Ref<ItemBodyPartUI>& row : itemRows)
        if (ItemBodyPartUI* r = row.Get()) {
            r->transform().SetParent(nullptr);
            Despawn(r->gameObject());
        }
    itemRows.clear();
    CurrentNameTab = type;
    // Bounded by both lengths, so fewer buttons than areas, or more, do no harm.
    for (size_t i = 0; i < TabButtons.size() && i < std::size(kAreas); ++i)
        if (bb::UiImage* tab = TabButtons[i].Get()) tab->color = kAreas[i] == type ? TabOnColor : TabOffColor;
    bb::Transform* parent = ListItemContainer.Get();
    const auto* items = Table().ItemCustomizeConfigs.Find(type);
    if (!parent || !ItemRowTemplate || !items) return;
    for (const ItemCustomize& item : *items) {
        bb::GameObject* go = UISpawn(ItemRowTemplate, bb::Vec2{0, 0}, parent);
        ItemBodyPartUI* row = go ? go->GetComponent<ItemBodyPartUI>() : nullptr;
        if (!row) continue;
        go->name = "Item" + item.CodeName;
        row->Init(item);
        itemRows.emplace_back(row);
    }
    RefreshWornMarks();
}

// Checking the right hand and right leg is enough because SetHand and SetLeg store the same item
// on both sides. With no current figure every mark is cleared.
void ScreenCustomize::RefreshWornMarks() {
    const UnitCustomizeSave* save = CurrentUnit();
    for (const bb::Ref<ItemBodyPartUI>& row : itemRows) {
        ItemBodyPartUI* r = row.Get();
        if (!r || !r->Item) continue;
        const std::string& name = r->Item->CodeName;
        r->SetWorn(save &&
                   (name == save->CodeNameHead || name == save->CodeNameRHand || name == save->CodeNameRLeg));
    }
}

void ScreenCustomize::OnItemClick(const ItemCustomize& item) {
    if (!CurrentUnit()) return;  // nothing to dress before the first figure is opened
    if (!CanPay(item.Cost)) return;
    if (item.CodeName == kImport) return;
    // UpdateCurrency adds its argument, so an item costing 50 passes -50.
    UpdateCurrency(-item.Cost);
    BuyItem(item.CodeName);
}

// The slot is chosen by the open tab, not by the item; this works because the rows on show all
// come from that tab's list.
void ScreenCustomize::BuyItem(const std::string& ItemName) {
    if (CurrentNameTab == kAreaHead)
        SetHead(ItemName);
    else if (CurrentNameTab == kAreaHand)
        SetHand(ItemName);
    else if (CurrentNameTab == kAreaLeg)
        SetLeg(ItemName);
    RefreshWornMarks();
}

void ScreenCustomize::SetHead(const std::string& ItemName) {
    UnitCustomizeSave* save = CurrentUnit();
    if (!save) return;
    save->CodeNameHead = ItemName;
    GameManager::Instance()->SaveGame();
    if (CustomizesManager* preview = CustomizesManager::Instance()) preview->SetHead(*save);
}

// One item fills both hands in the record, while the preview is dressed one side at a time.
void ScreenCustomize::SetHand(const std::string& ItemName) {
    UnitCustomizeSave* save = CurrentUnit();
    if (!save) return;
    save->CodeNameRHand = ItemName;
    save->CodeNameLHand = ItemName;
    GameManager::Instance()->SaveGame();
    if (CustomizesManager* preview = CustomizesManager::Instance()) {
        preview->SetRHand(*save);
        preview->SetLHand(*save);
    }
}

void ScreenCustomize::SetLeg(const std::string& ItemName) {
    UnitCustomizeSave* save = CurrentUnit();
    if (!save) return;
    save->CodeNameRLeg = ItemName;
    save->CodeNameLLeg = ItemName;
    GameManager::Instance()->SaveGame();
    if (CustomizesManager* preview = CustomizesManager::Instance()) {
        preview->SetRLeg(*save);
        preview->SetLLeg(*save);
    }
}

// ---- Upgrades ----

void ScreenCustomize::UpdateUpgrade(const std::vector<int>& prices, int level, bb::Text* price,
                                    bb::Text* levelText, bb::GameObject* button) {
    // The level after the last listed price does not exist: the upgrade is at its end.
    const bool atEnd = level + 1 >= static_cast<int>(prices.size()) || level + 1 < 0;
    // prices[n] is the cost of reaching level n. With prices 0, 100, 250, level 1 shows 250; at
    // level 2 there is no entry 3, so the end text is shown and the button is disabled.
    if (price) price->SetText(atEnd ? kMaxText : std::to_string(prices[level + 1]));
    if (levelText) levelText->SetText("Lv." + std::to_string(level));
    if (bb::Selectable* control = button ? button->GetComponent<bb::Selectable>() : nullptr)
        control->interactable = !atEnd;
}

void ScreenCustomize::UpdateUIDmg() {
    const UnitCustomizeSave* save = CurrentUnit();
    if (!save) return;
    UpdateUpgrade(Table().CoinDmgConfigs, save->LevelDmg, TextCostDmg.Get(), TextLevelDmg.Get(),
                  UpgradeDmgButton.Get());
}

void ScreenCustomize::UpdateUIHp() {
    const UnitCustomizeSave* save = CurrentUnit();
    if (!save) return;
    UpdateUpgrade(Table().CoinHpConfigs, save->LevelHp, TextCostHp.Get(), TextLevelHp.Get(),
                  UpgradeHpButton.Get());
}

// The member pointer selects which level to raise, so damage and health share one path. The bounds
// match those in UpdateUpgrade: with prices 0, 100, 250, a figure at level 0 pays 100 and becomes
// level 1.
void ScreenCustomize::Upgrade(const std::vector<int>& prices, int UnitCustomizeSave::*level) {
    UnitCustomizeSave* save = CurrentUnit();
    if (!save) return;
    const int next = save->*level + 1;
    if (next < 0 || next >= static_cast<int>(prices.size())) return;  // at the end of the table
    if (!CanPay(prices[next])) return;
    UpdateCurrency(-prices[next]);
    save->*level = next;
    // Both are refreshed because this method does not know which level the pointer stands for.
    UpdateUIDmg();
    UpdateUIHp();
    GameManager::Instance()->SaveGame();
}

void ScreenCustomize::UpgradeDmg() {
    Upgrade(Table().CoinDmgConfigs, &UnitCustomizeSave::LevelDmg);
}

void ScreenCustomize::UpgradeHp() {
    Upgrade(Table().CoinHpConfigs, &UnitCustomizeSave::LevelHp);
}

// ---- Name and icon ----

void ScreenCustomize::UpdateIconUnit() {
    const UnitCustomizeSave* save = CurrentUnit();
    bb::UiImage* image = IconUnit.Get();
    GUIManager* gui = GUIManager::Instance();
    if (!save || !image || !gui) return;
    // A picture is made from the record only when none is cached under this name, so a changed
    // IconRes shows up only after the cache entry is replaced, as OnChangeIconUnit does.
    if (!gui->GetTexture2D("Icon" + save->CodeName))
        gui->GetOrCreateTexture2D("Icon" + save->CodeName, &save->IconRes);
    image->sprite = gui->GetOrCreateSpriteMod("Icon" + save->CodeName);
    image->preserveAspect = true;
    // Without a sprite the image turns fully transparent instead of showing as a plain white box.
    image->color = image->sprite ? bb::Color{1, 1, 1, 1} : bb::Color{1, 1, 1, 0};
}

void ScreenCustomize::OnChangeIconUnit() {
    UnitCustomizeSave* save = CurrentUnit();
    GUIManager* gui = GUIManager::Instance();
    if (!save || !gui) return;
    // The choices: the default picture, then the pictures of the worn parts.
    std::vector<std::string> worn;
    // One side is enough here too, as both hands and both legs hold the same item.
    for (const std::string* part : {&save->CodeNameHead, &save->CodeNameRHand, &save->CodeNameRLeg})
        if (!part->empty()) worn.push_back(*part);
    // Steps through the choices and wraps: with a head and a hand worn there are three, so presses
    // give 1, 2, 0. The modulo uses the current count, which keeps the index valid after parts
    // change.
    iconChoice_ = (iconChoice_ + 1) % static_cast<int>(worn.size() + 1);
    if (iconChoice_ == 0) {
        if (const TextureSave* icon = ConfigManager::Instance().TextureConfigs().Find(
                std::string(catalogue::kIconCustomizesDefault)))
            save->IconRes = *icon;
    } else {
        std::shared_ptr<bb::Sprite> sprite =
            gui->GetResourceSprite(worn[iconChoice_ - 1], TypeResourceSprite::ICON);
        std::shared_ptr<bb::Texture> picture = sprite ? IconPictureOf(*sprite) : nullptr;
        // The record keeps its old icon, but the choice has already advanced, so the next press
        // tries the next part.
        if (!picture) return;
        save->IconRes = PhotoManager::MakeSavePhoto(*picture);
    }
    // Must precede UpdateIconUnit, which would otherwise find the old picture in the cache and
    // show it again.
    gui->AddOrChangeTexture2DModCacheAfterSave("Icon" + save->CodeName, &save->IconRes);
    GameManager::Instance()->SaveGame();
    UpdateIconUnit();
    RefreshCurrentRow();
}

void ScreenCustomize::UpdateNameUnit(std::string _nameUnit) {
    UnitCustomizeSave* save = CurrentUnit();
    if (!save) return;
    // A blank name would leave the figure nameless in the catalogue: the old name stays.
    if (_nameUnit.find_first_not_of(" \t") == std::string::npos) _nameUnit = save->VisualName;
    // The field is filled before the string is moved into the record; after the move its content
    // could not be relied on. This also puts the old name back on screen when a blank one was
    // entered.
    if (bb::InputField* field = NameField.Get()) field->SetTextWithoutNotify(_nameUnit);
    save->VisualName = std::move(_nameUnit);
    GameManager::Instance()->SaveGame();
    RefreshCurrentRow();
}

// ---- Coins ----

void ScreenCustomize::UpdateUICurrencyNewUnit() {
    GameManager* gm = GameManager::Instance();
    bb::Text* text = TextCostNewUnit.Get();
    if (!gm || !text) return;
    // Uses the same lookup as NewUnit, so the price shown is the price charged; keep the two in
    // step.
    text->SetText(std::to_string(
        Table().CoinOpenSlot(static_cast<int>(gm->gamerData().AllCustomizes.size())).value_or(0)));
}

// Only tests the balance and takes nothing. Spending the last coin is allowed: 100 coins cover a
// price of 100. A refusal shows the message itself, so callers just return.
bool ScreenCustomize::CanPay(int price) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->GetCurrency() - price >= 0) return true;
    PopupMessage::Create(kNotEnoughCoins, bb::Color{1, 0.3f, 0.25f, 1}, kMessageSeconds);
    return false;
}

// Takes a signed change, negative for a payment. The balance is read before the change so that the
// label can count from the old amount to the new one.
void ScreenCustomize::UpdateCurrency(int cost) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int before = gm->GetCurrency();
    gm->AddCurrency(cost);
    // A count still running from the last payment gives way to this one.
    if (bb::Text* coins = TextCoin.Get()) StopCounting(*coins);
    if (GUIManager* gui = GUIManager::Instance())
        gui->SetUIResource(before, gm->GetCurrency(), TextCoin.Get());
}

void ScreenCustomize::Back() {
    if (GameManager* gm = GameManager::Instance()) gm->SaveGame();
    if (GUIManager* gui = GUIManager::Instance()) gui->GoToLoading();
}

}  // namespace game
