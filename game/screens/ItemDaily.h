#pragma once
// One day of the daily reward calendar: the reward's picture, the taken overlay and backgrounds.
#include "engine/core/Reflection.h"
#include "engine/ui/UiImage.h"

namespace game {

class ItemDaily : public bb::Component {
    BB_COMPONENT(ItemDaily)
public:
    static void Reflect(bb::TypeBuilder<ItemDaily>& t);

    bb::Ref<bb::UiImage> Icon;
    bb::Ref<bb::GameObject> LopPhu;  // the taken overlay
    bb::Ref<bb::UiImage> BgClaim;    // background once taken
    bb::Ref<bb::UiImage> Bg;         // background before

    // Taken slots show the overlay and the taken background; `latest` marks the last one taken.
    void Show(std::shared_ptr<bb::Sprite> sprite, bool taken, bool latest);
    bool IsTakenShown() const;
};

}  // namespace game
