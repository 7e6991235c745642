/*
 * The ParseEnumName overloads share one template that writes value only on success, so the
 * caller's earlier value survives an unknown name.
 */
#include "game/items/ItemEnums.h"

namespace game {

namespace {
template <class E>
bool Parse(std::string_view text, E& value) {
    if (auto parsed = TryToEnum<E>(text)) {
        value = *parsed;
        return true;
    }
    return false;
}
}  // namespace

bool ParseEnumName(std::string_view text, TypeWeapon& value) {
    return Parse(text, value);
}
bool ParseEnumName(std::string_view text, ItemMaterialType& value) {
    return Parse(text, value);
}
bool ParseEnumName(std::string_view text, ItemSearchType& value) {
    return Parse(text, value);
}

}  // namespace game
