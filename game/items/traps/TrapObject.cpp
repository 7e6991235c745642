/*
 * Exposes the hazard's damage values to reflection by name; a value that is not set keeps its zero
 * or NONE default.
 */
#include "game/items/traps/TrapObject.h"

namespace game {

void TrapObject::Reflect(bb::TypeBuilder<TrapObject>& t) {
    t.Base<bb::Component>();
    t.Field("dmgDefault", &TrapObject::dmgDefault);
    t.Field("breakMeshDefault", &TrapObject::breakMeshDefault);
    t.Field("forceImpactDefault", &TrapObject::forceImpactDefault);
    t.Field("canBreakMaterialDefault", &TrapObject::canBreakMaterialDefault);
}

}  // namespace game
