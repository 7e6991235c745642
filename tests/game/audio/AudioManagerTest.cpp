// Named sounds: lookup by code name, one-shot plays through the players made at start, the single
// instance, and the cooldown of SoundsController in game time.
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "game/audio/SoundsController.h"

namespace game {
namespace {

// Plays go to a silent audio system, so the tests need no sound device and judge by its play log:
// which clip, how often, how loud and whether looped. The engine is declared first and so outlives
// the audio.
class AudioManagerTest : public ::testing::Test {
protected:
    bb::Engine engine;
    bb::Audio audio{bb::Audio::Options{.silent = true}};

    // Types must be registered before a template names them, and both helpers below build their
    // objects from templates.
    void SetUp() override {
        bb::RegisterAudioTypes();
        bb::TypeRegistry::Register<AudioManager>();
        bb::TypeRegistry::Register<SoundsController>();
    }
    // Takes the whole JSON array of entries as text. A template error fails the test with the
    // first message.
    AudioManager* MakeManager(const std::string& sounds) {
        std::vector<std::string> errors;
        bb::GameObject* go = bb::InstantiateNode(
            bb::Json::parse(R"({"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": )" +
                            sounds + "}]}"),
            nullptr, "audio test", &errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return go->GetComponent<AudioManager>();
    }
    // Takes the fields without braces, to follow a comma in the template, so the text must hold at
    // least one field.
    SoundsController* MakeController(const std::string& fields) {
        bb::GameObject* go = bb::InstantiateNode(
            bb::Json::parse(R"({"name": "Speaker", "components": [{"type": "SoundsController", )" + fields +
                            "}]}"),
            nullptr, "audio test");
        return go->GetComponent<SoundsController>();
    }
};

// Two entries share the name "Hit"; the lookup must stop at the first, so Crack is never heard.
TEST_F(AudioManagerTest, FirstOfEqualNamesPlaysOnceAtItsVolume) {
    AudioManager* manager = MakeManager(R"([
        {"CodeName": "Hit", "clip": "Sounds/Punch", "volume": 0.5},
        {"CodeName": "Hit", "clip": "Sounds/Crack", "volume": 1},
        {"CodeName": "Drop", "clip": "Sounds/SFX_ItemDrop", "typeSound": "EFFECT"}])");
    ASSERT_EQ(AudioManager::Instance(), manager);
    ASSERT_TRUE(manager->sounds[0].Source.Get());  // a player per entry, made at start
    manager->Play("Hit");
    manager->Play("Hit");  // overlaps the first
    // An unknown name must add nothing to the log, so the total below stays at 2.
    manager->Play("Nobody");
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 2);
    EXPECT_EQ(audio.CountPlays("Sounds/Crack"), 0);
    EXPECT_EQ(audio.playCount(), 2);
    EXPECT_FLOAT_EQ(audio.playLog().back().volume, 0.5f);
    EXPECT_FALSE(audio.playLog().back().loop);
}

TEST_F(AudioManagerTest, SecondManagerRemovesItselfAndFirstStaysInstance) {
    AudioManager* first = MakeManager(R"([{"CodeName": "Hit", "clip": "Sounds/Punch"}])");
    AudioManager* second = MakeManager(R"([{"CodeName": "Hit", "clip": "Sounds/Crack"}])");
    // The second manager gets a frame to remove itself. After that its pointer is only compared,
    // never followed, because the object may be gone.
    engine.RunFrames(1);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_NE(first, second);
    AudioManager::Instance()->Play("Hit");
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 1);
    EXPECT_EQ(audio.CountPlays("Sounds/Crack"), 0);
}

TEST_F(AudioManagerTest, PathPlayedSoundsPlayOnceAtFullVolume) {
    EXPECT_TRUE(PlaySoundPath("resources://Sound/SFX_ItemDrop"));
    // A missing clip returns false, but the attempt is still logged, which is why the log has two
    // entries. The size is asserted first because the checks after it index into the log.
    EXPECT_FALSE(PlaySoundPath("resources://Sound/NoSuchClip"));
    ASSERT_EQ(audio.playLog().size(), 2u);
    EXPECT_FLOAT_EQ(audio.playLog()[0].volume, 1);
    EXPECT_FALSE(audio.playLog()[0].loop);
    EXPECT_TRUE(audio.playLog()[0].found);
}

// Even with a duration of 0 a controller becomes ready again only in its update, so it plays at
// most once per frame.
TEST_F(AudioManagerTest, ControllerWithoutCooldownIsReadyTheNextFrame) {
    MakeManager(R"([{"CodeName": "Hit", "clip": "Sounds/Punch"}])");
    SoundsController* speaker = MakeController(R"("CodeName": "Hit", "StatAwake": true, "Duration": 0)");
    engine.RunFrames(1);  // the first frame plays, and its update ends the zero cooldown
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 1);
    speaker->PlaySound();
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 2);
    speaker->PlaySound();  // within the same frame: not ready yet
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 2);
    engine.RunFrames(1);
    speaker->PlaySound();
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 3);
}

// The cooldown must count scaled time: pausing the game may not use it up.
TEST_F(AudioManagerTest, CooldownRunsInGameTimeAndHoldsWhilePaused) {
    MakeManager(R"([{"CodeName": "Hit", "clip": "Sounds/Punch"}])");
    SoundsController* speaker = MakeController(R"("CodeName": "Hit", "Duration": 0.5)");
    engine.RunFrames(1);
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 0);  // no play at start without StatAwake
    speaker->PlaySound();
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 1);
    // With a time scale of 0 frames still run but game time stands still, so the cooldown begun
    // just before stays at its full 0.5 s.
    engine.time().timeScale = 0;
    engine.RunFrames(120);  // two real seconds of pause
    speaker->PlaySound();
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 1);
    EXPECT_FALSE(speaker->isReadyPlay);
    engine.time().timeScale = 1;
    engine.RunFrames(20);  // 0.33 s: still cooling down
    speaker->PlaySound();
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 1);
    // Now 40 frames have run since the pause, about 0.67 s of game time, which is past the 0.5 s.
    engine.RunFrames(20);
    speaker->PlaySound();
    EXPECT_EQ(audio.CountPlays("Sounds/Punch"), 2);
}

}  // namespace
}  // namespace game
