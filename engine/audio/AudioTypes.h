#pragma once

namespace bb {
// Registers the component types of the audio module with the reflection registry.
void RegisterAudioTypes();
}  // namespace bb
