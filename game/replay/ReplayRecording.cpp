/*
 * Stores input frames without repeating an unchanged one, and estimates the memory a recording
 * holds.
 */
#include "game/replay/ReplayRecording.h"

namespace game {

uint32_t ReplayRecording::AddInput(const bb::InputFrame& input) {
    // Only the last entry is compared, so inputs A, A, B, A get the indexes 0, 0, 1, 2.
    if (inputs.empty() || !(inputs.back() == input)) inputs.push_back(input);
    return static_cast<uint32_t>(inputs.size() - 1);
}

size_t ReplayRecording::ApproximateBytes() const {
    size_t bytes = frames.capacity() * sizeof(RecordedFrame) + inputs.capacity() * sizeof(bb::InputFrame);
    for (const bb::Json& step : steps) bytes += step.dump().size();
    for (const bb::Json& world : loadedWorlds) bytes += world.dump().size();
    for (const bb::InputFrame& i : inputs)
        bytes += i.touches.size() * sizeof(bb::Touch) +
                 (i.keysHeld.size() + i.keysDown.size() + i.keysUp.size()) * 40;
    return bytes;
}

}  // namespace game
