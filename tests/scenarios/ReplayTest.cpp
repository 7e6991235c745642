// Replays from the player's side: the shipped start-up, a minute of play on the City map (spawns,
// a dragged crate, a sword fight, a burning figure, a grenade, the FIGHT button), then the pause
// window's replay played at 1x, at 2x and frame by frame, each reaching the live run's world.
#include "game/replay/ReplayControls.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

class ReplayTest : public SandboxScenario {
protected:
    void Steps(const Json& steps) { RunOk(steps.dump()); }
    Json Hash() { return Ask("worldhash"); }
    Json Replay() { return Ask("replay"); }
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
    // screen meanwhile is not the game's.
    Steps({{{"replay", {{"speed", 1}}}}, {{"frames", 40}}});
    Json playing = Replay();
    EXPECT_EQ(playing["state"], "playing");
    EXPECT_NEAR(playing["frame"].get<int>(), 38, 2) << playing.dump();
    EXPECT_NE(Hash(), live) << "the replay runs from the start again";
    EXPECT_LT(Ask("registry")["units"].get<int>(), live["units"].get<int>());
    Steps({{{"drag", {{"from", {3, 0.6}}, {"to", {0, 4}}, {"seconds", 0.5}, {"space", "world"}}}},
           {{"spawn", {{"template", "Human"}, {"at", {1, 1.2}}}}}});
    int ran = 0;
    while (Replay()["state"] != "idle" && ran < frames + 100) {
        Steps({{{"frames", 60}}});
        ran += 60;
    }
    EXPECT_EQ(Replay()["frame"], frames);
    EXPECT_NEAR(ran, frames, 200) << "one recorded frame per frame";
    EXPECT_EQ(Hash(), live) << "the replay reaches the live world";
    EXPECT_EQ(Replay()["recording"]["frames"], frames) << "recording carries on from the end";

    // 2x: two recorded frames per frame.
    Steps({{{"replay", {{"speed", 2}}}}, {{"frames", 10}}});
    EXPECT_NEAR(Replay()["frame"].get<int>(), 16, 3);
    ran = 0;
    while (Replay()["state"] != "idle" && ran < frames) {
        Steps({{{"frames", 30}}});
        ran += 30;
    }
    EXPECT_NEAR(ran, frames / 2, 100) << "twice as fast";
    EXPECT_EQ(Hash(), live) << "2x reaches the same world";

    // Frame by frame: each press runs one recorded frame, and the world holds in between.
    Steps({{{"replay", {{"speed", "frame"}}}}, {{"frames", 3}}});
    const int at = Replay()["frame"];
    const Json held = Hash();
    Steps({{{"frames", 5}}});
    EXPECT_EQ(Replay()["frame"], at);
    EXPECT_EQ(Hash(), held) << "nothing moves between two frames";
    for (int i = 1; i <= 3; ++i) {
        Steps({{{"press", "ReplayStep"}}});
        EXPECT_EQ(Replay()["frame"], at + i);
    }
    EXPECT_NE(Hash(), held);
    Steps({{{"frames", 20}}, {{"press", "ReplayFast"}}, {{"seconds", 1}}, {{"replay", "end"}}});
    EXPECT_EQ(Hash(), live) << "stepping and holding do not change where the replay ends";
}

TEST_F(ReplayTest, LeavingAReplayReturnsToTheLiveWorldAndThePauseWindowStartsOne) {
    Steps({{{"spawn", {{"template", "Human"}, {"at", {-2, 1.2}}}}},
           {{"spawn", {{"template", "WoodenBox"}, {"at", {2, 3}}}}},
           {{"seconds", 4}}});
    const Json live = Hash();
    Steps({{{"press", "Pause"}}, {{"frames", 20}}, {{"press", "Replay"}}, {{"frames", 30}}});
    EXPECT_EQ(Replay()["state"], "playing");
    EXPECT_NE(game::ReplayControls::Instance(), nullptr) << "the controls are on screen";
    Steps({{{"press", "ReplayLeave"}}});
    EXPECT_EQ(Replay()["state"], "leaving");
    Steps({{{"replay", "end"}}});
    EXPECT_EQ(Hash(), live) << "back where the live run was";
    EXPECT_EQ(game::ReplayControls::Instance(), nullptr) << "the controls are gone";
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupPause"}) << "as when Replay was pressed";
}

}  // namespace
}  // namespace bb::scenario
