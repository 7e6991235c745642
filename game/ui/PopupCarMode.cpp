#include "game/ui/PopupCarMode.h"

#include "game/ui/PopupMenu.h"

namespace game {

void PopupCarMode::Reflect(bb::TypeBuilder<PopupCarMode>& t) {
    t.Base<PopupBase>().Method("OnCloseBtnClick", &PopupCarMode::OnCloseBtnClick);
}

PopupCarMode* PopupCarMode::Create() {
    return CreateSingle<PopupCarMode>(instance, kPopupName, [](PopupCarMode& p) { p.MakePopupToTop(); });
}

void PopupCarMode::OnCloseBtnClick() {
    PlayClickSound();
    PopupBase::OnCloseBtnClick();
}

}  // namespace game
