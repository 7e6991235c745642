#pragma once
// What a replay plays back: the state the recording started from and, for every frame since,
// what the game saw in it (the clock, the player's input, the scripted steps run just before it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

// The state a recording starts from, just after the sandbox map has loaded: the clock, the seed
// of every generator the world draws from and the next collision group. A replay loads the map
// again and puts all of this back (ReplayCheckpoint.h), so both runs start the same.
struct ReplayStart {
    std::string map;
    uint32_t seed = 0;
    int collisionGroup = 1;
    bb::TimeState clock;
    double fixedAccumulator = 0;
};

struct RecordedFrame {
    bb::TimeState clock;  // at the start of the frame, before it moves
    double fixedAccumulator = 0;
    float realDelta = 0;
    uint32_t input = 0;           // index into ReplayRecording::inputs
    std::vector<bb::Json> steps;  // scripted steps that ran just before the frame
};

class ReplayRecording {
public:
    explicit ReplayRecording(ReplayStart from) : start(std::move(from)) {}

    ReplayStart start;
    std::vector<RecordedFrame> frames;
    // The input frames seen, each change once: a frame like the one before shares its entry.
    std::vector<bb::InputFrame> inputs;

    uint32_t AddInput(const bb::InputFrame& input);
    // Memory the recording holds, roughly.
    size_t ApproximateBytes() const;
};

}  // namespace game
