/*
 * Hands five component classes to the type registry one by one; a further component of this screen
 * needs its own line here to be registered with them.
 */
#include "game/creator/CustomizeTypes.h"

#include "game/creator/ApplyCustomizes.h"
#include "game/creator/CustomizeRows.h"
#include "game/creator/CustomizesManager.h"
#include "game/creator/ScreenCustomize.h"

namespace game {
void RegisterCustomizeTypes() {
    bb::TypeRegistry::Register<ScreenCustomize>();
    bb::TypeRegistry::Register<UnitCustomizeUI>();
    bb::TypeRegistry::Register<ItemBodyPartUI>();
    bb::TypeRegistry::Register<CustomizesManager>();
    bb::TypeRegistry::Register<ApplyCustomizes>();
}
}  // namespace game
