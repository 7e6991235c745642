/*
 * Exercises a key-value store that holds ints and texts in memory and persists them to an SQLite
 * table, both through its own interface and by looking at the file from outside. Tests that need a
 * file work in a fresh temporary directory, let the store write by a flush or by its destruction,
 * then reopen it or query the table over a second connection. Failures are provoked with triggers,
 * locks, a page limit or damaged bytes, and the tests then check what stayed in the file and what
 * stayed pending. Background writes need a fixed order: start the flush, wait for the writes, then
 * take the outcome.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"

namespace bb {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, KeyValueStore::Value>>;

// Stream buffer iterators copy raw bytes without skipping whitespace, so the result can be
// compared byte for byte. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The length comes from the string rather than from a terminator, so zero bytes are written too,
// and truncation leaves no tail of a longer earlier file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second, independent connection to the store's file: what another process would see.
class Observer {
public:
    explicit Observer(const fs::path& file) {
        // The flags leave out SQLITE_OPEN_CREATE, so a store must already have made the file. A
        // missing file fails this check instead of being created empty.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~Observer() { sqlite3_close_v2(db_); }

    void Exec(const std::string& sql) {
        char* message = nullptr;
        // SQLite allocates the message on failure and leaves it null on success; sqlite3_free
        // accepts both.
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
    }

    // Each row as "type:value", keyed by key.
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key, typeof(value) || ':' || value FROM kv", -1, &statement,
                                     nullptr),
                  SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Column text belongs to the statement and is valid only until the next step or
            // finalize, so both columns are copied into the map here.
            rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // The stored value exactly: its type and SQL literal ("blob:X'00FF'", "real:1.5"), or "" when absent.
    std::string Raw(const std::string& key) {
        // quote() renders the value as an SQL literal, which keeps blobs readable as hex and makes
        // a zero byte visible. A text therefore comes back in single quotes, such as text:'old',
        // unlike in Rows().
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT typeof(value) || ':' || quote(value) FROM kv WHERE key = ?1", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string raw = sqlite3_step(statement) == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                              : "";
        sqlite3_finalize(statement);
        return raw;
    }

    std::string JournalMode() {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &statement, nullptr);
        // The text is copied into the string before the statement that owns it is finalized.
        std::string mode = sqlite3_step(statement) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                               : "";
        sqlite3_finalize(statement);
        return mode;
    }

private:
    sqlite3* db_ = nullptr;
};

// Gives each test its own directory tree, so no store file is carried from one test to another.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the directory, so pattern
        // holds the real path afterwards. That is why it is given the string's writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "data";  // not yet there: opening creates it
    }
    // Runs after the test body's locals are gone, so a store that writes in its destructor still
    // finds its directory.
    void TearDown() override { fs::remove_all(root_); }

    fs::path File() const { return dir_ / KeyValueStore::kFileName; }

    fs::path root_;
    fs::path dir_;
};

TEST(KeyValueStoreMemoryTest, AbsentKeysGiveDefaults) {
    KeyValueStore store = KeyValueStore::InMemory();
    EXPECT_FALSE(store.HasKey("FlopsyCoin"));
    EXPECT_EQ(store.GetInt("FlopsyCoin"), 0);
    EXPECT_EQ(store.GetInt("DayPlay", -1), -1);
    EXPECT_EQ(store.GetString("GAMERDATA"), "");
    EXPECT_EQ(store.GetString("GAMERDATA", "{}"), "{}");
    EXPECT_TRUE(store.FilePath().empty());
    store.DeleteKey("FlopsyCoin");  // deleting an absent key is harmless
    EXPECT_TRUE(store.Entries().empty());
}

TEST(KeyValueStoreMemoryTest, AKeyHoldsOneKindAndTheOtherReplacesIt) {
    KeyValueStore store = KeyValueStore::InMemory();
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
    // Reading a key as the wrong kind acts as if it were absent: the default comes back and
    // nothing is converted.
    EXPECT_EQ(store.GetString("k"), "");
    EXPECT_EQ(store.GetString("k", "fallback"), "fallback");

    store.SetString("k", "five");
    EXPECT_EQ(store.GetString("k"), "five");
    EXPECT_EQ(store.GetInt("k"), 0);
    EXPECT_EQ(store.GetInt("k", 9), 9);

    store.SetString("empty", "");
    EXPECT_TRUE(store.HasKey("empty"));  // an empty text is still a value
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
}

TEST(KeyValueStoreMemoryTest, EntriesAreSortedByKeyBytes) {
    KeyValueStore store = KeyValueStore::InMemory();
    store.SetInt("b", 2);
    store.SetString("a", "x");
    store.SetInt("C", 3);
    store.SetInt("aa", 4);
    // Byte order puts "C" (0x43) before "a" (0x61), and "a" before the longer "aa" that starts
    // with it.
    Entries expected{{"C", 3}, {"a", std::string("x")}, {"aa", 4}, {"b", 2}};
    EXPECT_EQ(store.Entries(), expected);
}

TEST(KeyValueStoreMemoryTest, SeparateInstancesShareNothing) {
    KeyValueStore first = KeyValueStore::InMemory();
    first.SetInt("Money", 10);
    // Even a flush must not make data of one in-memory store visible to another.
    first.Flush();
    KeyValueStore second = KeyValueStore::InMemory();
    EXPECT_FALSE(second.HasKey("Money"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopenWithTheirKinds) {
    // The explicit length of 3 keeps the zero byte; built from the literal alone, the string would
    // end after "a".
    const std::string binaryText("a\0b", 3);
    {
        KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
        EXPECT_EQ(store.FilePath(), File());
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetString("numeric", "123");  // must stay a text, not become an int
        store.SetString("unicode", "Sch\u00e4del \U0001F480");
        store.SetString("binary", binaryText);
        store.SetString("", "empty key");
        store.SetInt("replaced", 1);
        store.SetString("replaced", "now text");
        store.Flush();
    }
    // The first store was closed by the end of its block, so these values can come only from the
    // file. The empty key is a valid key and sorts first.
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    Entries expected{{"", std::string("empty key")},
                     {"binary", binaryText},
                     {"max", INT_MAX},
                     {"min", INT_MIN},
                     {"numeric", std::string("123")},
                     {"replaced", std::string("now text")},
                     {"unicode", std::string("Sch\u00e4del \U0001F480")}};
    EXPECT_EQ(store.Entries(), expected);
    EXPECT_EQ(store.GetInt("numeric"), 0);
}

TEST_F(KeyValueStoreTest, UsesTheWriteAheadLog) {
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    // WAL mode is recorded in the database file itself, so a separate connection reports it as
    // well. The temporary observer lives until the end of this statement.
    EXPECT_EQ(Observer(File()).JournalMode(), "wal");
}

TEST_F(KeyValueStoreTest, FlushWritesOnlyChangesAndDeletions) {
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    store.SetInt("keep", 1);
    store.SetInt("gone", 2);
    store.SetString("text", "a");
    // Another connection sees committed data only, so the empty result below shows that the three
    // sets are still just in memory.
    Observer observer(File());
    EXPECT_TRUE(observer.Rows().empty()) << "nothing is written before a flush";

    store.Flush();
    EXPECT_EQ(observer.Rows(), (std::map<std::string, std::string>{
                                   {"gone", "integer:2"}, {"keep", "integer:1"}, {"text", "text:a"}}));

    // A row changed behind the store's back shows whether a flush rewrites keys it did not change.
    observer.Exec("UPDATE kv SET value = 100 WHERE key = 'keep'");
    store.DeleteKey("gone");
    store.SetString("text", "b");
    store.Flush();
    // If the flush rewrote unchanged keys, "keep" would be back at 1; the 100 shows that it was
    // left alone.
    EXPECT_EQ(observer.Rows(),
              (std::map<std::string, std::string>{{"keep", "integer:100"}, {"text", "text:b"}}));
}

TEST_F(KeyValueStoreTest, AFailedFlushWritesNothingAndKeepsTheChangesPending) {
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    store.SetInt("old", 1);
    store.Flush();

    Observer observer(File());
    observer.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The pending changes are one deletion and three inserts, of which one is refused. The flush
    // has to undo the deletion as well, so "old" must still be there afterwards.
    store.DeleteKey("old");
    store.SetInt("a", 1);
    store.SetInt("poison", 2);
    store.SetInt("z", 3);
    EXPECT_THROW(store.Flush(), std::runtime_error);
    EXPECT_EQ(observer.Rows(), (std::map<std::string, std::string>{{"old", "integer:1"}}))
        << "the writes before the failing one were rolled back";

    observer.Exec("DROP TRIGGER refuse");
    // Nothing is set again before this flush: it succeeds from the changes the failed one left
    // pending, including the deletion of "old".
    store.Flush();
    EXPECT_EQ(observer.Rows(), (std::map<std::string, std::string>{
                                   {"a", "integer:1"}, {"poison", "integer:2"}, {"z", "integer:3"}}));
}

TEST_F(KeyValueStoreTest, AFailureAtDestructionIsLoggedNotThrown) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local vector, so it must be replaced before the test
    // returns.
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    {
        KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
        // Opening has already created the kv table, which the trigger needs. The trigger refuses
        // each insert, so the write made by the destructor fails.
        Observer(File()).Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END");
        store.SetInt("a", 1);
    }
    // Restored before the assertions, because a failed ASSERT returns at once and would leave the
    // sink pointing at a dead vector.
    SetLogSink(std::move(previous));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
}

TEST_F(KeyValueStoreTest, UnflushedChangesAreWrittenAtDestruction) {
    {
        KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
        store.SetInt("flushed", 1);
        store.Flush();
        store.SetInt("late", 2);
        // Both kinds of pending change, a new value and a deletion of a row already in the file,
        // are left for the destructor.
        store.DeleteKey("flushed");
    }
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    EXPECT_EQ(store.Entries(), (Entries{{"late", 2}}));
}

TEST_F(KeyValueStoreTest, MoveAssignmentKeepsTheReplacedStoresChanges) {
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    store.SetInt("before", 1);
    // The file store is replaced while it still has an unwritten change; the assignment must write
    // that change to the old file first, or it would be lost.
    store = KeyValueStore::InMemory();
    EXPECT_FALSE(store.HasKey("before"));
    EXPECT_EQ(Observer(File()).Rows(), (std::map<std::string, std::string>{{"before", "integer:1"}}));
}

TEST_F(KeyValueStoreTest, DeleteAllPersists) {
    {
        KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.Flush();
        // The order matters: the clear removes "a" and "b", which are already in the file, and
        // must be applied before "c" is written.
        store.DeleteAll();
        store.SetInt("c", 3);  // set after the clear: kept
        store.Flush();
    }
    {
        KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
        EXPECT_EQ(store.Entries(), (Entries{{"c", 3}}));
        store.DeleteAll();  // not flushed: written at destruction
    }
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    EXPECT_TRUE(store.Entries().empty());
}

// A store file of many pages, so that damage can hit more than the header.
std::string MakeLargeStoreFile(const fs::path& dir) {
    {
        KeyValueStore store = KeyValueStore::OpenDirectory(dir);
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    // Read after the block has closed the store: SQLite moves the write-ahead log into the main
    // file when the last connection closes, so this one file holds all the rows.
    return ReadBytes(dir / KeyValueStore::kFileName);
}

TEST_F(KeyValueStoreTest, ADamagedFileIsReportedAndLeftUntouched) {
    const std::string valid = MakeLargeStoreFile(dir_);
    ASSERT_GT(valid.size(), 4u * 4096u);
    std::string badPage = valid;
    // With 4096-byte pages, offset 4096 is the start of the second page. The file header in the
    // first page stays intact, so checking the header alone would not notice this damage.
    badPage.replace(4096, 64, std::string(64, '\xff'));  // header of the table's root page
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text", "this is not a database, just some text that happens to be long enough to fool nobody"},
        {"bad page", badPage},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"garbage header", std::string(valid.size(), '\x5a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the whole directory, so a write-ahead log left beside the previous case's file
        // cannot be applied to this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteBytes(File(), c.bytes);
        try {
            KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
            ADD_FAILURE() << "a damaged file was opened";
        } catch (const std::runtime_error& error) {
            // The message has to name the file, so that whoever reads it can tell which one is
            // damaged.
            EXPECT_NE(std::string(error.what()).find(File().string()), std::string::npos) << error.what();
        }
        // Compared after the failed opening, so even a header rewrite or a partial repair would
        // show up here.
        EXPECT_EQ(ReadBytes(File()), c.bytes) << "the damaged file was changed";
    }
}

TEST_F(KeyValueStoreTest, ADirectoryThatCannotBeMadeIsReported) {
    // A regular file takes the place of the parent directory, so "inner" cannot be created below
    // it.
    WriteBytes(dir_, "a file where the directory should be");
    EXPECT_THROW(KeyValueStore::OpenDirectory(dir_ / "inner"), std::runtime_error);
    EXPECT_EQ(ReadBytes(dir_), "a file where the directory should be");
}

TEST_F(KeyValueStoreTest, DefaultDataDirIsThePerUserFolder) {
    const char* old = getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. Null is told apart from an
    // empty value below, so a variable that was unset is unset again.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    std::string dir = DefaultDataDir();
    old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    // The empty last component adds a trailing separator. Path comparison counts it, so the
    // returned directory must end in one.
    EXPECT_EQ(fs::path(dir), root_ / "brawlbox" / "brawlbox" / "");
    EXPECT_TRUE(fs::is_directory(dir));
}

// Values of other SQLite kinds, as a flipped bit or another program leaves them.
TEST_F(KeyValueStoreTest, ValuesOfOtherKindsAreKeptByteForByte) {
    // asInt is what TryGetInt should give, and raw is the literal that must still be in the file
    // after the value was moved aside.
    struct Case {
        const char* sql;  // the stored value
        std::optional<int> asInt;
        const char* raw;
    };
    // A real reads as an int when it is whole and fits: 150.0 gives 150 and -2147483648.0 gives
    // INT_MIN, while 1.5 has a fraction and 1e300 is too large. The integer 4294967296 is 2^32,
    // beyond INT_MAX, so it gives nothing either.
    const Case cases[] = {
        {"X'7B0022'", std::nullopt, "blob:X'7B0022'"},
        {"1.5", std::nullopt, "real:1.5"},
        {"150.0", 150, "real:150.0"},
        {"-2147483648.0", INT_MIN, "real:-2147483648.0"},
        {"1e300", std::nullopt, "real:1.0e+300"},
        {"4294967296", std::nullopt, "integer:4294967296"},
    };
    { KeyValueStore create = KeyValueStore::OpenDirectory(dir_); }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Observer observer(File());
        observer.Exec("DELETE FROM kv");
        // Two rows hold the same value: "v" is moved aside explicitly, "w" implicitly by being
        // overwritten.
        observer.Exec(std::string("INSERT INTO kv VALUES ('v', ") + c.sql + "), ('w', " + c.sql + ")");
        {
            KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
            EXPECT_TRUE(store.HasKey("v"));
            EXPECT_EQ(store.KindOf("v"), KeyValueStore::Kind::Other);
            EXPECT_EQ(store.TryGetInt("v"), c.asInt);
            EXPECT_EQ(store.TryGetString("v"), std::nullopt);
            // Such values are left out of Entries() and listed by OtherEntries() instead, although
            // HasKey() still finds them.
            EXPECT_TRUE(store.Entries().empty());
            ASSERT_EQ(store.OtherEntries().size(), 2u);

            EXPECT_EQ(store.KeepAside("v"), "v_UNREADABLE");
            EXPECT_FALSE(store.HasKey("v"));
            store.SetInt("w", 7);  // overwriting such a value moves it aside first
            store.Flush();
        }
        EXPECT_EQ(observer.Raw("v"), "");
        EXPECT_EQ(observer.Raw("v_UNREADABLE"), c.raw);
        EXPECT_EQ(observer.Raw("w_UNREADABLE"), c.raw);
        EXPECT_EQ(observer.Raw("w"), "integer:7");
    }
}

TEST(KeyValueStoreMemoryTest, KeepAsideTakesTheNextFreeNameAndReusesAnEqualCopy) {
    KeyValueStore store = KeyValueStore::InMemory();
    // An absent key has nothing to keep, so no name is returned.
    EXPECT_EQ(store.KeepAside("absent"), std::nullopt);
    store.SetString("k", "first");
    EXPECT_EQ(store.KeepAside("k"), "k_UNREADABLE");
    store.SetString("k", "second");
    EXPECT_EQ(store.KeepAside("k"), "k_UNREADABLE_2");
    store.SetString("k", "first");
    // "first" equals the text already under k_UNREADABLE, so that name is returned instead of a
    // new k_UNREADABLE_3.
    EXPECT_EQ(store.KeepAside("k"), "k_UNREADABLE");  // the same text is not kept twice
    EXPECT_EQ(store.GetString("k_UNREADABLE"), "first");
    EXPECT_EQ(store.GetString("k_UNREADABLE_2"), "second");
}

TEST_F(KeyValueStoreTest, ABackgroundFlushWritesOffTheCallingThreadAndReportsItsOutcome) {
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    Observer observer(File());
    store.SetInt("a", 1);
    store.SetString("b", std::string(300000, 'b'));
    store.FlushInBackground();
    // The write runs on another thread, so without this wait the row and the outcome might not be
    // there yet.
    store.WaitForWrites();
    EXPECT_EQ(observer.Raw("a"), "integer:1");
    auto outcome = store.TakeWriteOutcome();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok);
    EXPECT_FALSE(store.TakeWriteOutcome()) << "an outcome is reported once";
    EXPECT_FALSE(store.HasUnwrittenChanges());
}

// Three ways a write fails: a trigger that refuses it, another connection holding the write lock,
// and a full disk. Each time the file keeps what it had, the change stays pending, and the next
// flush after the cause is gone writes it.
TEST_F(KeyValueStoreTest, AFailedBackgroundWriteKeepsTheFileAndTheNextFlushRetries) {
    enum Cause { kRefused, kLocked, kFull };
    for (Cause cause : {kRefused, kLocked, kFull}) {
        SCOPED_TRACE(cause);
        // Starts each cause with a new file, so a trigger left by a failed earlier round cannot
        // affect this one. The earlier store and its observers are already destroyed.
        fs::remove_all(dir_);
        KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
        store.SetString("record", "old");
        store.Flush();
        Observer observer(File());
        Observer locker(File());
        if (cause == kRefused)
            observer.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. In WAL
        // mode readers are not blocked, so the observer can still query the file.
        if (cause == kLocked) locker.Exec("BEGIN IMMEDIATE");
        if (cause == kFull) store.LimitFilePages(1);  // no page more than the file has now

        // "record" already has a row, which the update trigger guards, and 100000 bytes need more
        // pages than the small file has. "coins" is a new key that shares the fate of the failed
        // write.
        store.SetString("record", std::string(100000, 'n'));
        store.SetInt("coins", 5);
        store.FlushInBackground();
        store.WaitForWrites();
        auto outcome = store.TakeWriteOutcome();
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->ok);
        EXPECT_FALSE(outcome->error.empty());
        EXPECT_TRUE(store.HasUnwrittenChanges());
        EXPECT_EQ(observer.Raw("record"), "text:'old'");
        EXPECT_EQ(observer.Raw("coins"), "");
        EXPECT_EQ(store.GetInt("coins"), 5) << "the change stays in memory";

        if (cause == kRefused) observer.Exec("DROP TRIGGER refuse");
        if (cause == kLocked) locker.Exec("ROLLBACK");
        if (cause == kFull) store.LimitFilePages(0);
        // No value is set again: the retry takes what the failed write left pending.
        store.FlushInBackground();
        store.WaitForWrites();
        EXPECT_TRUE(store.TakeWriteOutcome()->ok);
        EXPECT_EQ(observer.Raw("coins"), "integer:5");
        // Raw() adds seven characters to the 100000 of the text: the five of "text:" and two
        // quotes.
        EXPECT_EQ(observer.Raw("record").size(), 100000u + 7);
    }
}

TEST_F(KeyValueStoreTest, ChangesMadeWhileAWriteFailsAreNotWrittenBeforeIt) {
    KeyValueStore store = KeyValueStore::OpenDirectory(dir_);
    store.SetInt("keep", 1);
    store.Flush();
    Observer observer(File());
    Observer locker(File());
    locker.Exec("BEGIN IMMEDIATE");
    // The clear and the keys set after it have to keep their order. If "later" reached the file
    // first, a retried clear would erase it.
    store.DeleteAll();
    store.SetInt("after", 2);
    store.FlushInBackground();
    store.SetInt("later", 3);
    store.FlushInBackground();  // queued behind the one that will fail
    // Both writes must have ended before the lock is released, or a waiting one could still
    // succeed and "keep" would be gone.
    store.WaitForWrites();
    EXPECT_EQ(observer.Raw("keep"), "integer:1");
    locker.Exec("ROLLBACK");
    // One flush carries the changes of both failed writes: the clear removes "keep", then "after"
    // and "later" are written.
    store.Flush();
    EXPECT_EQ(observer.Rows(), (std::map<std::string, std::string>{{"after", "integer:2"}, {"later", "integer:3"}}));
}

}  // namespace
}  // namespace bb
