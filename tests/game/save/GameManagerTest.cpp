#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/save/GameManager.h"
#include "game/util/EnumNames.h"

using namespace game;

namespace {
// A fresh game with the shipped tables and an in-memory store.
struct GameStart : ::testing::Test {
    bb::ScopedPrefs prefs;
    bb::Engine engine;
    GameManager* Boot() {
        GameManager* gm = bb::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine.Frame(1 / 60.f);  // Start loads the record
        return gm;
    }
    bb::KeyValueStore& store() { return prefs.store(); }
};
}  // namespace

TEST_F(GameStart, FirstStartWritesRecordAndDailyKeys) {
    GameManager* gm = Boot();
    ASSERT_EQ(GameManager::Instance(), gm);
    EXPECT_TRUE(gm->loaded);
    EXPECT_TRUE(gm->isNewUser);
    ASSERT_TRUE(store().HasKey("GAMERDATA"));
    EXPECT_EQ(store().GetInt("DayPlay"), -1);
    EXPECT_EQ(store().GetInt("DayTake"), -1);
    EXPECT_EQ(store().GetInt("DaySave"), GameManager::TodayNumber(-1));
    EXPECT_TRUE(gm->IsNextDay(GameManager::TodayNumber()));  // reward 0 is ready today
    EXPECT_EQ(gm->gamerData().UserID().rfind("UserID", 0), 0u);
    EXPECT_EQ(gm->gamerData().timePackages.size(), ConfigManager::Instance().TimePackages().size());
    bb::Json saved = bb::Json::parse(store().GetString("GAMERDATA"));
    for (const char* key : {"UserID", "LibraryItems", "TimePackages", "libraryItems", "timePackages", "ItemNews",
                            "OldItems", "UnlockItem", "AllMods", "AllCustomizes"})
        EXPECT_TRUE(saved.contains(key)) << key;
}

TEST_F(GameStart, SecondStartReadsTheRecordBack) {
    {
        GameManager* gm = Boot();
        gm->UpdateLibraryItem(TypeMod::LIVING, "Ninja");
        bb::Destroy(gm->gameObject());
        engine.Frame(1 / 60.f);
    }
    EXPECT_EQ(GameManager::Instance(), nullptr);
    GameManager* again = Boot();
    EXPECT_FALSE(again->isNewUser);
    EXPECT_TRUE(again->gamerData().UserID().empty());  // the id is written but never read back
    const LibrarySave* living = again->gamerData().libraryItems.Find("LIVING");
    ASSERT_NE(living, nullptr);
    ASSERT_EQ(living->items.size(), 1u);
    EXPECT_EQ(living->items[0].NgayHetHan, "NONE");
}

TEST_F(GameStart, UnreadableRecordIsKeptAsideAndReported) {
    store().SetString("GAMERDATA", "{not json");
    GameManager* gm = Boot();
    EXPECT_TRUE(gm->recordWasUnreadable());
    EXPECT_TRUE(gm->isNewUser);
    EXPECT_EQ(store().GetString(GameManager::kBrokenRecordKey), "{not json");
    EXPECT_TRUE(bb::Json::accept(store().GetString("GAMERDATA")));
}

// Days move on the calendar: on the day the clocks go back (25 hours) the moment 24 hours before a
// late hour is still the same date, and on the day they go forward (23 hours) it is two dates back.
TEST(GameDays, YesterdayIsTheCalendarDayBefore) {
    const char* old = getenv("TZ");
    std::string saved = old ? old : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // central Europe, without the zone database
    tzset();
    struct Case {
        std::time_t utc;
        int days;
        int expected;
    };
    const Case cases[] = {
        {1761517800, -1, 20251025},  // 26 Oct 2025 23:30 local, a 25-hour day
        {1743370200, -1, 20250329},  // 30 Mar 2025 23:30 local, a 23-hour day
        {1743373800, -1, 20250330},  // 31 Mar 2025 00:30 local, just after a 23-hour day
        {1735689600, -1, 20241231},  // 1 Jan 2025 01:00 local
        {1709251200, -1, 20240229},  // 1 Mar 2024 01:00 local, a leap year
        {1709251200, 0, 20240301},
        {1709251200, 365, 20250301},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::DayNumberAt(c.utc, c.days), c.expected) << c.utc << " " << c.days;
    old ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

TEST_F(GameStart, CoinsAndDailyBookkeeping) {
    GameManager* gm = Boot();
    EXPECT_EQ(store().GetInt("FlopsyCoin"), GameManager::kStartingCoins) << "a new player's welcome coins";
    store().DeleteKey("FlopsyCoin");
    EXPECT_EQ(gm->GetCurrency(), 0);
    EXPECT_TRUE(store().HasKey("FlopsyCoin"));
    gm->SetCurrency(30);
    gm->AddCurrency(-50);  // callers refuse spending they cannot afford; the store just adds
    EXPECT_EQ(gm->GetCurrency(), -20);
    EXPECT_EQ(GameManager::DateTimeToInt(2024, 12, 9), 20241209);
    EXPECT_EQ(GameManager::DateTimeToInt(2025, 1, 1), 20250101);
    EXPECT_LT(GameManager::DateTimeToInt(2024, 12, 31), GameManager::DateTimeToInt(2025, 1, 1));
    gm->SetDay(3, 20250305);
    gm->SetRewarded(2);
    EXPECT_EQ(gm->GetDay(), 3);
    EXPECT_EQ(gm->GetDaySave(), 20250305);
    EXPECT_EQ(gm->GetRewarded(), 2);
    EXPECT_FALSE(gm->IsFinishTutorial(RawSaveGameKey::TUTORIAL_UNIT));
    gm->SaveKeyFinish(RawSaveGameKey::TUTORIAL_UNIT);
    EXPECT_EQ(store().GetString("TUTORIAL_UNIT"), "Done");
    EXPECT_TRUE(gm->IsFinishTutorial(RawSaveGameKey::TUTORIAL_UNIT));
    gm->SaveGame(SaveGameProps::PLAYERDATA, "{}");
    EXPECT_EQ(gm->LoadGame(SaveGameProps::PLAYERDATA), std::optional<std::string>("{}"));
    gm->ClearAllSave();
    EXPECT_FALSE(store().HasKey("GAMERDATA"));
}

TEST_F(GameStart, LibraryUpdatesKeepOneEntryButMarkNewTwice) {
    GameManager* gm = Boot();
    int changes = 0;
    gm->OnLibraryChanged.AddListener([&] { ++changes; });
    gm->UpdateLibraryItem(TypeMod::FIREARMS, "AK47");
    gm->UpdateLibraryItem(TypeMod::FIREARMS, "AK47");
    EXPECT_EQ(gm->gamerData().libraryItems.Find("FIREARMS")->items.size(), 1u);
    EXPECT_EQ(std::count(gm->gamerData().ItemNews.begin(), gm->gamerData().ItemNews.end(), "AK47"), 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(GameStart, ModsAreCreatedCachedAndDeleted) {
    GameManager* gm = Boot();
    auto mod = gm->CreateNewMod(TabType::UNIT, "Human");
    ASSERT_TRUE(mod.has_value());
    EXPECT_EQ(mod->ModID.rfind("modID", 0), 0u);
    EXPECT_EQ(mod->TypeString, "LIVING");
    EXPECT_TRUE(gm->gamerData().AllMods.empty());  // not stored until saved
    ASSERT_EQ(gm->SetupDataCache.count(mod->ModID), 1u);
    const DataSetupMod* cached = &gm->SetupDataCache.at(mod->ModID);
    gm->SetupUnitMod(mod->ModID, "{}");  // an existing setup is kept
    EXPECT_EQ(&gm->SetupDataCache.at(mod->ModID), cached);
    EXPECT_EQ(gm->KeySetupData(cached), mod->ModID);
    gm->SaveDataMod(*mod);
    EXPECT_EQ(gm->GetModWithType(TypeMod::LIVING).size(), 1u);
    EXPECT_EQ(gm->GetModWithType(TypeMod::MONSTER).size(), 0u);
    gm->SetEnableInGame(mod->ModID, false);
    EXPECT_FALSE(gm->gamerData().AllMods.Find(mod->ModID)->IsEnableInGame);
    gm->DeletedMod(mod->ModID);
    EXPECT_TRUE(gm->gamerData().AllMods.empty());
    EXPECT_EQ(gm->SetupDataCache.count(mod->ModID), 0u);
    EXPECT_FALSE(gm->CreateNewMod(TabType::UNIT, "NoSuchTemplate").has_value());
}

TEST_F(GameStart, TimersFollowGameTimeAndAreRemovedByOwner) {
    GameManager* gm = Boot();
    bb::GameObject* owner = bb::GameObject::Create("Owner");
    int done = 0, stopped = 0;
    gm->SetTimeLoading(owner, 0.5f).tweenerCore.OnComplete([&] { ++done; });
    gm->SetTimeLoading(owner, 10).tweenerCore.OnKill([&] { ++stopped; });
    bb::Time::SetTimeScale(0);
    engine.RunFrames(60);
    EXPECT_EQ(done, 0);
    bb::Time::SetTimeScale(1);
    engine.RunFrames(40);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(gm->Timeloadings().size(), 2u);  // finished timers stay listed until removed
    gm->RemoveTween(owner);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(gm->Timeloadings().empty());
    gm->RemoveTween(owner);  // nothing left: nothing happens

    // This timer outlives the test's locals (the engine kills it at teardown): count on the heap.
    auto lateKills = std::make_shared<int>(0);
    gm->SetTimeLoading(owner, 10).tweenerCore.OnKill([lateKills] { ++*lateKills; });
    gm->ClearTweenObj(owner);  // leaves the timer running, just forgets it
    EXPECT_TRUE(gm->Timeloadings().empty());
    EXPECT_EQ(*lateKills, 0);
}
