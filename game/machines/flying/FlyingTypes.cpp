/*
 * Enters the flying machines' components in the reflection registry through a single call.
 */
#include "game/machines/flying/FlyingTypes.h"

#include "engine/core/Reflection.h"
#include "game/machines/flying/AirTarget.h"
#include "game/machines/flying/BezierCurveMove.h"
#include "game/machines/flying/FlyingSwitch.h"
#include "game/machines/flying/UFOAction.h"
#include "game/machines/flying/UFOPushDown.h"

namespace game {

void RegisterFlyingTypes() {
    bb::TypeRegistry::Register<FlyingSwitch>();
    bb::TypeRegistry::Register<AirTarget>();
    bb::TypeRegistry::Register<UFOAction>();
    // UFOLine is declared next to UFOAction in UFOAction.h, so five headers give six
    // registrations.
    bb::TypeRegistry::Register<UFOLine>();
    bb::TypeRegistry::Register<UFOPushDown>();
    bb::TypeRegistry::Register<BezierCurveMove>();
}

}  // namespace game
