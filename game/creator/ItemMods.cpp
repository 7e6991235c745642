/*
 * Shows one mod in the creator's list and carries out what its buttons ask for. Init copies the
 * mod into the row, and the handlers work from that copy, telling GameManager or ScreenCreator
 * which mod is meant. Deleting takes two steps: ClickDeleted only shows the confirmation, and
 * OnDeleted does the removal.
 */
#include "game/creator/ItemMods.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/creator/ModFiles.h"
#include "game/creator/ScreenCreator.h"
#include "game/creator/SharedFiles.h"
#include "game/resources/GameResources.h"
#include "game/resources/PhotoManager.h"
#include "game/save/GameManager.h"

namespace game {

void ItemMods::Reflect(bb::TypeBuilder<ItemMods>& t) {
    t.Base<bb::Component>()
        .Field("Icon", &ItemMods::Icon)
        .Field("NameText", &ItemMods::NameText)
        .Field("EnableButton", &ItemMods::EnableButton)
        .Field("EnableLabel", &ItemMods::EnableLabel)
        .Field("ColorEnableButton", &ItemMods::ColorEnableButton)
        .Field("ColorDisableButton", &ItemMods::ColorDisableButton)
        .Field("Tooltips", &ItemMods::Tooltips)
        .Method("ClickEnable", &ItemMods::ClickEnable)
        .Method("ClickEdit", &ItemMods::ClickEdit)
        .Method("ClickDeleted", &ItemMods::ClickDeleted)
        .Method("CloseDeleteTooltip", &ItemMods::CloseDeleteTooltip)
        .Method("OnDeleted", &ItemMods::OnDeleted)
        .Method("ClickShare", &ItemMods::ClickShare);
}

void ItemMods::Init(const DataMod& mod) {
    dataMod = mod;
    if (bb::Text* name = NameText.Get()) name->SetText(mod.CodeName);
    std::shared_ptr<bb::Sprite> sprite;
    if (GameResources* resources = GameResources::Current()) {
        PictureCache& pictures = resources->pictures();
        // The saved icon is loaded only when the cache has no texture of that name. A cached
        // picture wins over IconRes, so code that changes an icon has to update the cache too, as
        // CacheModPictures does for an import.
        if (!pictures.GetTexture2D(mod.IconName()))
            pictures.AddOrChangeTexture2DModCache(mod.IconName(), PhotoManager::LoadPhotoSave(&mod.IconRes));
        sprite = pictures.GetOrCreateSpriteMod(mod.IconName());
    }
    if (bb::UiImage* icon = Icon.Get()) {
        icon->sprite = sprite;
        // Both colours are set, because a reused row may have been made transparent by a mod
        // without an icon.
        icon->color = sprite ? bb::Color{1, 1, 1, 1} : bb::Color{1, 1, 1, 0};
    }
    ShowEnabled();
    // A reused row could otherwise come back with the confirmation open, now pointing at a
    // different mod.
    CloseDeleteTooltip();
}

void ItemMods::ShowEnabled() {
    if (bb::UiImage* button = EnableButton.Get())
        button->color = dataMod.IsEnableInGame ? ColorEnableButton : ColorDisableButton;
    if (bb::Text* label = EnableLabel.Get()) label->SetText(dataMod.IsEnableInGame ? "ON" : "OFF");
}

void ItemMods::ClickEnable() {
    // The row's own copy is flipped and its new value sent on; the label then follows the copy and
    // does not read the record back.
    dataMod.IsEnableInGame = !dataMod.IsEnableInGame;
    if (GameManager* game = GameManager::Instance())
        game->SetEnableInGame(dataMod.ModID, dataMod.IsEnableInGame);
    ShowEnabled();
}

void ItemMods::ClickEdit() {
    if (ScreenCreator* screen = ScreenCreator::Instance()) screen->EditUnit(dataMod);
}

void ItemMods::ClickDeleted() {
    if (bb::GameObject* tip = Tooltips.Get()) tip->SetActive(true);
}

void ItemMods::CloseDeleteTooltip() {
    if (bb::GameObject* tip = Tooltips.Get()) tip->SetActive(false);
}

void ItemMods::OnDeleted() {
    CloseDeleteTooltip();
    // The mod is deleted before the screen resets its mods, so the reset works from a record that
    // no longer holds it.
    if (GameManager* game = GameManager::Instance()) game->DeletedMod(dataMod.ModID);
    if (ScreenCreator* screen = ScreenCreator::Instance()) screen->ResetResourceMods();
}

}  // namespace game

namespace game {

void ItemMods::ClickShare() {
    // The browser may call back after this pooled row has moved on to another mod, so the lambda
    // captures the id by value and does not touch the row.
    const std::string id = dataMod.ModID;
    OpenExportBrowser("EXPORT MOD", [id](const std::filesystem::path& folder) {
        std::filesystem::path written;
        // An empty error means the file was written. The bool in the returned pair tells the
        // browser whether the message reports success.
        const std::string error = ExportModInto(id, folder, &written);
        if (!error.empty()) return std::make_pair(error, false);
        return std::make_pair("Saved " + written.filename().string() + " in " + folder.string(), true);
    });
}

}  // namespace game
