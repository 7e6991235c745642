// The daily gift calendar, opened from the sandbox screen's gift button: claim, early claim, the
// taken looks, the page, and the granted entries showing in the catalogue with their badge.
#include <gtest/gtest.h>

#include "game/config/ConfigManager.h"
#include "game/save/GameManager.h"
#include "game/screens/PopupDaily.h"
#include "scenarios/SandboxScenario.h"

namespace bb::scenario {
namespace {

// Presses the gift calendar's buttons by script and checks a claim from several sides: the buttons
// on show, the taken marks of the seven slots, the counters in GameManager and the saved library.
// Open comes first, since it presses the sandbox's gift button and hands back the popup that the
// checks read. GetRewarded holds a zero-based index of the last claimed gift, so one claim gives 0
// and a full week gives 6.
class DailyRewardTest : public SandboxScenario {
protected:
    game::PopupDaily* Open() {
        RunOk(R"([{"press": "DailyButton"}, {"frames": 1}])");
        return game::PopupDaily::instance.Get();
    }
    // Being shown is judged by whether Element finds the name: a null result counts as not shown.
    bool Shown(const char* name) { return !Element(name).is_null(); }
    std::vector<bool> Taken(game::PopupDaily& p) {
        std::vector<bool> out;
        for (const auto& slot : p.dataDailies) out.push_back(slot->IsTakenShown());
        return out;
    }
    game::GameManager& Gm() { return *game::GameManager::Instance(); }
};

TEST_F(DailyRewardTest, TheFirstRewardIsClaimedAtOnceAndShowsInTheCatalogueAsNew) {
    game::PopupDaily* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->dataDailies.size(), 7u);
    EXPECT_TRUE(Shown("Claim"));
    EXPECT_FALSE(Shown("ClaimEarly"));
    EXPECT_EQ(Taken(*popup), std::vector<bool>(7, false));
    RunOk(R"([{"press": "Claim"}, {"frames": 1}])");
    EXPECT_EQ(Gm().GetRewarded(), 0);
    EXPECT_EQ(Gm().GetDay(), 0);
    EXPECT_TRUE(Gm().gamerData().GetLibrarySave(game::TypeMod::MONSTER).HasItem("Giant"));
    EXPECT_EQ(Taken(*popup)[0], true);
    EXPECT_EQ(Taken(*popup)[1], false);
    // The same day, the next gift is offered early only.
    EXPECT_FALSE(Shown("Claim"));
    EXPECT_TRUE(Shown("ClaimEarly"));
    // The popup is closed first, because the checks that follow read and press the sandbox's own
    // icons.
    RunOk(R"([{"press": "Close"}, {"frames": 1}])");
    // The granted figure is in its grid with the badge, and spawns.
    bool found = false;
    const Json unitTab = Sandbox();
    // The header is compared with its leading space, so " MONSTER" must match to the character or
    // the icon is not looked at.
    for (const Json& g : unitTab["grids"])
        if (g["header"] == " MONSTER")
            for (const Json& icon : g["icons"])
                if (icon["code"] == "Giant") found = icon["new"].get<bool>();
    EXPECT_TRUE(found);
    RunOk(R"([{"press": "IconGiant"}])");
    TapWorld({0, 4});
    EXPECT_EQ(Ask("units")[0]["codeName"], "Giant");
}

TEST_F(DailyRewardTest, EarlyClaimsRunThroughTheWeekAndTheNextDayOffersTheClaimAgain) {
    game::PopupDaily* popup = Open();
    RunOk(R"([{"press": "Claim"}, {"frames": 1}])");
    // The plain claim took slot 0, so passes 1 to 6 take the other six slots.
    for (int i = 1; i < 7; ++i) {
        ASSERT_TRUE(Shown("ClaimEarly")) << i;
        RunOk(R"([{"press": "ClaimEarly"}, {"frames": 1}])");
        // The page follows the slot just claimed: after the pass with i = 3 it is 3.
        EXPECT_EQ(popup->currentPage, std::min(i, 6));
    }
    EXPECT_EQ(Gm().GetRewarded(), 6);
    EXPECT_EQ(Taken(*popup), std::vector<bool>(7, true));
    EXPECT_FALSE(Shown("Claim"));
    EXPECT_FALSE(Shown("ClaimEarly"));
    EXPECT_EQ(popup->currentPage, 6);
    const auto& rewards = game::ConfigManager::Instance().DailyRewardConfig().Rewards;
    // The library to search comes from the reward itself, its Feature text being turned into a
    // TypeMod.
    for (const game::DataItem& r : rewards)
        EXPECT_TRUE(Gm().gamerData().GetLibrarySave(game::ToEnum<game::TypeMod>(r.Feature)).HasItem(r.CodeName))
            << r.CodeName;
}

TEST_F(DailyRewardTest, AClaimTheDayAfterTheLastOneIsOfferedByTheClaimButton) {
    Open();
    RunOk(R"([{"press": "Claim"}, {"press": "Close"}, {"frames": 1}])");
    // The last claim was yesterday.
    Gm().SetDay(Gm().GetDay(), game::GameManager::TodayNumber(-1));
    game::PopupDaily* popup = Open();
    EXPECT_TRUE(Shown("Claim"));
    EXPECT_FALSE(Shown("ClaimEarly"));
    // The popup reopens on the page of the last claimed gift, index 0, and moves to 1 with the
    // claim below.
    EXPECT_EQ(popup->currentPage, 0);
    RunOk(R"([{"press": "Claim"}, {"frames": 1}])");
    EXPECT_EQ(Gm().GetRewarded(), 1);
    EXPECT_TRUE(Gm().gamerData().GetLibrarySave(game::TypeMod::LIVING).HasItem("Kid"));
    EXPECT_EQ(popup->currentPage, 1);
}

}  // namespace
}  // namespace bb::scenario
