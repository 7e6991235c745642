/*
 * Makes the two sound components known to the type registry, AudioManager before SoundsController.
 */
#include "game/audio/SoundTypes.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundsController.h"

namespace game {
void RegisterSoundTypes() {
    bb::TypeRegistry::Register<AudioManager>();
    bb::TypeRegistry::Register<SoundsController>();
}
}  // namespace game
