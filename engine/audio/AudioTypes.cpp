/*
 * Adds AudioSource to the type registry when RegisterAudioTypes is called.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"

namespace bb {
void RegisterAudioTypes() {
    TypeRegistry::Register<AudioSource>();
}
}  // namespace bb
