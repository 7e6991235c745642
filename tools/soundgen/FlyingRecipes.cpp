#include "tools/soundgen/FlyingRecipes.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Buffer DroneStart() {
    // Rotors spinning up: a buzz whose blade rate rises from 40 to 180 Hz, with a thin whine above.
    Buffer b(Samples(0.9f));
    Rng r(41);
    Biquad bp = Biquad::BandPass(900, 1.2f);
    float phase = 0, whine = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = TimeOf(i);
        const float rate = 40 + 140 * std::min(1.0f, t / 0.6f);
        phase += kTau * rate / kRate;
        whine += kTau * rate * 9 / kRate;
        const float blade = std::pow(0.5f + 0.5f * std::sin(phase), 6.0f);
        const float gate = std::min(1.0f, t / 0.05f) * std::min(1.0f, (0.9f - t) / 0.15f);
        b[i] += gate * (0.5f * blade * bp.Process(r.Bipolar()) + 0.3f * blade + 0.08f * std::sin(whine));
    }
    return b;
}

Buffer UfoBeam() {
    // A wobbling hum with a falling glide on top: the tractor beam switching on.
    Buffer b(Samples(1.3f));
    float phase = 0, glide = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = TimeOf(i);
        const float f = 220 + 40 * std::sin(kTau * 6 * t);
        phase += kTau * f / kRate;
        glide += kTau * (1800 * std::exp(-t * 2.2f) + 300) / kRate;
        const float gate = std::min(1.0f, t / 0.08f) * std::min(1.0f, (1.3f - t) / 0.3f);
        b[i] += gate * (0.45f * std::sin(phase) + 0.2f * std::sin(2 * phase + 0.5f) + 0.18f * std::sin(glide));
    }
    return b;
}

}  // namespace soundgen
