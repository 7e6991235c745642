/*
 * Hands TestDrag and then TestSceneControls to TypeRegistry when RegisterDriverTypes is called.
 */
#include "tools/driver/DriverTypes.h"

#include "tools/driver/TestDrag.h"
#include "tools/driver/TestSceneControls.h"

namespace bb {
void RegisterDriverTypes() {
    TypeRegistry::Register<TestDrag>();
    TypeRegistry::Register<TestSceneControls>();
}
}  // namespace bb
