#pragma once
// Small building blocks for synthesized effects: noise, filters, envelopes, oscillators. Signals
// are mono float buffers at kRate samples per second.
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr float kTau = 6.28318530718f;
using Buffer = std::vector<float>;

inline int Samples(float seconds) {
    return static_cast<int>(seconds * kRate + 0.5f);
}
inline float TimeOf(int i) {
    return static_cast<float>(i) / kRate;
}

// Deterministic noise: every run writes the same files.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // [0, 1)
    float Bipolar() { return Uniform() * 2 - 1; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint32_t state_;
};

// Second-order filter (the audio cookbook's biquads).
class Biquad {
public:
    static Biquad LowPass(float freq, float q);
    static Biquad HighPass(float freq, float q);
    static Biquad BandPass(float freq, float q);  // unit gain at the centre
    float Process(float x);
    // Retunes a low-pass on the fly (sweeps) without clearing its memory.
    void SetLowPass(float freq, float q);
    void SetBandPass(float freq, float q);

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Exponential decay to 1/1000 (-60 dB) in `seconds`, after a linear attack.
float Decay(float t, float attack, float seconds);

// Sine whose frequency glides exponentially from f0 to f1 with time constant tau.
class Glide {
public:
    Glide(float f0, float f1, float tau) : f0_(f0), f1_(f1), tau_(tau) {}
    float Next();

private:
    float f0_, f1_, tau_;
    float phase_ = 0;
    int n_ = 0;
};

// A struck resonator: partials at freq × ratio with their own decay times.
struct Partial {
    float ratio, gain, decay;
};
void AddModes(Buffer& out, float start, float freq, const std::vector<Partial>& partials, float gain);

// Adds a filtered noise burst with a decay envelope beginning at `start` seconds.
void AddNoiseBurst(Buffer& out, Rng& rng, float start, float attack, float decay, Biquad filter, float gain);

void Saturate(Buffer& b, float drive);  // soft clipping, keeps the level near 1
void Normalize(Buffer& b, float peak);
void FadeEdges(Buffer& b, float inSeconds, float outSeconds);
// Makes the buffer loop without a seam by blending its tail into its head (shortens it). Noise
// blends at equal power; periodic material that lines up with itself blends linearly.
void MakeLoop(Buffer& b, float crossfadeSeconds, bool periodic = false);

}  // namespace soundgen
