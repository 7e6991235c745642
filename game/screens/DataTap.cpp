/*
 * Drives one catalogue icon: Init stores the entry and sets picture, direction, background and
 * badge, and later calls change one of these at a time. A tap hands the icon itself to the sandbox
 * screen, which can read its Data. Unbound images and badges are skipped.
 */
#include "game/screens/DataTap.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/screens/ScreenMain.h"

namespace game {

void DataTap::Reflect(bb::TypeBuilder<DataTap>& t) {
    t.Base<bb::Component>()
        .Field("Icon", &DataTap::Icon)
        .Field("BackGround", &DataTap::BackGround)
        .Field("SelectedColor", &DataTap::SelectedColor)
        .Field("UnSelectedColor", &DataTap::UnSelectedColor)
        .Field("UnBuildingSelectedColor", &DataTap::UnBuildingSelectedColor)
        .Field("newIcon", &DataTap::newIcon)
        .Method("OnTap", &DataTap::OnTap);
}

void DataTap::Init(DataSpawn data, std::shared_ptr<bb::Sprite> sprite, bool isNew, bool builderLook) {
    // Read before data is moved from. SetDirection needs Data filled first, since it writes the
    // flag back there.
    const bool left = data.IsLeft;
    Data = std::move(data);
    if (bb::UiImage* icon = Icon.Get()) {
        icon->sprite = std::move(sprite);
        icon->preserveAspect = true;
        // The parameter is empty after the move, so the test reads the image's own sprite; alpha 0
        // hides an image without one.
        icon->color = icon->sprite ? bb::Color{1, 1, 1, 1} : bb::Color{1, 1, 1, 0};
    }
    SetDirection(left);
    SetSelected(false, builderLook);
    ShowNew(isNew);
}

void DataTap::SetDirection(bool isLeft) {
    if (Data) Data->IsLeft = isLeft;
    if (bb::UiImage* icon = Icon.Get()) icon->transform().SetLocalEulerAngles({0, isLeft ? 180.0f : 0.0f, 0});
}

void DataTap::SetSelected(bool selected, bool builderLook) {
    bb::UiImage* bg = BackGround.Get();
    if (!bg) return;
    // Selection wins: builderLook matters only for an unselected icon.
    bg->color = selected ? SelectedColor : builderLook ? UnBuildingSelectedColor : UnSelectedColor;
}

void DataTap::ShowNew(bool shown) {
    if (bb::GameObject* badge = newIcon.Get()) badge->SetActive(shown);
}

bool DataTap::IsNewShown() const {
    const bb::GameObject* badge = newIcon.Get();
    return badge && badge->activeSelf();
}

void DataTap::OnTap() {
    if (ScreenMain* screen = ScreenMain::Instance()) screen->TapIcon(*this);
}

}  // namespace game
