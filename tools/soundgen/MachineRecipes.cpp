#include "tools/soundgen/MachineRecipes.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Buffer TeslaZap() {
    // An arc jumping: a snap, then a mains buzz rich in odd harmonics torn by bright crackles.
    Buffer b(Samples(0.5f));
    Rng r(51);
    AddNoiseBurst(b, r, 0, 0.0005f, 0.03f, Biquad::HighPass(2500, 0.7f), 0.9f);
    Biquad crackle = Biquad::BandPass(4200, 1.5f);
    float phase = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = TimeOf(i);
        phase += kTau * 120 / kRate;
        float buzz = 0;
        for (int k = 1; k <= 9; k += 2) buzz += std::sin(k * phase) / static_cast<float>(k);
        // The arc flickers: its strength jumps about every few milliseconds.
        const float flicker = 0.5f + 0.5f * std::sin(kTau * 37 * t) * std::sin(kTau * 53 * t + 1.3f);
        const float env = std::min(1.0f, t / 0.004f) * Decay(t, 0, 0.45f);
        b[i] += env * (0.45f * buzz * flicker + 0.7f * flicker * crackle.Process(r.Bipolar()));
    }
    Saturate(b, 1.6f);
    return b;
}

Buffer CannonBoom() {
    // A cannon: a hard crack, a deep falling boom and a long low rumble.
    Buffer b(Samples(1.4f));
    Rng r(52);
    AddNoiseBurst(b, r, 0, 0.0005f, 0.05f, Biquad::LowPass(6000, 0.7f), 0.8f);
    Glide boom(120, 38, 0.12f);
    Biquad rumble = Biquad::LowPass(180, 0.8f);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = TimeOf(i);
        b[i] += 1.1f * Decay(t, 0.002f, 0.6f) * boom.Next();
        b[i] += 1.4f * Decay(t, 0.03f, 1.3f) * rumble.Process(r.Bipolar());
    }
    Saturate(b, 1.8f);
    return b;
}

Buffer RayGunZap() {
    // A ray gun: a bright tone diving from high to low, wobbling, over a thin hiss.
    Buffer b(Samples(0.4f));
    Rng r(53);
    Biquad hiss = Biquad::BandPass(5000, 1.0f);
    float phase = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = TimeOf(i);
        const float f = 300 + 2200 * std::exp(-t * 9) + 60 * std::sin(kTau * 28 * t);
        phase += kTau * f / kRate;
        const float env = std::min(1.0f, t / 0.003f) * Decay(t, 0, 0.38f);
        b[i] += env * (0.6f * std::sin(phase) + 0.25f * std::sin(2 * phase) + 0.12f * hiss.Process(r.Bipolar()));
    }
    return b;
}

}  // namespace soundgen
