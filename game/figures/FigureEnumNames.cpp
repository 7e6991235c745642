/*
 * Turns text into an AnimWeapons constant; on failure value keeps its content.
 */
#include "game/figures/FigureEnumNames.h"

namespace game {

bool ParseEnumName(std::string_view text, AnimWeapons& value) {
    if (auto parsed = TryToEnum<AnimWeapons>(text)) {
        value = *parsed;
        return true;
    }
    return false;
}

}  // namespace game
