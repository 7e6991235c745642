/*
 * Lets the player pick a template for a new mod from tabbed grids of tiles. Create opens the
 * window and runs Init, which puts pictures on the tiles and shows the first tab. SelectedTab
 * remembers the chosen tab's name, and SelectedTemplate closes the window and passes that name
 * with the template's code to the creator screen. TabNames, TabGrids and TabButtons belong
 * together by index.
 */
#include "game/creator/PopupChooseTheTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/config/ConfigManager.h"
#include "game/creator/ScreenCreator.h"
#include "game/resources/PhotoManager.h"

namespace game {

namespace {
constexpr std::string_view kTilePrefix = "Template";
}

void PopupChooseTheTemplate::Reflect(bb::TypeBuilder<PopupChooseTheTemplate>& t) {
    t.Base<PopupBase>()
        .Field("TabNames", &PopupChooseTheTemplate::TabNames)
        .Field("TabGrids", &PopupChooseTheTemplate::TabGrids)
        .Field("TabButtons", &PopupChooseTheTemplate::TabButtons)
        .Field("TabOnColor", &PopupChooseTheTemplate::TabOnColor)
        .Field("TabOffColor", &PopupChooseTheTemplate::TabOffColor)
        .Method("SelectedTab", &PopupChooseTheTemplate::SelectedTab)
        .Method("SelectedTemplate", &PopupChooseTheTemplate::SelectedTemplate);
}

PopupChooseTheTemplate* PopupChooseTheTemplate::Create() {
    return CreateSingle<PopupChooseTheTemplate>(instance, kPopupName,
                                                [](PopupChooseTheTemplate& p) { p.Init(); });
}

void PopupChooseTheTemplate::Init() {
    // Each tile "Template<code>" shows the template's picture of the texture table.
    const auto& pictures = ConfigManager::Instance().TextureConfigs();
    for (const auto& grid : TabGrids)
        if (bb::GameObject* go = grid.Get())
            for (bb::Transform* tile : go->transform().children()) {
                const std::string& name = tile->gameObject()->name;
                if (name.rfind(kTilePrefix, 0) != 0) continue;
                // A tile named "TemplateCat" loses its 8-letter prefix and looks up "IconCat".
                // Without a matching entry or an "Icon" child the tile keeps the image it has.
                const TextureSave* picture = pictures.Find("Icon" + name.substr(kTilePrefix.size()));
                bb::Transform* iconObject = tile->Find("Icon");
                bb::UiImage* icon =
                    iconObject ? iconObject->gameObject()->GetComponent<bb::UiImage>() : nullptr;
                if (icon && picture) icon->sprite = ToSprite(PhotoManager::LoadPhotoSave(picture));
            }
    if (!TabNames.empty()) SelectedTab(TabNames.front());
}

void PopupChooseTheTemplate::SelectedTab(std::string tabType) {
    // Remembered even when the name matches no tab; the loop then hides the grids and gives the
    // buttons the off colour.
    selectedTab_ = tabType;
    for (size_t i = 0; i < TabNames.size(); ++i) {
        const bool on = TabNames[i] == tabType;
        if (i < TabGrids.size())
            if (bb::GameObject* grid = TabGrids[i].Get()) grid->SetActive(on);
        if (i < TabButtons.size())
            if (bb::UiImage* button = TabButtons[i].Get()) button->color = on ? TabOnColor : TabOffColor;
    }
}

void PopupChooseTheTemplate::SelectedTemplate(std::string codenameDefault) {
    // Copied before Hide, so the call below does not read a member of a popup that has already
    // closed.
    const std::string tab = selectedTab_;
    Hide();
    if (ScreenCreator* screen = ScreenCreator::Instance()) screen->StartCustom(tab, codenameDefault);
}

}  // namespace game
