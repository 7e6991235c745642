/*
 * Turns the enum names a mod stores as text into values, afresh on each call.
 */
#include "game/save/DataMod.h"

namespace game {

TypeMod DataMod::Type() const {
    return ToEnum<TypeMod>(TypeString);
}

std::optional<TypeMod> DataMod::TryType() const {
    return TryToEnum<TypeMod>(TypeString);
}

TabType DataMod::TypeSetupMod() const {
    return ToEnum<TabType>(TypeSetupModString);
}

}  // namespace game
