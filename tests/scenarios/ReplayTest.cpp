// Replays from the player's side: the shipped start-up, a minute of play on the City map (spawns,
// a dragged crate, a sword fight, a burning figure, a grenade, the FIGHT button), then the pause
// window's replay played at 1x, at 2x and frame by frame, each reaching the live run's world.
#include "game/replay/ReplayCheckpoint.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplayPlayer.h"
#include "game/util/GameRandom.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

class ReplayTest : public SandboxScenario {
protected:
    void Steps(const Json& steps) { RunOk(steps.dump()); }
    Json Hash() { return Ask("worldhash"); }
    Json Replay() { return Ask("replay"); }
    // A step that must fail; returns what the driver said.
    std::string Refused(const Json& step) {
        err.str("");
        EXPECT_EQ(Run(Json::array({step}).dump()), 2) << step.dump();
        return err.str();
    }
    std::string ItemName(const std::string& code) {
        for (const Json& item : Ask("items"))
            if (item["codeName"] == code) return item["name"];
        return "";
    }

    // About a minute of play, each kind of thing the world does at least once.
    void PlayAMinute() {
        Steps({{{"spawn", {{"template", "Human"}, {"at", {-3, 1.2}}}}},
               {{"spawn", {{"template", "Zombie"}, {"at", {-1.5, 1.2}}, {"left", true}}}},
               {{"spawn", {{"template", "Sword"}, {"at", {-3.3, 1.0}}}}},
               {{"spawn", {{"template", "WoodenBox"}, {"at", {3, 3}}}}},
               {{"spawn", {{"template", "WoodenBox"}, {"at", {6, 0.6}}}}},
               {{"seconds", 2}},
               {{"drag", {{"from", {3, 0.52}}, {"to", {4.5, 2.5}}, {"seconds", 0.6}, {"space", "world"}}}},
               {{"behave", {{"unit", 0}, {"team", 1}, {"autoAttack", true}, {"pickUp", true}}}},
               {{"behave", {{"unit", 1}, {"team", 2}, {"autoAttack", true}}}},
               {{"seconds", 12}},
               {{"spawn", {{"template", "Human"}, {"at", {8, 1.2}}}}},
               {{"seconds", 1}},
               {{"burn", {{"unit", 2}, {"part", "BodyUp"}, {"dmg", 0.2}, {"rate", 0.1}}}},
               {{"seconds", 8}},
               {{"spawn", {{"template", "Grenade"}, {"at", {6.5, 1.5}}}}},
               {{"seconds", 1}}});
        const std::string grenade = ItemName("Grenade");
        ASSERT_FALSE(grenade.empty()) << Ask("items").dump();
        Steps({{{"use", grenade}},
               {{"seconds", 6}},
               {{"spawn", {{"template", "Human"}, {"at", {-6, 1.2}}}}},
               {{"spawn", {{"template", "Robot"}, {"at", {-8, 1.2}}}}},
               {{"fight", true}},
               {{"seconds", 15}},
               {{"tap", {0, 2}}, {"space", "world"}},
               {{"seconds", 15}}});
    }
};

TEST_F(ReplayTest, AMinuteOfPlayReplaysToTheLiveWorldAtOnceTwiceAndFrameByFrame) {
    PlayAMinute();
    const Json live = Hash();
    const Json recorded = Replay();
    ASSERT_EQ(recorded["state"], "idle");
    ASSERT_EQ(recorded["recording"]["map"], "MapCity");
    const int frames = recorded["recording"]["frames"];
    ASSERT_GE(frames, 60 * 60) << "recorded since the map was entered";
    ASSERT_GE(live["units"].get<int>(), 5);

    // 1x: the map loads again and the recording plays one frame per frame; a finger on the
    // screen meanwhile is not the game's, and a script cannot change the world either.
    Steps({{{"replay", {{"speed", 1}}}}, {{"frames", 40}}});
    const Json playing = Replay();
    EXPECT_EQ(playing["state"], "playing");
    EXPECT_EQ(playing["frames"], frames);
    EXPECT_EQ(playing["frame"], 39) << "the map loads in the first frame";
    EXPECT_NE(Hash(), live) << "the replay runs from the start again";
    EXPECT_LT(Ask("registry")["units"].get<int>(), live["units"].get<int>());
    Steps({{{"drag", {{"from", {3, 0.6}}, {"to", {0, 4}}, {"seconds", 0.5}, {"space", "world"}}}},
           {{"tap", {1, 1}}, {"space", "world"}}});
    EXPECT_NE(Refused({{"spawn", {{"template", "Human"}, {"at", {1, 1.2}}}}}).find("a replay is running"), std::string::npos);
    Steps({{{"frames", frames - Replay()["frame"].get<int>()}}});
    EXPECT_EQ(Replay()["state"], "idle") << "over with its last frame";
    EXPECT_EQ(Hash(), live) << "the replay reaches the live world";

    // 2x: two recorded frames per frame.
    Steps({{{"replay", {{"speed", 2}}}}, {{"frames", 11}}});
    EXPECT_EQ(Replay()["frame"], 20);
    Steps({{{"frames", (frames - 20) / 2}}});
    if (Replay()["state"] != "idle") Steps({{{"frames", 1}}});  // an odd count: one frame more
    EXPECT_EQ(Replay()["state"], "idle");
    EXPECT_EQ(Hash(), live) << "2x reaches the same world";

    // Frame by frame: each press runs one recorded frame, and the world holds in between.
    Steps({{{"replay", {{"speed", 2}}}}, {{"frames", 600}}, {{"replay", {{"speed", "frame"}}}}, {{"frames", 2}}});
    const int at = Replay()["frame"];
    EXPECT_EQ(at, 599 * 2) << "the first of the 600 frames loads the map";
    const Json held = Hash();
    Steps({{{"frames", 5}}});
    EXPECT_EQ(Replay()["frame"], at);
    EXPECT_EQ(Hash(), held) << "nothing moves between two frames";
    for (int i = 1; i <= 3; ++i) {
        Steps({{{"press", "ReplayStep"}}});
        EXPECT_EQ(Replay()["frame"], at + i);
    }
    EXPECT_NE(Hash(), held);
    // The player's finger on the button works it, though the game sees only the recorded input.
    const Json button = Element("ReplayStep");
    ASSERT_TRUE(button.is_object()) << "the controls are on screen";
    const Json rect = button["rect"];
    Steps({{{"tap", {rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2}}}});
    EXPECT_EQ(Replay()["frame"], at + 4);
    Steps({{{"frames", 20}}, {{"press", "ReplayFast"}}, {{"seconds", 1}}, {{"replay", "end"}}});
    EXPECT_EQ(Hash(), live) << "stepping and holding do not change where the replay ends";
}

TEST_F(ReplayTest, TheShownPartOfALongRecordingComesAtOnceAndLeavingReturnsToTheLiveWorld) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {-2, 1.2}}}}},
           {{"spawn", {{"template", "WoodenBox"}, {"at", {2, 3}}}}},
           {{"seconds", 4}}});
    const Json live = Hash();
    Steps({{{"press", "Pause"}}, {{"frames", 20}}});
    const int frames = Replay()["recording"]["frames"];
    ASSERT_GT(frames, 250);
    // Only the last second is shown: the rest runs first, 60 frames per frame, not drawn.
    const int shown = game::ReplayPlayer::shownFrames;
    game::ReplayPlayer::shownFrames = 60;
    Steps({{{"press", "Replay"}}, {{"frames", 6}}});
    game::ReplayPlayer::shownFrames = shown;
    const Json playing = Replay();
    EXPECT_EQ(playing["state"], "playing");
    EXPECT_GE(playing["frame"].get<int>(), frames - 60) << playing.dump();
    EXPECT_LT(playing["frame"].get<int>(), frames - 50) << "the last second at 1x";
    EXPECT_NE(game::ReplayControls::Instance(), nullptr) << "the controls are on screen";
    Steps({{{"press", "ReplayLeave"}}});
    EXPECT_EQ(Replay()["state"], "idle") << "the rest runs at once";
    EXPECT_EQ(Hash(), live) << "back where the live run was";
    EXPECT_EQ(game::ReplayControls::Instance(), nullptr) << "the controls are gone";
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupPause"}) << "as when Replay was pressed";
}

// The player's way of playing: catalogue picks and taps on the world, a scene saved and loaded
// (and saved over before the replay).
TEST_F(ReplayTest, CataloguePicksTapsAndALoadedSceneReplayToo) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {-2, 1.2}}}}}, {{"seconds", 2}}, {{"save-scene", "one"}}});
    Pick("UNIT", "Zombie");
    TapWorld({0, 2});
    Steps({{{"seconds", 3}}, {{"load-scene", "one"}}, {{"seconds", 2}}});
    Pick("BOMB", "Grenade");
    TapWorld({1, 2});
    Steps({{{"seconds", 3}}});
    const Json live = Hash();
    ASSERT_EQ(Ask("registry")["items"], 1) << "the grenade tapped into the loaded world";
    // The slot is saved over before the replay: the replay loads what the live run loaded.
    Steps({{{"save-scene", "one"}}, {{"replay", {{"speed", 2}}}}, {{"replay", "end"}}});
    EXPECT_EQ(Hash(), live);
}

// The sandbox's zoom alternates with every map entry and the replay enters the map once more: a
// figure tapped in off the screen's centre must land where it did live, not where the other zoom
// puts that point of the screen.
TEST_F(ReplayTest, ARunThatSeededItsChancesMeetsTheSameOnesAfterAMapEntry) {
    // The start of a recording reseeds the world's chances; a seeded run must stay repeatable.
    auto seedAtEntry = [&] {
        game::SeedGameRandom(99);
        const game::ReplayStart start = game::TakeReplayStart(host->engine(), "MapCity");
        return std::make_pair(start.seed, game::GameRandom()());
    };
    EXPECT_EQ(seedAtEntry(), seedAtEntry());
}

TEST_F(ReplayTest, AFigureTappedInLandsWhereItDidLive) {
    Pick("UNIT", "Zombie");
    TapWorld({2.5f, 2.5f});
    Steps({{{"seconds", 2}}});
    const Json live = Hash();
    const float liveX = Ask("units")[0]["parts"][0]["pos"][0].get<float>();
    ASSERT_NEAR(liveX, 2.5f, 0.5f);
    Steps({{{"replay", {{"speed", 1}}}}, {{"replay", "end"}}});
    EXPECT_EQ(Ask("units")[0]["parts"][0]["pos"][0].get<float>(), liveX);
    EXPECT_EQ(Hash(), live);
}

}  // namespace
}  // namespace bb::scenario
