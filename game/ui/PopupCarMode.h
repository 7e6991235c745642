#pragma once
// The car-mode popup opened from the main menu: a title and a close button until car mode itself
// is built.
#include "game/screens/PopupBase.h"

namespace game {

class PopupCarMode : public PopupBase {
    BB_COMPONENT(PopupCarMode)
public:
    static constexpr const char* kPopupName = "PopupCarMode";
    static inline bb::Ref<PopupCarMode> instance;

    static void Reflect(bb::TypeBuilder<PopupCarMode>& t);
    static PopupCarMode* Create();

    void OnCloseBtnClick() override;
};

}  // namespace game
