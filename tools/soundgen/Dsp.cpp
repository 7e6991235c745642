/*
 * Supplies filters, envelopes and oscillators, mixes struck or noisy layers into a buffer, and
 * finishes it by saturating, normalizing, fading or looping. The Add functions add to the samples
 * already there and do not lengthen the buffer, so layers can be stacked. Filters and glides carry
 * state between calls, so they must be run once per sample and in order.
 */
#include "tools/soundgen/Dsp.h"

#include <algorithm>

namespace soundgen {

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetLowPass(float freq, float q) {
    // The cap of 0.45 kRate, 19845 Hz, keeps the corner below half the sample rate; a sweep going
    // higher stays there. q must not be zero.
    float w = kTau * std::min(freq, kRate * 0.45f) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(float freq, float q) {
    float w = kTau * std::min(freq, kRate * 0.45f) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::LowPass(float freq, float q) {
    Biquad f;
    f.SetLowPass(freq, q);
    return f;
}

Biquad Biquad::HighPass(float freq, float q) {
    Biquad f;
    float w = kTau * std::min(freq, kRate * 0.45f) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

Biquad Biquad::BandPass(float freq, float q) {
    Biquad f;
    f.SetBandPass(freq, q);
    return f;
}

float Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float Decay(float t, float attack, float seconds) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // 6.9078 is the natural log of 1000. With attack 0 the division above is never reached.
    return std::exp(-6.9078f * (t - attack) / seconds);
}

float Glide::Next() {
    float t = TimeOf(n_++);
    float f = f1_ + (f0_ - f1_) * std::exp(-t / tau_);
    // Summing the phase keeps the wave continuous while its frequency changes.
    phase_ += kTau * f / kRate;
    if (phase_ > kTau) phase_ -= kTau;
    return std::sin(phase_);
}

void AddModes(Buffer& out, float start, float freq, const std::vector<Partial>& partials, float gain) {
    int first = Samples(start);
    for (const Partial& p : partials) {
        float f = freq * p.ratio;
        if (f >= kRate * 0.45f) continue;
        float w = kTau * f / kRate;
        for (int i = first; i < static_cast<int>(out.size()); ++i) {
            float t = TimeOf(i - first);
            float env = Decay(t, 0.0005f, p.decay);
            // The time test matters at the first sample, where the envelope is still 0 and would
            // end the loop.
            if (env < 1e-4f && t > 0.01f) break;
            out[i] += gain * p.gain * env * std::sin(w * (i - first));
        }
    }
}

// The filter is a copy, so the caller's keeps its memory.
void AddNoiseBurst(Buffer& out, Rng& rng, float start, float attack, float decay, Biquad filter, float gain) {
    for (int i = std::max(0, Samples(start)); i < static_cast<int>(out.size()); ++i) {
        float t = TimeOf(i) - start;
        float env = Decay(t, attack, decay);
        if (env < 1e-4f && t > attack) break;
        out[i] += gain * env * filter.Process(rng.Bipolar());
    }
}

void Saturate(Buffer& b, float drive) {
    float norm = std::tanh(drive);
    for (float& s : b) s = std::tanh(s * drive) / norm;
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // A silent buffer stays as it is instead of being divided by zero.
    if (m < 1e-9f) return;
    for (float& s : b) s *= peak / m;
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    int n = static_cast<int>(b.size());
    int in = std::min(n, Samples(inSeconds)), out = std::min(n, Samples(outSeconds));
    for (int i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) b[n - 1 - i] *= static_cast<float>(i) / out;
}

void MakeLoop(Buffer& b, float crossfadeSeconds, bool periodic) {
    int fade = Samples(crossfadeSeconds);
    int n = static_cast<int>(b.size()) - fade;
    // A buffer no longer than twice the fade is left unchanged. Otherwise 2.5 seconds with a 0.3
    // second fade becomes 2.2.
    if (n <= fade) return;
    // The tail past n fades out over the head, which fades in: sample n-1 flows into sample 0.
    for (int i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / fade;
        b[i] = periodic ? b[i] * w + b[n + i] * (1 - w) : b[i] * std::sqrt(w) + b[n + i] * std::sqrt(1 - w);
    }
    b.resize(n);
}

}  // namespace soundgen
