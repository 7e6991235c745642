#pragma once

namespace bb {
// Registers the components of the test scene (TestDrag, TestSceneControls).
void RegisterDriverTypes();
}  // namespace bb
