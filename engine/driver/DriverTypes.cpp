/*
 * Puts the two test components into TypeRegistry, as part of RegisterEngineTypes.
 */
#include "engine/driver/DriverTypes.h"

#include "engine/driver/TestDrag.h"
#include "engine/driver/TestSceneControls.h"

namespace bb {
void RegisterDriverTypes() {
    TypeRegistry::Register<TestDrag>();
    TypeRegistry::Register<TestSceneControls>();
}
}  // namespace bb
