#pragma once
// A catalogue icon of the battle screen: a tap selects its entry on the battle screen.
#include "game/screens/DataTap.h"

namespace game {

class DataTapBattleMode : public DataTap {
    BB_COMPONENT(DataTapBattleMode)
public:
    static void Reflect(bb::TypeBuilder<DataTapBattleMode>& t);

    // Bound to the icon's button.
    void OnClick();
    // The unselected look, while battle mode is on.
    void UnSelection();
};

}  // namespace game
