#pragma once
// What a replay plays back: the state the recording started from and, for every frame since,
// what the game saw in it (its length and time scale, the player's input, the scripted steps run
// just before it).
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
    // The sandbox screen's zoom, which alternates with every map entry: the entry about to start
    // picks it, and the camera decides where recorded touches land.
    bool zoomed = false;
};

// One frame: with the start's clock, the real lengths and time scales give back every frame's
// clock (the engine's own arithmetic), so the clock itself is not kept.
struct RecordedFrame {
    float realDelta = 0;
    float timeScale = 1;  // at the start of the frame
    uint32_t input = 0;   // index into ReplayRecording::inputs
    uint32_t steps = 0;   // scripted steps that ran just before it: steps[this .. next frame's)
};

class ReplayRecording {
public:
    explicit ReplayRecording(ReplayStart from) : start(std::move(from)) {}

    ReplayStart start;
    std::vector<RecordedFrame> frames;
    // The input frames seen, each change once: a frame like the one before shares its entry.
    std::vector<bb::InputFrame> inputs;
    std::vector<bb::Json> steps;
    // The worlds of the saved scenes loaded while recording, in order: a replay loads these, not
    // what the slots hold by then.
    std::vector<bb::Json> loadedWorlds;

    // The steps that ran just before frame i.
    std::pair<size_t, size_t> StepsOf(size_t i) const {
        const size_t end = i + 1 < frames.size() ? frames[i + 1].steps : steps.size();
        return {frames[i].steps, end};
    }

    uint32_t AddInput(const bb::InputFrame& input);
    // Memory the recording holds, roughly.
    size_t ApproximateBytes() const;
};

}  // namespace game
