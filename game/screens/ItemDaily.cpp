/*
 * Shows one day of the reward calendar: Show sets the picture and turns on either the overlay with
 * the taken background or the open background.
 */
#include "game/screens/ItemDaily.h"

#include "engine/core/GameObject.h"

namespace game {

void ItemDaily::Reflect(bb::TypeBuilder<ItemDaily>& t) {
    t.Base<bb::Component>()
        .Field("Icon", &ItemDaily::Icon)
        .Field("LopPhu", &ItemDaily::LopPhu)
        .Field("BgClaim", &ItemDaily::BgClaim)
        .Field("Bg", &ItemDaily::Bg);
}

void ItemDaily::Show(std::shared_ptr<bb::Sprite> sprite, bool taken, bool latest) {
    if (bb::UiImage* icon = Icon.Get()) {
        icon->sprite = std::move(sprite);
        icon->preserveAspect = true;
        // Tested after the move, on the image's own sprite; without a picture, alpha 0 hides the
        // image.
        icon->color = icon->sprite ? bb::Color{1, 1, 1, 1} : bb::Color{1, 1, 1, 0};
    }
    if (bb::GameObject* overlay = LopPhu.Get()) overlay->SetActive(taken);
    if (bb::UiImage* claimed = BgClaim.Get()) {
        claimed->gameObject()->SetActive(taken);
        // Bytes 255, 235, 4 scaled to 0..1: a yellow tint for the day taken last.
        if (latest) claimed->color = bb::Color{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
    }
    if (bb::UiImage* bg = Bg.Get()) bg->gameObject()->SetActive(!taken);
}

bool ItemDaily::IsTakenShown() const {
    const bb::GameObject* overlay = LopPhu.Get();
    return overlay && overlay->activeSelf();
}

}  // namespace game
