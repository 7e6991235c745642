/*
 * Fills the two kinds of row on the customize screen and passes taps back to it. Init takes what
 * the row needs from a figure's record or a part's config entry, SetSelected and SetWorn recolour
 * the background, and Click hands the kept key or item to ScreenCustomize. The rows are pooled and
 * drop their key or item on despawn, so Init has to run again each time a row is reused.
 */
#include "game/creator/CustomizeRows.h"

#include "engine/core/GameObject.h"
#include "game/creator/ScreenCustomize.h"
#include "game/resources/GameResources.h"
#include "game/save/UnitCustomizeSave.h"

namespace game {

void UnitCustomizeUI::Reflect(bb::TypeBuilder<UnitCustomizeUI>& t) {
    t.Base<bb::Component>()
        .Field("Icon", &UnitCustomizeUI::Icon)
        .Field("NameText", &UnitCustomizeUI::NameText)
        .Field("BackGround", &UnitCustomizeUI::BackGround)
        .Field("SelectedColor", &UnitCustomizeUI::SelectedColor)
        .Field("UnSelectedColor", &UnitCustomizeUI::UnSelectedColor)
        .Method("Click", &UnitCustomizeUI::Click);
}

void UnitCustomizeUI::Init(const UnitCustomizeSave& save) {
    Key = save.CodeName;
    if (bb::Text* name = NameText.Get()) name->SetText(save.VisualName);
    GameResources* resources = GameResources::Current();
    if (bb::UiImage* icon = Icon.Get(); icon && resources) {
        // The cached icon, decoded from the record when this figure is new to the cache.
        PictureCache& pictures = resources->pictures();
        if (!pictures.GetTexture2D("Icon" + save.CodeName))
            pictures.GetOrCreateTexture2D("Icon" + save.CodeName, &save.IconRes);
        // The sprite is asked for under the same key as the texture, so the texture has to be in
        // the cache before this call.
        icon->sprite = pictures.GetOrCreateSpriteMod("Icon" + save.CodeName);
        icon->preserveAspect = true;
        // Alpha 0 hides an image that got no sprite. The opaque colour is set as well, because a
        // reused row may have been hidden by its previous figure.
        icon->color = icon->sprite ? bb::Color{1, 1, 1, 1} : bb::Color{1, 1, 1, 0};
    }
    // A reused row may still carry the selected colour, so Init ends unselected and a caller has
    // to highlight the row afterwards.
    SetSelected(false);
}

void UnitCustomizeUI::SetSelected(bool selected) {
    if (bb::UiImage* bg = BackGround.Get()) bg->color = selected ? SelectedColor : UnSelectedColor;
}

void UnitCustomizeUI::Click() {
    if (ScreenCustomize* screen = ScreenCustomize::Instance()) screen->ChangeCurrentUnit(Key);
}

void ItemBodyPartUI::Reflect(bb::TypeBuilder<ItemBodyPartUI>& t) {
    t.Base<bb::Component>()
        .Field("Icon", &ItemBodyPartUI::Icon)
        .Field("PriceText", &ItemBodyPartUI::PriceText)
        .Field("BackGround", &ItemBodyPartUI::BackGround)
        .Field("WornColor", &ItemBodyPartUI::WornColor)
        .Field("NormalColor", &ItemBodyPartUI::NormalColor)
        .Method("Click", &ItemBodyPartUI::Click);
}

void ItemBodyPartUI::Init(const ItemCustomize& item) {
    // The row keeps its own copy, so a later tap does not depend on the config entry that was
    // passed in.
    Item = item;
    if (bb::Text* price = PriceText.Get()) price->SetText(std::to_string(item.Cost));
    GameResources* resources = GameResources::Current();
    if (bb::UiImage* icon = Icon.Get(); icon && resources) {
        icon->sprite = resources->GetResourceSprite(item.CodeName, TypeResourceSprite::ICON);
        icon->preserveAspect = true;
        icon->color = icon->sprite ? bb::Color{1, 1, 1, 1} : bb::Color{1, 1, 1, 0};
    }
    SetWorn(false);
}

void ItemBodyPartUI::SetWorn(bool worn) {
    if (bb::UiImage* bg = BackGround.Get()) bg->color = worn ? WornColor : NormalColor;
}

void ItemBodyPartUI::Click() {
    ScreenCustomize* screen = ScreenCustomize::Instance();
    // Item is empty before Init and after a despawn, and reading through an empty optional is
    // undefined behaviour.
    if (!screen || !Item) return;
    screen->OnItemClick(*Item);
}

}  // namespace game
