/*
 * Exercises sound lookup, the generated clips, playback with and without a device, audio source
 * components and haptic pulses. The clip tests read the WAV files through SDL directly, so they do
 * not depend on the engine's loader. Most playback tests use a silent Audio, which still resolves
 * clips, logs plays and times voices, while the engine's frames move the clock. One test opens
 * SDL's dummy device to look at real mixer channels and volumes. The generated sounds have to be
 * built before the tests run.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/Template.h"
#include "engine/assets/TextAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// Every clip the sound generator makes (docs/sounds.md lists them with what they are).
const char* const kGeneratedClips[] = {"SFX_ItemDrop",   "SFX_ConcreteImpact",
                                       "SFX_MetalHit",   "SFX_PlasticImpact",
                                       "SFX_WoodImpact", "SFX_ButtonClicked",
                                       "Click",          "ShotPistol",
                                       "ShotRifle",      "ShotShotgun",
                                       "Explosion",      "Punch",
                                       "BloodSplat",     "FireLoop",
                                       "Freeze",         "Coin",
                                       "Crack",          "Refuel",
                                       "CameraShutter",  "EngineLoop",      "EngineStart", "RotorStart", "SaucerHum",
                                       "Whoosh",         "FlameBurst",      "MagicCast",   "SonicBlast", "RocketLaunch",
                                       "TeslaZap",       "CannonBoom",      "RayGunZap"};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the capture must stay at its address until
        // the destructor puts the previous sink back.
        previous_ = SetLogSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() { SetLogSink(std::move(previous_)); }
    bool Contains(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    LogSink previous_;
};

// Samples of a WAV as floats, read with SDL (independent of our loader).
std::vector<float> ReadSamples(const fs::path& file, SDL_AudioSpec& spec) {
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) return {};
    // The bytes are taken as 16-bit samples, two bytes each, so 4 bytes give 2 values. Dividing by
    // 32768 maps them to the range from -1 up to just under 1. The caller checks the format in
    // spec, and an empty result means that loading failed.
    std::vector<float> out(length / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = reinterpret_cast<Sint16*>(buffer)[i] / 32768.0f;
    SDL_FreeWAV(buffer);
    return out;
}

TEST(SoundFileTest, ResourcePathsFindTheGeneratedWavs) {
    auto punch = FindSoundFile("Sounds/Punch");
    ASSERT_TRUE(punch) << "generated sounds missing: build the brawlbox_sounds target";
    EXPECT_EQ(punch->filename(), "Punch.wav");
    // A path with the extension leads to the same file as one without it.
    EXPECT_EQ(FindSoundFile("Sounds/Punch.wav"), punch);
    // The game names some clips by their engine resource path.
    auto drop = FindSoundFile("resources://Sound/SFX_ItemDrop");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->filename(), "SFX_ItemDrop.wav");
    EXPECT_FALSE(FindSoundFile("Sounds/NoSuchSound"));
    EXPECT_FALSE(FindSoundFile("Config/../Sounds/Punch.txt"));
}

TEST(GeneratedSoundsTest, EveryClipIsAudibleUnclippedMonoSixteenBit) {
    for (const char* name : kGeneratedClips) {
        SCOPED_TRACE(name);
        auto file = FindSoundFile(std::string("Sounds/") + name);
        ASSERT_TRUE(file);
        SDL_AudioSpec spec{};
        std::vector<float> s = ReadSamples(*file, spec);
        ASSERT_FALSE(s.empty()) << SDL_GetError();
        EXPECT_EQ(spec.channels, 1);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        // With one channel a sample is a moment in time, so length is count over rate: 22050
        // samples at 44100 Hz last 0.5 s.
        float seconds = static_cast<float>(s.size()) / spec.freq;
        EXPECT_GT(seconds, 0.02f);
        EXPECT_LT(seconds, 3.0f);
        float peak = 0, sum = 0, mean = 0, steepest = 0;
        int clipped = 0;
        // The largest jump between neighbouring samples is the yardstick for the loop seam below.
        // It starts at index 1 because the first sample has no predecessor.
        for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
            sum += v * v;
            mean += v;
            // The comparison adds 1 for a sample at full scale and 0 otherwise.
            clipped += std::fabs(v) > 0.999f;
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_EQ(clipped, 0);
        EXPECT_GT(std::sqrt(sum / s.size()), 0.01f);   // not a lone click in silence
        EXPECT_LT(std::fabs(mean / s.size()), 0.02f);  // no offset that would thump when it starts
        // Ends are quiet (no click) unless the clip loops, where the step from the last sample to the
        // first must be no steeper than the steps inside the clip.
        bool loops = std::string_view(name).ends_with("Loop");
        // For a looping clip the last sample is followed by the first, so a nonzero end is fine as
        // long as the jump fits the clip's own movement. A clip that plays once drops to silence
        // and has to end near zero.
        if (loops)
            EXPECT_LE(std::fabs(s.back() - s.front()), steepest);
        else
            EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
}

// Members are built in order and destroyed in reverse, so the engine exists before the audio and
// outlives it.
class SilentAudioTest : public ::testing::Test {
protected:
    Engine engine;
    Audio audio{Audio::Options{.silent = true}};
};

TEST_F(SilentAudioTest, PlaysAreResolvedCountedAndLogged) {
    EXPECT_TRUE(audio.silent());
    EXPECT_TRUE(audio.PlayOneShot("Sounds/Punch", 0.5f));
    EXPECT_TRUE(audio.PlayOneShot("Sounds/Punch"));  // overlapping
    // Capture begins after the two successful plays, so the single line counted below belongs to
    // the missing clip.
    LogCapture log;
    EXPECT_FALSE(audio.PlayOneShot("Sounds/Missing"));
    EXPECT_FALSE(audio.PlayOneShot("Sounds/Missing"));
    EXPECT_EQ(log.lines.size(), 1u);  // a missing clip is reported once
    EXPECT_TRUE(log.Contains("Sounds/Missing"));
    // Failed plays are logged and counted too: two of Punch and two of Missing make 4, with found
    // telling them apart.
    ASSERT_EQ(audio.playLog().size(), 4u);
    EXPECT_EQ(audio.playLog()[0].clip, "Sounds/Punch");
    EXPECT_FLOAT_EQ(audio.playLog()[0].volume, 0.5f);
    EXPECT_TRUE(audio.playLog()[1].found);
    EXPECT_FALSE(audio.playLog()[2].found);
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 2);
    EXPECT_EQ(audio.playCount(), 4);
    EXPECT_EQ(audio.Load("Sounds/Punch"), audio.Load("Sounds/Punch"));  // loaded once
}

// The clip lasts about 0.3 s. After 12 frames of 1/60 s (0.2 s) the single play is still running,
// and after 24 (0.4 s) it is over, although timeScale is 0 throughout. The loop goes on until it
// is stopped, and a default Voice counts as not playing.
TEST_F(SilentAudioTest, VoicesLastAsLongAsTheirClipInUnscaledTime) {
    const AudioClip* clip = audio.Load("Sounds/Punch");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->seconds, 0.3f, 0.01f);
    Voice once = audio.Play("Sounds/Punch", 1, false);
    Voice loop = audio.Play("Sounds/FireLoop", 1, true);
    engine.time().timeScale = 0;  // paused game time does not hold sounds
    engine.RunFrames(12);         // 0.2 s
    EXPECT_TRUE(audio.IsPlaying(once));
    engine.RunFrames(12);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    EXPECT_FALSE(audio.IsPlaying(Voice{}));
}

TEST_F(SilentAudioTest, UnreadableWavIsReportedAndNotRetried) {
    fs::path root = fs::temp_directory_path() / "brawlbox_audio_test";
    fs::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds" / "Broken.wav") << "RIFF not really";
    // Placed in front so that the temporary folder is searched first. The list is shared by the
    // whole process, so the entry is taken out again before the ASSERT below, which would leave
    // the test early.
    AssetRoots().insert(AssetRoots().begin(), root);
    LogCapture log;
    EXPECT_FALSE(audio.PlayOneShot("Sounds/Broken"));
    EXPECT_FALSE(audio.PlayOneShot("Sounds/Broken"));
    AssetRoots().erase(AssetRoots().begin());
    fs::remove_all(root);
    // Two attempts and one line: the failure is remembered after the first.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("Broken.wav"));
}

TEST_F(SilentAudioTest, AudioSourceFromATemplatePlaysLoopsAndStopsWithItsObject) {
    RegisterAudioTypes();
    Json node = Json::parse(R"({"name": "Campfire", "components": [
        {"type": "AudioSource", "clip": "Sounds/FireLoop", "volume": 0.4, "loop": true, "playOnAwake": true}]})");
    GameObject* fire = InstantiateNode(node, nullptr, "test");
    auto* source = fire->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio.playLog().back().clip, "Sounds/FireLoop");
    EXPECT_TRUE(audio.playLog().back().loop);
    EXPECT_FLOAT_EQ(audio.playLog().back().volume, 0.4f);
    // 300 frames are 5 s, longer than the 3 s limit on the generated clips, so the source can
    // still be playing only because it loops.
    engine.RunFrames(300);
    EXPECT_TRUE(source->isPlaying());
    fire->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    fire->SetActive(true);  // plays again on activation
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The source is stopped while its clip and loop flag change, and the next Play takes up both.
    source->loop = false;
    source->clip = "Sounds/Click";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Five frames are about 0.083 s, enough for the short click to run out by itself.
    engine.RunFrames(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST(DeviceAudioTest, DummyDeviceMixesOverlappingPlaysAndMasterVolume) {
    // SDL's dummy driver opens a device without sound hardware.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Engine engine;
    Audio audio;
    // The driver is chosen when the device opens, so the hint is set before Audio is built and
    // reset straight afterwards to keep it from later tests.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (audio.silent()) GTEST_SKIP() << "no audio device in this environment";
    const AudioClip* clip = audio.Load("Sounds/Explosion");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->chunk);
    EXPECT_NEAR(clip->seconds, 2.2f, 0.02f);
    std::vector<Voice> voices;
    // Forty plays exceed SDL_mixer's default of 8 channels, so the audio has to allocate more for
    // them all to sound at once.
    for (int i = 0; i < 40; ++i) voices.push_back(audio.Play("Sounds/Explosion", 1, false));
    int playing = 0;
    for (Voice v : voices) playing += audio.IsPlaying(v);
    EXPECT_EQ(playing, 40);  // more channels were mixed in rather than dropping sounds
    EXPECT_GE(Mix_Playing(-1), 40);
    audio.SetMasterVolume(0.5f);
    // Passing -1 reads the master volume without changing it. MIX_MAX_VOLUME is 128, so half is
    // 64.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    audio.SetMuted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    // Muting must not overwrite the chosen volume, so unmuting returns to half and not to full.
    audio.SetMuted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    audio.Stop(voices[0]);
    EXPECT_FALSE(audio.IsPlaying(voices[0]));
    audio.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(HapticsTest, PulsesAreCountedOnlyWhileThereAreHapticsAndTheyAreOn) {
    // Pulse is static and acts through a living Haptics object, so a call before one exists must
    // be harmless.
    Haptics::Pulse(HapticType::HeavyImpact);  // none yet: nothing happens
    Haptics haptics;
    Haptics::Pulse(HapticType::HeavyImpact);
    Haptics::Pulse(HapticType::Selection);
    EXPECT_EQ(haptics.pulseCount(), 2);
    EXPECT_EQ(haptics.lastPulse(), HapticType::Selection);
    haptics.enabled = false;
    Haptics::Pulse(HapticType::Warning);
    // The count stays at 2 because the Warning pulse came while haptics were disabled.
    EXPECT_EQ(haptics.pulseCount(), 2);
    HapticType parsed{};
    EXPECT_TRUE(ParseEnumName("MediumImpact", parsed));
    EXPECT_EQ(parsed, HapticType::MediumImpact);
    EXPECT_FALSE(ParseEnumName("Rumble", parsed));
    EXPECT_STREQ(HapticTypeName(HapticType::HeavyImpact), "HeavyImpact");
}

}  // namespace
}  // namespace bb
