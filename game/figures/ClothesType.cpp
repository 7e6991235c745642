/*
 * Turns a constant's text into a ClothesType; the caller's value stays untouched when parsing
 * fails.
 */
#include "game/figures/ClothesType.h"

namespace game {

bool ParseEnumName(std::string_view text, ClothesType& value) {
    if (auto parsed = TryToEnum<ClothesType>(text)) {
        value = *parsed;
        return true;
    }
    return false;
}

}  // namespace game
