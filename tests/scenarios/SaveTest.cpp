// The player's progress on disk as the game keeps it: read at start (whatever a damaged file holds),
// written after each save and when the window loses the focus, and a save that cannot be written
// (another program holding the database, a full disk) reported without losing anything.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "scenarios/ShellScenario.h"

#include "engine/assets/LargePngFixture.h"
#include "engine/core/Log.h"
#include "game/screens/GUIManager.h"
#include "game/resources/PictureText.h"
#include "game/save/GameManager.h"
#include "game/screens/PopupMessage.h"
#include "game/save/SaveReporter.h"
#include "game/startup/GameTypes.h"

namespace bb::scenario {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Another connection to the game's database file, as another process would have.
class Database {
public:
    explicit Database(const fs::path& file) { sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~Database() { sqlite3_close_v2(db_); }
    void Exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
    }
    // "type:literal" of the stored value, or "" when the key is absent.
    std::string Raw(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT typeof(value) || ':' || quote(value) FROM kv WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string raw = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
        sqlite3_finalize(s);
        return raw;
    }
    std::string Text(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string text;
        if (sqlite3_step(s) == SQLITE_ROW)
            text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
        sqlite3_finalize(s);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

class SaveTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        previousSink_ = SetLogSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        SetLogSink(std::move(previousSink_));
        ShellScenario::TearDown();
    }

    fs::path File() const { return dataDir / KeyValueStore::kFileName; }

    // Quits the game, lets `change` work on its database file, and starts the game again.
    void Restart(const std::function<void(Database&)>& change) {
        RestartGame([&] {
            Database db(File());
            change(db);
        });
    }
    // The text of the shown message, or "" when none is shown.
    std::string Message() {
        Json caption = Element("Caption");
        return caption.is_null() ? "" : caption["text"].get<std::string>();
    }
    game::GameManager& Game() { return *game::GameManager::Instance(); }

    std::vector<std::string> errors;

private:
    LogSink previousSink_;
};

// Whatever a flipped bit or another program left under the record's key is kept aside exactly as it
// was, a new record starts, and the player is told once the menu is up.
TEST_F(SaveTest, AnUnreadableRecordOfAnyKindIsKeptAsideAndThePlayerIsTold) {
    struct Case {
        const char* stored;  // SQL literal
        const char* kept;    // as the file holds it afterwards
    };
    const Case cases[] = {
        {"'{\"libraryItems\": [1, 2'", "text:'{\"libraryItems\": [1, 2'"},
        {"X'7B226C69627261727949'", "blob:X'7B226C69627261727949'"},
        {"2.5", "real:2.5"},
        {"17", "integer:17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart([&](Database& db) {
            db.Exec("DELETE FROM kv");
            db.Exec(std::string("INSERT INTO kv VALUES ('GAMERDATA', ") + c.stored + ")");
        });
        if (&c == cases) {
            RunOk(R"([{"frames": 2}])");
            EXPECT_EQ(Message(), "") << "nothing is shown over the loading bar";
            ReachMenu();
        } else {
            ReachMenuQuickly();
        }
        EXPECT_TRUE(Game().recordWasUnreadable());
        EXPECT_TRUE(Game().isNewUser);
        EXPECT_EQ(PopupNames(), (Names{"PopupMenu", "PopupMessage"}));
        EXPECT_EQ(Message(), game::GameManager::kUnreadableRecordMessage);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("kept under \"GAMERDATA_UNREADABLE\"") != std::string::npos;
        }));
        host->store().WaitForWrites();
        Database db(File());
        EXPECT_EQ(db.Raw(game::GameManager::kBrokenRecordKey), c.kept);
        EXPECT_TRUE(Json::accept(db.Text("GAMERDATA"))) << "the new record is on disk";
    }
}

TEST_F(SaveTest, CoinsAndDayKeysOfOtherKindsAreReadWhenTheyFitAndKeptAsideOtherwise) {
    Restart([](Database& db) {
        db.Exec("INSERT INTO kv VALUES ('FlopsyCoin', 150.0), ('DayPlay', 4294967296), ('DaySave', X'00'), "
                "('DayTake', 2)");
    });
    ReachMenuQuickly();
    EXPECT_EQ(Game().GetCurrency(), 150);
    Game().AddCurrency(10);
    EXPECT_EQ(Game().GetCurrency(), 160);
    host->store().WaitForWrites();
    Database db(File());
    EXPECT_EQ(db.Raw("FlopsyCoin"), "integer:160");
    EXPECT_EQ(db.Raw("DayPlay_UNREADABLE"), "integer:4294967296");
    EXPECT_EQ(db.Raw("DaySave_UNREADABLE"), "blob:X'00'");
    EXPECT_EQ(Game().GetDay(), -1) << "the kept-aside day keys start afresh";
    EXPECT_EQ(Game().GetRewarded(), -1);
    EXPECT_EQ(Message(), game::GameManager::kUnreadableValueMessage);
}

TEST_F(SaveTest, EachSaveReachesTheDiskWithoutQuitting) {
    ReachMenuQuickly();
    Game().UpdateLibraryItem(game::TypeMod::LIVING, "Ninja");
    RunOk(R"([{"frames": 2}])");
    host->store().WaitForWrites();
    EXPECT_NE(Database(File()).Text("GAMERDATA").find("Ninja"), std::string::npos);
}

TEST_F(SaveTest, LosingTheFocusOrGoingToTheBackgroundWritesTheStore) {
    ReachMenuQuickly();
    for (Uint32 type : {Uint32(SDL_WINDOWEVENT), Uint32(SDL_APP_WILLENTERBACKGROUND)}) {
        SCOPED_TRACE(type);
        host->store().SetInt("Stage", static_cast<int>(type));  // a value nothing has flushed yet
        SDL_Event event{};
        event.type = type;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
        host->store().WaitForWrites();
        EXPECT_EQ(Database(File()).Raw("Stage"), "integer:" + std::to_string(type));
    }
}

// Another program holding the database, or a disk with no room: the game goes on, says so once,
// keeps the progress in memory and on disk what was there, and the next save writes it all.
TEST_F(SaveTest, ASaveThatCannotBeWrittenIsReportedOnceAndRetried) {
    enum Cause { kLocked, kFull };
    for (Cause cause : {kFull, kLocked}) {  // the full disk first: the file has no free pages yet
        SCOPED_TRACE(cause);
        Restart([](Database& db) { db.Exec("DELETE FROM kv"); });
        ReachMenuQuickly();
        RunOk(R"([{"press": "MapCity"}, {"frames": 2}])");  // playing in the sandbox
        host->store().WaitForWrites();
        Database other(File());
        const std::string before = other.Text("GAMERDATA");
        ASSERT_FALSE(before.empty());
        if (cause == kLocked) other.Exec("BEGIN IMMEDIATE");
        if (cause == kFull) host->store().LimitFilePages(1);
        errors.clear();

        // Far more than the pages the file has, so that the full disk refuses the very first save.
        const std::string name = "Mod" + std::string(100000, 'x');
        Game().UpdateLibraryItem(game::TypeMod::LIVING, name);
        const int coins = Game().GetCurrency();  // a new player's welcome coins
        EXPECT_NO_THROW(Game().AddCurrency(25));
        host->store().WaitForWrites();
        RunOk(R"([{"frames": 2}])");
        EXPECT_TRUE(Game().saveReporter().failing());
        EXPECT_FALSE(errors.empty());
        EXPECT_EQ(Message(), game::SaveReporter::kCannotSaveMessage);
        EXPECT_EQ(other.Text("GAMERDATA"), before) << "what was on disk is untouched";
        EXPECT_EQ(Game().GetCurrency(), coins + 25);

        RunOk(R"([{"seconds": 4.5}])");  // the message goes
        Game().UpdateLibraryItem(game::TypeMod::LIVING, "Again");
        host->store().WaitForWrites();
        RunOk(R"([{"frames": 2}])");
        EXPECT_EQ(Message(), "") << "a run of failures is shown once";

        if (cause == kLocked) other.Exec("ROLLBACK");
        if (cause == kFull) host->store().LimitFilePages(0);
        Game().SaveGame();
        host->store().WaitForWrites();
        RunOk(R"([{"frames": 1}])");
        EXPECT_FALSE(Game().saveReporter().failing());
        EXPECT_NE(other.Text("GAMERDATA").find(name), std::string::npos);
        EXPECT_EQ(other.Raw("FlopsyCoin"), "integer:" + std::to_string(coins + 25));
    }
}

TEST_F(SaveTest, TheSaveStepFailsOnlyWhenTheScriptAskedForTheSave) {
    ReachMenuQuickly();
    host->store().WaitForWrites();
    Database other(File());
    other.Exec("BEGIN IMMEDIATE");
    Game().UpdateLibraryItem(game::TypeMod::LIVING, "Ninja");  // the game's own save
    EXPECT_EQ(Run(R"([{"frames": 2}, {"query": "time"}])"), 0) << err.str();
    EXPECT_EQ(Run(R"([{"frames": 1}, {"save": true}])"), 1);
    EXPECT_NE(err.str().find("script step 1 (save): the game could not be saved"), std::string::npos) << err.str();
    other.Exec("ROLLBACK");
    EXPECT_EQ(Run(R"([{"save": true}])"), 0) << err.str();
    EXPECT_NE(other.Text("GAMERDATA").find("Ninja"), std::string::npos);
    EXPECT_EQ(Run(R"([{"save": "now"}])"), 2);
}

TEST_F(SaveTest, TheStoreQueryShowsBytesThatAreNotUtf8Escaped) {
    ReachMenuQuickly();
    host->store().SetString("GAMERDATA_UNREADABLE", std::string("{\"a\\\\b\": \"\xff\xc3(\"} \xc3\xa4"));
    std::vector<Json> lines = RunOk(R"([{"query": "store"}])");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["store"]["GAMERDATA_UNREADABLE"], "{\"a\\\\\\\\b\": \"\\xff\\xc3(\"} \xc3\xa4");
}

// A customized figure whose icon is a picture of 16 million pixels: the start-up shows it at the size
// the game uses, without decoding it whole, and the record keeps the picture as it was stored.
TEST_F(SaveTest, AHugeStoredPictureIsShownReducedAndKeptAsItIs) {
    ReachMenuQuickly();
    std::vector<uint8_t> png = testing::LargePng(4096, 4096);
    game::UnitCustomizeSave figure;
    figure.CodeName = "UnitCustomizeHuge";
    figure.IconRes.InformationInBytes = game::EncodePictureText(png);
    figure.IconRes.numberOfElements = static_cast<int>(figure.IconRes.InformationInBytes.size());
    figure.IconRes.SizeTexture = {4096, 4096};
    Game().gamerData().AllCustomizes.insert_or_assign(figure.CodeName, figure);
    Game().SaveGame();
    ASSERT_TRUE(Game().SaveNow());
    const std::string stored = Database(File()).Text("GAMERDATA");

    Restart([](Database&) {});
    RunOk(R"([{"frames": 1}])");
    auto icon = game::GUIManager::Instance()->GetTexture2D("IconUnitCustomizeHuge");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), game::PhotoManager::kPictureSide);
    EXPECT_EQ(icon->height(), game::PhotoManager::kPictureSide);
    Game().SaveGame();
    ASSERT_TRUE(Game().SaveNow());
    Json before = Json::parse(stored), after = Json::parse(Database(File()).Text("GAMERDATA"));
    EXPECT_EQ(after["AllCustomizes"]["UnitCustomizeHuge"]["IconRes"], before["AllCustomizes"]["UnitCustomizeHuge"]["IconRes"]);
}

}  // namespace
}  // namespace bb::scenario
