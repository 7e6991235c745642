/*
 * Builds sound effects by layering thumps, struck modes, tones and filtered noise in a buffer, and
 * lists them in one table with their peak level and loop flag. A recipe picks a fixed length,
 * mixes its layers and may saturate the sum; Render then runs it, sets the peak and fades the ends
 * unless it loops. Recipes that use noise seed their own Rng, so one does not affect another.
 * Inside a recipe the layers share that Rng, so adding or moving a draw changes the noise that
 * follows.
 */
#include "tools/soundgen/Recipes.h"

#include <algorithm>

#include "tools/soundgen/FlyingRecipes.h"
#include "tools/soundgen/MachineRecipes.h"

namespace soundgen {

namespace {

// A pitched body: a sine gliding from f0 to f1, decaying.
void AddThump(Buffer& b, float start, float f0, float f1, float tau, float decay, float gain) {
    // The glide counts its own calls, so it begins at f0 on the first sample written, however late
    // the thump starts. f1 may lie above f0, which gives a rising blip.
    Glide g(f0, f1, tau);
    for (int i = std::max(0, Samples(start)); i < static_cast<int>(b.size()); ++i)
        b[i] += gain * Decay(TimeOf(i) - start, 0.002f, decay) * g.Next();
}

// Noise through a low-pass whose corner falls from lo + span to lo with time constant tau.
void AddSweptNoise(Buffer& b, Rng& r, float lo, float span, float tau, float decay, float gain) {
    // The first pass of the loop sets this same corner again, as the exponential is 1 at t = 0.
    Biquad lp = Biquad::LowPass(lo + span, 0.8f);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        // Retuning on each sample keeps the filter's memory, so the sweep has no steps. With lo
        // 200, span 5000 and tau 0.02, the corner starts at 5200 Hz and is near 2040 Hz after 20
        // ms.
        lp.SetLowPass(lo + span * std::exp(-t / tau), 0.8f);
        b[i] += gain * Decay(t, 0.0008f, decay) * lp.Process(r.Bipolar());
    }
}

// A held tone with a few harmonics between start and start + length.
void AddTone(Buffer& b, float start, float length, float freq, float decay, float gain) {
    // A tone that would run past the buffer is cut at its end, and the closing gate below then
    // works from that cut.
    int first = Samples(start), last = std::min<int>(static_cast<int>(b.size()), Samples(start + length));
    for (int i = first; i < last; ++i) {
        float t = TimeOf(i - first);
        float w = kTau * freq * t;
        // Closes the tone linearly over its last 4 ms, about 176 samples. Without it a short note
        // would stop with a click: after 0.08 seconds, a decay of 0.5 still leaves about a third
        // of the level.
        float gate = std::min(1.0f, (last - i) / (0.004f * kRate));
        b[i] += gain * gate * Decay(t, 0.002f, decay) *
                (std::sin(w) + 0.25f * std::sin(3 * w) + 0.1f * std::sin(5 * w));
    }
}

// Scattered tiny bursts (debris, crackles, droplets).
void AddSpecks(Buffer& b, Rng& r, int count, float from, float to, float fLo, float fHi, float gLo, float gHi,
               float decay) {
    for (int k = 0; k < count; ++k) {
        float at = r.Range(from, to);
        // Each speck gets its own length, from half to one and a half times decay, its own pitch
        // and its own loudness, so they do not sound like one repeated grain.
        AddNoiseBurst(b, r, at, 0.0003f, decay * r.Range(0.5f, 1.5f),
                      Biquad::BandPass(r.Range(fLo, fHi), 1.5f), r.Range(gLo, gHi));
    }
}

Buffer Drop() {
    Buffer b(Samples(0.4f));
    Rng r(11);
    // The falling thump gives the weight and the dull noise the contact. The second pair, 0.12
    // seconds later, is quieter and shorter, so it reads as the same object landing again.
    AddThump(b, 0, 140, 55, 0.05f, 0.18f, 0.9f);
    AddNoiseBurst(b, r, 0, 0.001f, 0.05f, Biquad::LowPass(1800, 0.7f), 0.6f);
    AddThump(b, 0.12f, 160, 70, 0.03f, 0.09f, 0.35f);  // the small bounce
    AddNoiseBurst(b, r, 0.12f, 0.001f, 0.03f, Biquad::LowPass(2200, 0.7f), 0.2f);
    return b;
}

Buffer ConcreteImpact() {
    Buffer b(Samples(0.35f));
    Rng r(12);
    AddThump(b, 0, 110, 60, 0.03f, 0.1f, 0.8f);
    // Gains may add up to more than 1, because Render scales the finished buffer to its peak. Only
    // the balance between layers counts here.
    AddNoiseBurst(b, r, 0, 0.0005f, 0.06f, Biquad::BandPass(900, 0.6f), 1.4f);
    AddNoiseBurst(b, r, 0, 0.001f, 0.18f, Biquad::HighPass(2500, 0.7f), 0.15f);  // grit
    AddSpecks(b, r, 6, 0.03f, 0.2f, 1500, 4000, 0.15f, 0.3f, 0.015f);
    return b;
}

// The partials at 420 and 421.68 Hz beat about 1.7 times a second, and the 2.76 and 2.77 pair
// about 4.2 times. Higher partials die sooner, so the ring darkens as it fades.
Buffer MetalHit() {
    Buffer b(Samples(1.2f));
    Rng r(13);
    // A struck bar: inharmonic partials, pairs slightly apart so they beat.
    AddModes(b, 0, 420,
             {{1, 1, 0.9f},
              {1.004f, 0.6f, 0.8f},
              {2.76f, 0.6f, 0.55f},
              {2.77f, 0.3f, 0.5f},
              {5.40f, 0.4f, 0.35f},
              {8.93f, 0.25f, 0.25f},
              {13.34f, 0.15f, 0.15f}},
             0.6f);
    AddNoiseBurst(b, r, 0, 0.0003f, 0.01f, Biquad::HighPass(3000, 0.7f), 0.3f);
    AddThump(b, 0, 150, 90, 0.02f, 0.05f, 0.3f);
    return b;
}

// The modes last 70 ms at most, against 0.9 seconds for metal, so the pitch is heard as a hollow
// knock and not as ringing.
Buffer PlasticImpact() {
    Buffer b(Samples(0.25f));
    Rng r(14);
    AddModes(b, 0, 780, {{1, 1, 0.07f}, {1.58f, 0.6f, 0.05f}, {2.3f, 0.4f, 0.04f}, {3.7f, 0.2f, 0.03f}},
             0.6f);
    AddNoiseBurst(b, r, 0, 0.0003f, 0.03f, Biquad::BandPass(2200, 1.5f), 0.8f);
    AddThump(b, 0, 300, 180, 0.02f, 0.05f, 0.4f);
    AddModes(b, 0.06f, 820, {{1, 1, 0.04f}, {1.6f, 0.5f, 0.03f}}, 0.2f);  // a little rattle
    return b;
}

// Lower and a little longer than the plastic modes, with the noise band centred at 1100 Hz instead
// of 2200.
Buffer WoodImpact() {
    Buffer b(Samples(0.3f));
    Rng r(15);
    AddModes(b, 0, 210, {{1, 1, 0.12f}, {2.57f, 0.55f, 0.08f}, {4.9f, 0.35f, 0.05f}, {7.3f, 0.2f, 0.03f}},
             0.7f);
    AddNoiseBurst(b, r, 0, 0.0005f, 0.03f, Biquad::BandPass(1100, 1.0f), 0.7f);
    AddThump(b, 0, 120, 80, 0.02f, 0.06f, 0.3f);
    return b;
}

Buffer Click() {
    Buffer b(Samples(0.04f));
    Rng r(16);
    // The longest partial stops about 16.5 ms in, where AddModes drops it. The 20 ms fade that
    // Render puts on the end of this 40 ms buffer therefore falls on silence.
    AddModes(b, 0, 2400, {{1, 1, 0.012f}, {1.7f, 0.4f, 0.008f}}, 0.7f);
    AddNoiseBurst(b, r, 0, 0.0002f, 0.004f, Biquad::HighPass(4000, 0.7f), 0.6f);
    return b;
}

Buffer ButtonClicked() {
    Buffer b(Samples(0.12f));
    Rng r(17);
    // Both ends of h are twice those of g and the time constant is the same, so h stays an octave
    // above all the way up.
    Glide g(700, 1150, 0.015f), h(1400, 2300, 0.015f);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float env = Decay(TimeOf(i), 0.002f, 0.07f);
        b[i] += env * (0.7f * g.Next() + 0.15f * h.Next());
    }
    AddNoiseBurst(b, r, 0, 0.0003f, 0.006f, Biquad::BandPass(3000, 1), 0.3f);
    return b;
}

Buffer ShotPistol() {
    Buffer b(Samples(0.6f));
    Rng r(18);
    AddNoiseBurst(b, r, 0, 0.0003f, 0.05f, Biquad::LowPass(7000, 0.7f), 1.2f);
    AddSweptNoise(b, r, 200, 5000, 0.02f, 0.12f, 0.8f);
    AddThump(b, 0, 180, 50, 0.03f, 0.12f, 0.9f);
    AddNoiseBurst(b, r, 0.01f, 0.02f, 0.45f, Biquad::LowPass(900, 0.7f), 0.18f);  // the room
    // Saturation comes last so that it squeezes the sum of the layers. It flattens the peaks and
    // lifts quiet parts: with drive 2, a sample of 0.18 comes out near 0.36, which brings the tail
    // forward.
    Saturate(b, 2);
    return b;
}

Buffer ShotRifle() {
    Buffer b(Samples(0.8f));
    Rng r(19);
    AddNoiseBurst(b, r, 0, 0.0002f, 0.035f, Biquad::HighPass(1500, 0.7f), 1.3f);  // the snap
    // The corner starts at 7300 Hz, against 5200 for the pistol, and falls more slowly, so the
    // shot is brighter for longer.
    AddSweptNoise(b, r, 300, 7000, 0.03f, 0.18f, 1.0f);
    AddThump(b, 0, 130, 45, 0.04f, 0.18f, 1.0f);
    AddNoiseBurst(b, r, 0.015f, 0.02f, 0.6f, Biquad::LowPass(1200, 0.7f), 0.22f);
    Saturate(b, 2.5f);
    return b;
}

Buffer ShotShotgun() {
    Buffer b(Samples(1.0f));
    Rng r(20);
    AddNoiseBurst(b, r, 0, 0.0003f, 0.06f, Biquad::LowPass(5000, 0.7f), 1.0f);
    // A lower sweep and a thump that sinks to 38 Hz make this the darkest of the three shots, and
    // drive 3 the most compressed.
    AddSweptNoise(b, r, 150, 3500, 0.05f, 0.3f, 1.1f);
    AddThump(b, 0, 100, 38, 0.06f, 0.3f, 1.2f);
    AddNoiseBurst(b, r, 0.02f, 0.03f, 0.8f, Biquad::LowPass(700, 0.7f), 0.3f);
    Saturate(b, 3);
    return b;
}

Buffer Explosion() {
    Buffer b(Samples(2.2f));
    Rng r(21);
    AddNoiseBurst(b, r, 0, 0.001f, 0.08f, Biquad::LowPass(6000, 0.7f), 0.8f);
    // The body: dark noise whose loudness churns slowly, like a rolling fireball.
    Biquad lp = Biquad::LowPass(3000, 0.8f), churn = Biquad::LowPass(12, 0.7f);
    // Each pass draws noise twice, first for the slow churn and then for the body, so the two are
    // not copies of one another.
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        lp.SetLowPass(150 + 3000 * std::exp(-t / 0.25f), 0.8f);
        // A 12 Hz low-pass leaves little of the noise, hence the factor of 4. The clamp to 0.2 to
        // 1.4 on the next line keeps the loudness from dropping out, turning negative or spiking.
        float m = 0.6f + 4.0f * churn.Process(r.Bipolar());
        b[i] += 1.8f * Decay(t, 0.01f, 1.9f) * std::clamp(m, 0.2f, 1.4f) * lp.Process(r.Bipolar());
    }
    AddThump(b, 0, 70, 28, 0.3f, 1.4f, 0.9f);
    AddSpecks(b, r, 25, 0.1f, 1.2f, 800, 4000, 0.05f, 0.25f, 0.02f);
    Saturate(b, 3);
    return b;
}

Buffer Punch() {
    Buffer b(Samples(0.3f));
    Rng r(22);
    AddThump(b, 0, 150, 55, 0.03f, 0.12f, 1.0f);
    // The band around 1200 Hz is the smack; the 6 ms burst after it only sharpens the first
    // instant.
    AddNoiseBurst(b, r, 0, 0.0005f, 0.03f, Biquad::BandPass(1200, 0.8f), 0.9f);
    AddNoiseBurst(b, r, 0, 0.0002f, 0.006f, Biquad::HighPass(3500, 0.7f), 0.4f);
    Saturate(b, 1.5f);
    return b;
}

Buffer BloodSplat() {
    Buffer b(Samples(0.45f));
    Rng r(23);
    // A wet squelch: noise through a resonance sliding down, wobbling as it goes.
    Biquad bp = Biquad::BandPass(1800, 3);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        // The centre starts at 1800 Hz and slides towards 400 with a swing of 250 either way, so
        // it stays above 150 Hz and the filter always gets a positive frequency.
        float f = 400 + 1400 * std::exp(-t / 0.08f) + 250 * std::sin(kTau * 17 * t);
        bp.SetBandPass(f, 3);
        b[i] += 1.6f * Decay(t, 0.004f, 0.25f) * bp.Process(r.Bipolar());
    }
    for (int k = 0; k < 8; ++k) {  // droplets
        float at = r.Range(0.05f, 0.35f);
        // The start range lies wholly above the end range, so each droplet falls in pitch.
        AddThump(b, at, r.Range(1400, 2500), r.Range(700, 1200), 0.01f, 0.02f, r.Range(0.1f, 0.25f));
    }
    return b;
}

Buffer FireLoop() {
    Buffer b(Samples(2.5f));
    Rng r(24);
    Biquad rumble = Biquad::LowPass(400, 0.7f), wobble = Biquad::LowPass(3, 0.7f),
           hiss = Biquad::HighPass(3000, 0.7f);
    float brown = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        // Adds up noise with a small leak, which favours low frequencies. The factor 0.995 stops
        // the sum from drifting away: it cannot exceed 0.05 / 0.005 = 10.
        brown = 0.995f * brown + 0.05f * r.Bipolar();
        // Noise below 3 Hz makes the fire swell and sink. It is weak after the filter, hence the
        // factor of 6, and it is clamped below.
        float level = 0.7f + 6.0f * wobble.Process(r.Bipolar());
        b[i] +=
            0.35f * std::clamp(level, 0.3f, 1.2f) * rumble.Process(brown) + 0.05f * hiss.Process(r.Bipolar());
    }
    AddSpecks(b, r, 45, 0, 2.5f, 1500, 6000, 0.1f, 0.5f, 0.006f);
    AddSpecks(b, r, 6, 0, 2.5f, 600, 2000, 0.4f, 0.8f, 0.012f);  // louder pops
    // Must follow the last layer, so that crackles in the final 0.3 seconds are blended into the
    // start. The loop comes out 2.2 seconds long.
    MakeLoop(b, 0.3f);
    return b;
}

Buffer Freeze() {
    Buffer b(Samples(1.2f));
    Rng r(25);
    Biquad bp = Biquad::BandPass(800, 2);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        // The band climbs from 800 to 5000 Hz in 0.8 seconds and then stays there while the noise
        // fades.
        bp.SetBandPass(800 + 4200 * std::min(1.0f, t / 0.8f), 2);
        b[i] += 0.5f * Decay(t, 0.15f, 1.0f) * bp.Process(r.Bipolar());
    }
    for (int k = 0; k < 12; ++k)  // crystals forming
        AddModes(b, r.Range(0.05f, 0.9f), r.Range(2500, 5500), {{1, 1, 0.15f}, {2.3f, 0.3f, 0.08f}},
                 r.Range(0.15f, 0.3f));
    AddSpecks(b, r, 6, 0.1f, 0.7f, 4000, 8000, 0.1f, 0.2f, 0.004f);
    return b;
}

Buffer Coin() {
    // The second note starts where the first ends and fills the rest: 0.08 + 0.42 = 0.5 seconds.
    // No noise is used, so there is no Rng.
    Buffer b(Samples(0.5f));
    AddTone(b, 0, 0.08f, 988, 0.5f, 0.5f);       // B5
    AddTone(b, 0.08f, 0.42f, 1319, 0.4f, 0.5f);  // E6
    return b;
}

Buffer Crack() {
    Buffer b(Samples(0.25f));
    Rng r(26);
    // The gaps of 12, 18 and 15 ms are uneven and the loudness varies, so the snaps sound like
    // splintering and not like a buzz.
    for (float at : {0.0f, 0.012f, 0.03f, 0.045f})
        AddNoiseBurst(b, r, at, 0.0002f, 0.008f, Biquad::HighPass(1200, 0.7f), r.Range(0.6f, 1.0f));
    AddNoiseBurst(b, r, 0, 0.001f, 0.05f, Biquad::BandPass(700, 1), 0.6f);
    return b;
}

Buffer Refuel() {
    Buffer b(Samples(0.8f));
    Rng r(27);
    float phase = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        float f = 300 + 600 * std::min(1.0f, t / 0.6f) + 40 * std::sin(kTau * 9 * t);
        // The pitch changes all the time, so the phase is summed step by step; f times t would
        // jump whenever f moved.
        phase += kTau * f / kRate;
        float bubbles = 0.6f + 0.4f * std::sin(kTau * 25 * t);
        // Opens over 30 ms and closes over the last 150 ms. The 0.8 repeats the buffer length and
        // must change with it.
        float env = std::min(1.0f, t / 0.03f) * std::min(1.0f, (0.8f - t) / 0.15f);
        b[i] += 0.5f * env * bubbles * std::sin(phase);
    }
    for (int k = 0; k < 10; ++k) {
        float at = r.Range(0.02f, 0.65f);
        // Here the end range lies above the start range, so each bubble rises in pitch.
        AddThump(b, at, r.Range(500, 900), r.Range(900, 1500), 0.01f, 0.025f, 0.2f);
    }
    return b;
}

Buffer CameraShutter() {
    Buffer b(Samples(0.2f));
    Rng r(28);
    // Two equal clicks 90 ms apart, with the softer blade noise between them.
    for (float at : {0.0f, 0.09f}) {
        AddNoiseBurst(b, r, at, 0.0002f, 0.01f, Biquad::HighPass(2500, 0.7f), 0.8f);
        AddModes(b, at, 1800, {{1, 1, 0.02f}, {2.4f, 0.4f, 0.015f}}, 0.4f);
    }
    AddNoiseBurst(b, r, 0.02f, 0.01f, 0.05f, Biquad::BandPass(1500, 2), 0.25f);  // the blades
    return b;
}

Buffer EngineLoop() {
    // 55 Hz firing with a pulse every other cycle; one second holds whole cycles, so it loops.
    Buffer b(Samples(1.2f));
    Rng r(29);
    Biquad lp = Biquad::LowPass(500, 0.7f);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        float tone = 0;
        // Twelve harmonics up to 660 Hz, each weaker in proportion to its number. The offset of n
        // * 0.7 shifts them against each other, so their peaks do not all fall together.
        for (int n = 1; n <= 12; ++n) tone += std::sin(kTau * 55 * n * t + n * 0.7f) / n;
        float pulse = 0.7f + 0.3f * std::sin(kTau * 27.5f * t);
        b[i] += 0.3f * pulse * tone + 0.15f * lp.Process(r.Bipolar());
    }
    // Passing true selects the linear blend, and the 0.2 second fade shortens the buffer to one
    // second.
    MakeLoop(b, 0.2f, true);
    return b;
}

Buffer ChainsawBuzz() {
    // A small two-stroke at full revs: a rasping 130 Hz sawtooth, the chain's hiss over it, the
    // revs wavering a little; half a second that the held saw plays again and again.
    Buffer b(Samples(0.5f));
    Rng r(41);
    Biquad hp = Biquad::HighPass(3000, 0.7f);
    Biquad body = Biquad::LowPass(2400, 0.9f);
    float phase = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        float f = 130 + 8 * std::sin(kTau * 6 * t);
        // The phase counts turns from 0 to 1, not radians, so the sawtooth on the line below can
        // be read straight from it.
        phase += f / kRate;
        phase -= std::floor(phase);
        float saw = 2 * phase - 1;
        // The noise is about three times stronger in the first fifth of each turn, so the rasp
        // pulses with the engine instead of lying over it evenly.
        float rasp = body.Process(saw + 0.35f * r.Bipolar() * (phase < 0.2f ? 1.0f : 0.3f));
        b[i] += 0.55f * rasp + 0.12f * hp.Process(r.Bipolar());
    }
    Saturate(b, 1.6f);
    // These fades are longer than the ones Render adds afterwards, and the two multiply.
    FadeEdges(b, 0.01f, 0.04f);
    return b;
}

Buffer EngineStart() {
    // The starter cranks three times, the engine catches and revs up, then settles to idle.
    Buffer b(Samples(1.4f));
    Rng r(31);
    Biquad lp = Biquad::LowPass(700, 0.7f);
    float phase = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = TimeOf(i);
        float v = 0;
        if (t < 0.45f) {
            // Starts again from 0 every 0.15 seconds, which gives three cranks before 0.45. Both
            // exponentials on the next line fall with it, so each crank is a separate stroke.
            const float crank = std::fmod(t, 0.15f);
            v = 0.5f * std::exp(-crank * 30) * lp.Process(r.Bipolar()) + 0.2f * std::sin(kTau * 18 * t) * std::exp(-crank * 12);
        } else {
            const float u = t - 0.45f;
            // About 60 Hz when the engine catches, near 118 at u = 0.25 and about 54 at the end.
            // The middle term is the burst of revs and the last one lifts the idle slightly.
            const float f = 40 + 70 * std::exp(-std::pow(u - 0.25f, 2.0f) * 20) + 15 * (1 - std::exp(-u * 3));
            phase += kTau * f / kRate;
            float tone = 0;
            for (int n = 1; n <= 10; ++n) tone += std::sin(n * phase + n * 0.5f) / n;
            // Multiplying by u * 12 brings the engine in over about 83 ms, so it does not cut in
            // abruptly after the last crank.
            v = 0.35f * tone * std::min(1.0f, u * 12) * Decay(u, 0.0f, 2.5f) + 0.08f * lp.Process(r.Bipolar());
        }
        b[i] = v;
    }
    return b;
}

Buffer RotorStart() {
    // Blades beating the air: noise chopped by a blade-pass rate that winds up from slow to fast.
    Buffer b(Samples(1.6f));
    Rng r(37);
    Biquad band = Biquad::BandPass(300, 0.9f);
    Biquad low = Biquad::LowPass(120, 0.7f);
    float phase = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = TimeOf(i);
        // Rises from 4 blade passes a second towards 18, reaching about 17.6 by the end.
        const float rate = 4 + 14 * (1 - std::exp(-t * 2.2f));
        phase += rate / kRate;
        // The sixth power narrows the wave into separate beats: it is 1 at the top of a turn, but
        // only about 0.016 a quarter turn later.
        const float chop = std::pow(0.5f + 0.5f * std::cos(kTau * phase), 6.0f);
        const float whine = 0.05f * std::sin(kTau * (300 + 500 * (1 - std::exp(-t * 2))) * t);
        b[i] = chop * (0.6f * band.Process(r.Bipolar()) + 0.5f * low.Process(r.Bipolar())) + whine * std::min(1.0f, t * 4);
    }
    return b;
}

Buffer SaucerHum() {
    // A wobbling electric hum with a shimmer on top.
    Buffer b(Samples(1.5f));
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = TimeOf(i);
        const float wob = std::sin(kTau * 5 * t);
        const float f = 160 + 25 * wob;
        const float v = 0.5f * std::sin(kTau * f * t) + 0.25f * std::sin(kTau * 2.01f * f * t) +
                        0.12f * std::sin(kTau * (1800 + 300 * wob) * t);
        // Opens over a sixth of a second. The slow decay still leaves about 3 percent at the end
        // of the buffer, which Render's fade then takes down.
        b[i] = v * std::min(1.0f, t * 6) * Decay(t, 0.0f, 3.0f);
    }
    return b;
}

Buffer Whoosh() {
    // A thrown blade or spear: band-passed air rising then falling past the ear.
    Buffer b(Samples(0.35f));
    Rng r(31);
    Biquad bp = Biquad::BandPass(600, 1.5f);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        // One half sine drives both the loudness and the band centre, so the sound is loudest and
        // brightest together, at 0.15 seconds and 2700 Hz. After 0.3 seconds it stays at
        // practically zero.
        float sweep = std::sin(3.14159f * std::min(1.0f, t / 0.3f));
        bp.SetBandPass(500 + 2200 * sweep, 1.5f);
        b[i] += 0.9f * sweep * bp.Process(r.Bipolar());
    }
    return b;
}

Buffer FlameBurst() {
    // A gout of flame: a soft roar of dark noise with crackles.
    Buffer b(Samples(0.5f));
    Rng r(32);
    // The corner falls from 1750 to 250 Hz, so the roar starts open and ends dull, while the
    // specks supply the high frequencies.
    AddSweptNoise(b, r, 250, 1500, 0.12f, 0.35f, 1.0f);
    AddSpecks(b, r, 14, 0.02f, 0.4f, 1500, 5000, 0.08f, 0.2f, 0.004f);
    return b;
}

Buffer MagicCast() {
    // A spell leaving the staff: a rising shimmer of bright partials.
    Buffer b(Samples(0.7f));
    Rng r(33);
    // Eight notes start 40 ms apart, each 1.19 times higher than the last, from 700 Hz to about
    // 2366. Each rings for about 0.25 seconds, so neighbours overlap into a shimmer.
    for (int k = 0; k < 8; ++k)
        AddModes(b, 0.04f * k, 700 * std::pow(1.19f, static_cast<float>(k)), {{1, 1, 0.25f}, {2.01f, 0.4f, 0.15f}},
                 0.25f);
    AddSweptNoise(b, r, 3000, 4000, 0.2f, 0.3f, 0.15f);
    return b;
}

Buffer SonicBlast() {
    // A speaker's pressure wave: a deep pulse with a buzzing edge.
    Buffer b(Samples(0.6f));
    Rng r(34);
    AddThump(b, 0, 90, 40, 0.1f, 0.35f, 1.2f);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        // A 120 Hz sawtooth; taking away 0.5 centres it on zero, so it adds no constant offset
        // before the saturation.
        b[i] += 0.35f * Decay(t, 0.005f, 0.25f) * (std::fmod(t * 120, 1.0f) - 0.5f);
    }
    Saturate(b, 2);
    return b;
}

Buffer RocketLaunch() {
    // Ignition and a hissing burn.
    Buffer b(Samples(1.2f));
    Rng r(35);
    AddNoiseBurst(b, r, 0, 0.001f, 0.06f, Biquad::LowPass(4000, 0.7f), 0.8f);
    Biquad bp = Biquad::BandPass(1200, 0.8f);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float t = TimeOf(i);
        // The burn swells in over 50 ms, which leaves the ignition burst clear at the very start.
        b[i] += 0.7f * Decay(t, 0.05f, 0.9f) * bp.Process(r.Bipolar());
    }
    AddThump(b, 0, 110, 50, 0.05f, 0.2f, 0.6f);
    return b;
}

}  // namespace

// The table is built on the first call and kept for the rest of the program, so the reference
// stays valid. A recipe marked as looping has to call MakeLoop itself, as FireLoop and EngineLoop
// do, because the flag only tells Render to leave the ends alone.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"SFX_ItemDrop", "an item lands: soft thud with a small bounce", 0.8f, false, &Drop},
        {"SFX_ConcreteImpact", "a hit on concrete: thump, gritty crack, debris", 0.85f, false,
         &ConcreteImpact},
        {"SFX_MetalHit", "a hit on metal: ringing inharmonic partials", 0.7f, false, &MetalHit},
        {"SFX_PlasticImpact", "a hit on plastic: hollow tok with a rattle", 0.7f, false, &PlasticImpact},
        {"SFX_WoodImpact", "a hit on wood: short knock", 0.75f, false, &WoodImpact},
        {"SFX_ButtonClicked", "interface button: rising pop", 0.6f, false, &ButtonClicked},
        {"Click", "small tick (toggles, sliders, selection)", 0.5f, false, &Click},
        {"ShotPistol", "pistol shot", 0.9f, false, &ShotPistol},
        {"ShotRifle", "rifle shot: supersonic snap, long tail", 0.95f, false, &ShotRifle},
        {"ShotShotgun", "shotgun blast: deep boom", 0.95f, false, &ShotShotgun},
        {"Explosion", "explosion: crack, rolling body, rumble, debris", 0.98f, false, &Explosion},
        {"Punch", "punch landing on a body", 0.85f, false, &Punch},
        {"BloodSplat", "wet splat with droplets", 0.7f, false, &BloodSplat},
        {"FireLoop", "burning crackle, loops seamlessly", 0.5f, true, &FireLoop},
        {"Freeze", "icy shimmer and forming crystals", 0.6f, false, &Freeze},
        {"Coin", "coin pick-up: two bright notes", 0.55f, false, &Coin},
        {"Crack", "sharp crack (breaking bone, glass)", 0.8f, false, &Crack},
        {"Refuel", "bubbling rising tone", 0.6f, false, &Refuel},
        {"CameraShutter", "camera shutter: two mechanical clicks", 0.6f, false, &CameraShutter},
        {"EngineLoop", "car engine idle, loops seamlessly", 0.5f, true, &EngineLoop},
        {"ChainsawBuzz", "a running chainsaw: rasping two-stroke with chain hiss", 0.6f, false, &ChainsawBuzz},
        {"DroneStart", "a drone's rotors spinning up: rising buzz", 0.6f, false, &DroneStart},
        {"UfoBeam", "a UFO's beam: wobbling hum under a falling glide", 0.6f, false, &UfoBeam},
        {"EngineStart", "an engine cranks, catches and revs", 0.75f, false, &EngineStart},
        {"RotorStart", "helicopter blades winding up", 0.7f, false, &RotorStart},
        {"SaucerHum", "flying saucer: wobbling electric hum", 0.55f, false, &SaucerHum},
        {"Whoosh", "a thrown blade or spear passing", 0.7f, false, &Whoosh},
        {"FlameBurst", "a gout of flame: soft roar with crackles", 0.7f, false, &FlameBurst},
        {"MagicCast", "a spell leaving a staff: rising shimmer", 0.6f, false, &MagicCast},
        {"SonicBlast", "a speaker's pressure wave: deep buzzing pulse", 0.85f, false, &SonicBlast},
        {"RocketLaunch", "a rocket igniting and burning", 0.8f, false, &RocketLaunch},
        {"TeslaZap", "a Tesla coil's arc: snap, buzz and crackle", 0.75f, false, &TeslaZap},
        {"CannonBoom", "a cannon: crack, deep boom, low rumble", 0.95f, false, &CannonBoom},
        {"RayGunZap", "a ray gun: a wobbling tone diving down", 0.65f, false, &RayGunZap},
    };
    return recipes;
}

Buffer Render(const Recipe& recipe) {
    Buffer b = recipe.make();
    // The level is the highest absolute sample. Scaling comes before fading, and a fade can only
    // lower samples, so the level is never exceeded.
    Normalize(b, recipe.level);
    // Fades 22 samples in and 882 out, so the effect neither starts nor stops with a click. On a
    // loop the same fades would leave a dip at the seam.
    if (!recipe.loop) FadeEdges(b, 0.0005f, 0.02f);
    return b;
}

}  // namespace soundgen
