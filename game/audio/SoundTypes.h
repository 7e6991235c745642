#pragma once

namespace game {
// Registers the component types of the named sounds (AudioManager, SoundsController).
void RegisterSoundTypes();
}  // namespace game
