/*
 * Holds a table of integers and texts in memory and mirrors it to an SQLite database. Opening
 * checks the database and loads the rows; from then on reads and edits touch only the map, and a
 * set of changed keys records what the database lacks. Flush writes those keys in one transaction
 * on the calling thread, while FlushInBackground hands them as a batch to a writer thread. Both
 * threads use the same connection, so the caller waits for the writer to go idle before touching
 * it. A failed batch is handed back and its keys become pending again.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace bb {

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr int64_t kNoPageLimit = 4294967294;  // SQLite's own ceiling

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
// The key is ?1 here and in kErase, so Write can bind it the same way for either statement.
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM kv";
constexpr const char* kSelectAll = "SELECT key, value FROM kv";

// Leaves a cached statement ready for its next use, whatever happened to this one.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // SQLite refuses new bindings on a statement that was stepped but not reset, so the next key
    // in Write depends on this. Clearing also drops the pointers into the batch that Write binds
    // without copying.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

std::string DisplayName(const std::filesystem::path& path) {
    return path.empty() ? std::string(":memory:") : path.string();
}

// A stored value of a kind this store does not write, kept exactly as SQLite gave it.
struct Foreign {
    int type = SQLITE_BLOB;  // SQLITE_INTEGER (outside int), SQLITE_FLOAT or SQLITE_BLOB
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;  // of a blob
    // Compares all the fields. Those that do not belong to the type keep their defaults, so they
    // never make equal values differ.
    bool operator==(const Foreign&) const = default;
};

// Texts are shared so that a background write holds them without a copy.
using Text = std::shared_ptr<const std::string>;
using Cell = std::variant<int, Text, std::shared_ptr<const Foreign>>;

// Compares the contents behind the shared pointers. The variant's own comparison would compare
// addresses and call two equal texts different.
bool SameCell(const Cell& a, const Cell& b) {
    if (a.index() != b.index()) return false;
    if (const int* n = std::get_if<int>(&a)) return *n == std::get<int>(b);
    if (const Text* t = std::get_if<Text>(&a)) return **t == *std::get<Text>(b);
    return *std::get<std::shared_ptr<const Foreign>>(a) == *std::get<std::shared_ptr<const Foreign>>(b);
}

std::string Describe(const Foreign& value) {
    switch (value.type) {
        case SQLITE_INTEGER: return "integer " + std::to_string(value.integer);
        case SQLITE_FLOAT: {
            char text[64];
            std::snprintf(text, sizeof text, "real %.17g", value.real);
            return text;
        }
        default: return "blob of " + std::to_string(value.bytes.size()) + " bytes";
    }
}

// One transaction's worth of changes: deletions are keys without a cell.
struct Batch {
    bool clearAll = false;
    std::map<std::string, std::optional<Cell>, std::less<>> writes;

    // `later` on top of this one.
    void Merge(Batch&& later) {
        // A later clear makes the earlier writes pointless: {a=1} followed by {clear, b=2} becomes
        // {clear, b=2}. Without a later clear this batch's own clearAll stays set and the later
        // value wins for each key.
        if (later.clearAll) {
            clearAll = true;
            writes = std::move(later.writes);
            return;
        }
        for (auto& [key, cell] : later.writes) writes.insert_or_assign(key, std::move(cell));
    }
};

}  // namespace

struct KeyValueStore::State {
    struct DbCloser {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    State(std::filesystem::path p, DbHandle handle) : path(std::move(p)), db(std::move(handle)) {}
    // The writer must be joined before the members it uses are destroyed. Move assignment relies
    // on this, as it drops the old State without calling StopWriter itself.
    ~State() { StopWriter(); }

    std::filesystem::path path;
    DbHandle db;  // declared before the statements so that they are finalized first
    Statement upsert;
    Statement erase;

    // Main thread only.
    std::map<std::string, Cell, std::less<>> values;
    std::set<std::string, std::less<>> changed;  // keys to upsert (present) or delete (absent)
    bool clearPending = false;                   // DeleteAll since the last flush

    // Shared with the writer thread, under `mutex`. While the writer is busy only it uses the
    // connection; the main thread touches it only after WaitIdle.
    std::mutex mutex;
    std::condition_variable wake;  // a batch is queued, or the writer must stop
    std::condition_variable idle;  // the writer finished a batch
    // At most one batch waits here; Queue merges newer changes into it.
    std::optional<Batch> queued;
    std::optional<Batch> failed;  // what a failed write left unwritten, for the main thread to take back
    // Holds the latest result only, so a newer write replaces a result that was not taken.
    std::optional<WriteOutcome> outcome;
    bool busy = false;
    bool stop = false;
    std::thread writer;

    void Load();
    void CheckIntegrity();
    void ReadAll();
    void EnableWriteAheadLog();
    Statement Prepare(const char* sql) const;
    [[noreturn]] void Fail(std::string_view what) const;

    bool HasPending() const { return clearPending || !changed.empty(); }
    Batch TakePending();
    void Restore(const Batch& batch);
    void TakeBackFailed();
    void Write(const Batch& batch);
    void Queue(Batch&& batch);
    void WaitIdle();
    void RunWriter();
    void StopWriter();
};

// ---- Opening ----

KeyValueStore KeyValueStore::OpenDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw std::runtime_error("cannot create data directory '" + directory.string() +
                                 "': " + error.message());
    }
    std::filesystem::path path = directory / kFileName;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is checked, because SQLite usually hands out a connection even when
    // opening fails, and it must still be closed.
    State::DbHandle db(raw);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("cannot open key-value store '" + path.string() +
                                 "': " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    }
    return KeyValueStore(std::make_unique<State>(std::move(path), std::move(db)));
}

KeyValueStore KeyValueStore::InMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    State::DbHandle db(raw);
    if (rc != SQLITE_OK) {
        throw std::runtime_error(std::string("cannot open in-memory key-value store: ") + sqlite3_errstr(rc));
    }
    return KeyValueStore(std::make_unique<State>(std::filesystem::path{}, std::move(db)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<State> state) : state_(std::move(state)) {
    sqlite3_extended_result_codes(state_->db.get(), 1);
    // Set before Load, whose first query may already meet a lock held by another process. SQLite
    // then retries for up to two seconds before it reports the database as busy.
    sqlite3_busy_timeout(state_->db.get(), kBusyTimeoutMs);
    state_->Load();
}

KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;

namespace {
// The callers are a destructor and a noexcept move assignment, where an escaping exception would
// end the program. A failed write is therefore logged.
void FlushOrLog(KeyValueStore& store) noexcept {
    try {
        store.Flush();
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}
}  // namespace

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
    if (this != &other) {
        if (state_) FlushOrLog(*this);  // this store's pending changes are kept before it is replaced
        state_ = std::move(other.state_);
    }
    return *this;
}

KeyValueStore::~KeyValueStore() {
    if (!state_) return;  // moved from
    // Flush waits for background batches and takes back a failed one, so this is also the last
    // attempt for changes that the writer could not store.
    FlushOrLog(*this);
    state_->StopWriter();
}

const std::filesystem::path& KeyValueStore::FilePath() const { return state_->path; }

void KeyValueStore::State::Load() {
    CheckIntegrity();
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        throw std::runtime_error("key-value store '" + DisplayName(path) + "' is read-only");
    }
    // An in-memory database has an empty path and cannot use a write-ahead log.
    if (!path.empty()) EnableWriteAheadLog();
    if (sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot create the table");
    }
    // Preparing these needs the kv table, so they come after its creation.
    upsert = Prepare(kUpsert);
    erase = Prepare(kErase);
    ReadAll();
}

// Runs before anything is written to the file, so that a damaged store is reported and kept as it is.
void KeyValueStore::State::CheckIntegrity() {
    Statement check = Prepare("PRAGMA quick_check(1)");  // the first fault is enough to report
    while (true) {
        int rc = sqlite3_step(check.get());
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) Fail("cannot read");
        auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        // A sound database answers with the single row "ok"; other text describes a fault.
        if (!verdict || std::string_view(verdict) != "ok") {
            std::string fault = verdict ? verdict : "unknown fault";
            std::replace(fault.begin(), fault.end(), '\n', ' ');
            throw std::runtime_error("key-value store '" + DisplayName(path) + "' is damaged: " + fault);
        }
    }
}

void KeyValueStore::State::ReadAll() {
    Statement select = Prepare(kSelectAll);
    sqlite3_stmt* row = select.get();
    while (true) {
        int rc = sqlite3_step(row);
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) Fail("cannot read");
        // The text is fetched before its length, since fetching may convert the value and both
        // must describe the same form. Passing the length keeps zero bytes inside a key.
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(row, 0));
        int type = sqlite3_column_type(row, 1);
        if (type == SQLITE_TEXT) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            values.emplace(std::move(key),
                           std::make_shared<const std::string>(text ? text : "", sqlite3_column_bytes(row, 1)));
            continue;
        }
        sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : 0;
        // 2147483647 is loaded as an int, while 3000000000 does not fit and goes on to become a
        // Foreign.
        if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
            values.emplace(std::move(key), static_cast<int>(number));
            continue;
        }
        // Not written by this store: kept as it is, byte for byte.
        auto foreign = std::make_shared<Foreign>();
        foreign->type = type;
        foreign->integer = number;
        if (type == SQLITE_FLOAT) foreign->real = sqlite3_column_double(row, 1);
        if (type == SQLITE_BLOB) {
            // SQLite returns a null pointer for an empty blob, so an empty literal with length 0
            // stands in for it.
            auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 1));
            foreign->bytes.assign(bytes ? bytes : "", sqlite3_column_bytes(row, 1));
        }
        values.emplace(std::move(key), std::move(foreign));
    }
}

void KeyValueStore::State::EnableWriteAheadLog() {
    Statement journal = Prepare("PRAGMA journal_mode=WAL");
    if (sqlite3_step(journal.get()) != SQLITE_ROW) Fail("cannot enable the write-ahead log");
    auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    // SQLite answers with the mode now in force rather than an error when it cannot switch, so the
    // text has to be compared. The store carries on in that mode.
    if (!mode || std::string_view(mode) != "wal") {
        LogWarning("key-value store '" + DisplayName(path) + "': write-ahead log unavailable, journal mode " +
                   (mode ? mode : "unknown"));
    }
}

KeyValueStore::State::Statement KeyValueStore::State::Prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        Fail("cannot read");
    }
    return Statement(raw);
}

// Takes the connection's most recent error, so it must run before another SQLite call on that
// connection. In Write the message is complete before the rollback starts.
void KeyValueStore::State::Fail(std::string_view what) const {
    throw std::runtime_error("key-value store '" + DisplayName(path) + "': " + std::string(what) + ": " +
                             sqlite3_errmsg(db.get()));
}

// ---- Values ----

std::optional<int> KeyValueStore::TryGetInt(std::string_view key) const {
    auto found = state_->values.find(key);
    if (found == state_->values.end()) return std::nullopt;
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    if (auto* foreign = std::get_if<std::shared_ptr<const Foreign>>(&found->second)) {
        double real = (*foreign)->real;
        // A whole real such as 5.0 reads as 5, while 5.5 and 3e9 give nothing. The type test
        // matters because real is 0 for blobs and large integers, which would otherwise read as 0.
        // KindOf still reports such a real as Other.
        if ((*foreign)->type == SQLITE_FLOAT && std::isfinite(real) && std::trunc(real) == real && real >= INT_MIN &&
            real <= INT_MAX)
            return static_cast<int>(real);
    }
    return std::nullopt;
}

std::optional<std::string> KeyValueStore::TryGetString(std::string_view key) const {
    auto found = state_->values.find(key);
    if (found == state_->values.end()) return std::nullopt;
    const Text* value = std::get_if<Text>(&found->second);
    if (!value) return std::nullopt;
    return **value;
}

KeyValueStore::Kind KeyValueStore::KindOf(std::string_view key) const {
    auto found = state_->values.find(key);
    if (found == state_->values.end()) return Kind::Absent;
    if (std::holds_alternative<int>(found->second)) return Kind::Int;
    if (std::holds_alternative<Text>(found->second)) return Kind::Text;
    return Kind::Other;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    return TryGetInt(key).value_or(fallback);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = state_->values.find(key);
    if (found != state_->values.end())
        if (const Text* value = std::get_if<Text>(&found->second)) return **value;
    return std::string(fallback);
}

void KeyValueStore::ProtectOther(std::string_view key) {
    if (KindOf(key) != Kind::Other) return;
    if (auto aside = KeepAside(key))
        LogWarning("key-value store '" + DisplayName(state_->path) + "': the value of '" + std::string(key) +
                   "' was not written by this game; it was kept under '" + *aside + "'");
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    // Must come before the assignment, which would replace a foreign value for good.
    ProtectOther(key);
    state_->values.insert_or_assign(std::string(key), value);
    MarkChanged(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    SetString(key, std::string(value));
}

void KeyValueStore::SetString(std::string_view key, std::string&& value) {
    ProtectOther(key);
    // A new string is made instead of changing the old one, so a batch that still holds the
    // previous text can be written by the other thread meanwhile.
    state_->values.insert_or_assign(std::string(key), std::make_shared<const std::string>(std::move(value)));
    MarkChanged(key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return state_->values.find(key) != state_->values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto found = state_->values.find(key);
    // Deleting an absent key leaves nothing pending.
    if (found == state_->values.end()) return;
    state_->values.erase(found);
    MarkChanged(key);
}

void KeyValueStore::DeleteAll() {
    state_->values.clear();
    // The pending clear covers these keys. Keys set afterwards are marked again, and Write applies
    // them after the clear.
    state_->changed.clear();
    state_->clearPending = true;
}

std::optional<std::string> KeyValueStore::KeepAside(std::string_view key) {
    auto& values = state_->values;
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    Cell cell = found->second;
    const std::string base = std::string(key) + kAsideSuffix;
    std::string name = base;
    for (int n = 2;; ++n) {
        // Takes the first name that is free or already holds an equal value, so keeping the same
        // value twice adds no second copy. If the base name holds something else, the next tries
        // end in _2, _3 and so on.
        auto taken = values.find(name);
        if (taken == values.end() || SameCell(taken->second, cell)) break;
        name = base + "_" + std::to_string(n);
    }
    // The copy and the removal are marked together and so go into the same batch: one transaction
    // stores the new name and deletes the old one.
    values.insert_or_assign(name, std::move(cell));
    MarkChanged(name);
    values.erase(values.find(key));
    MarkChanged(key);
    return name;
}

void KeyValueStore::MarkChanged(std::string_view key) {
    // Looking up the view first avoids building a string for a key that is already marked.
    if (state_->changed.find(key) == state_->changed.end()) state_->changed.emplace(key);
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::Entries() const {
    std::vector<std::pair<std::string, Value>> out;
    out.reserve(state_->values.size());
    for (const auto& [key, cell] : state_->values) {
        // Foreign values are left out here and listed by OtherEntries. The order is that of the
        // map, sorted by key.
        if (const int* n = std::get_if<int>(&cell))
            out.emplace_back(key, *n);
        else if (const Text* t = std::get_if<Text>(&cell))
            out.emplace_back(key, **t);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::OtherEntries() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, cell] : state_->values)
        if (auto* foreign = std::get_if<std::shared_ptr<const Foreign>>(&cell)) out.emplace_back(key, Describe(**foreign));
    return out;
}

// ---- Writing ----

Batch KeyValueStore::State::TakePending() {
    // Each changed key is paired with its value of this moment, so setting a to 1 and then 2
    // writes only 2. Cells are ints or shared pointers, so taking them is cheap and later edits to
    // the map do not reach the batch.
    Batch batch;
    batch.clearAll = std::exchange(clearPending, false);
    for (const std::string& key : changed) {
        auto found = values.find(key);
        batch.writes.emplace(key, found == values.end() ? std::optional<Cell>() : std::optional<Cell>(found->second));
    }
    changed.clear();
    return batch;
}

// The keys of an unwritten batch become pending again; their values are the current ones.
void KeyValueStore::State::Restore(const Batch& batch) {
    clearPending = clearPending || batch.clearAll;
    // Only the names return. If a=1 failed and a has since become 2, the next batch writes 2; if a
    // has since been deleted, the next batch deletes it.
    for (const auto& [key, cell] : batch.writes) changed.insert(key);
}

void KeyValueStore::State::TakeBackFailed() {
    std::optional<Batch> back;
    {
        // The lock covers only the swap, because Restore works on fields that belong to the main
        // thread alone.
        std::lock_guard lock(mutex);
        back.swap(failed);
    }
    if (back) Restore(*back);
}

void KeyValueStore::State::Write(const Batch& batch) {
    // IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
    // through the batch. It stands outside the try because there is nothing to roll back yet.
    if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot start writing");
    try {
        // The clear must run before the writes, or it would delete the values that were set after
        // DeleteAll.
        if (batch.clearAll && sqlite3_exec(db.get(), kEraseAll, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail("cannot delete all keys");
        for (const auto& [key, cell] : batch.writes) {
            sqlite3_stmt* statement = cell ? upsert.get() : erase.get();
            StatementUse use(statement);
            // SQLITE_STATIC makes SQLite use the memory in place. That holds because the batch
            // outlives each StatementUse, which clears the bindings.
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (cell) {
                if (const int* number = std::get_if<int>(&*cell)) {
                    sqlite3_bind_int(statement, 2, *number);
                } else if (const Text* text = std::get_if<Text>(&*cell)) {
                    sqlite3_bind_text64(statement, 2, (*text)->data(), (*text)->size(), SQLITE_STATIC, SQLITE_UTF8);
                } else {
                    const Foreign& value = *std::get<std::shared_ptr<const Foreign>>(*cell);
                    if (value.type == SQLITE_INTEGER)
                        sqlite3_bind_int64(statement, 2, value.integer);
                    else if (value.type == SQLITE_FLOAT)
                        sqlite3_bind_double(statement, 2, value.real);
                    else
                        sqlite3_bind_blob64(statement, 2, value.bytes.data(), value.bytes.size(), SQLITE_STATIC);
                }
            }
            if (sqlite3_step(statement) != SQLITE_DONE) Fail("cannot write '" + key + "'");
        }
        if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot commit");
    } catch (...) {
        // Without this the transaction would stay open and the next BEGIN would fail. The result
        // is ignored, as SQLite may already have rolled back by itself.
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void KeyValueStore::State::Queue(Batch&& batch) {
    std::lock_guard lock(mutex);
    // The writer has not picked up the previous batch yet, so the newer changes go on top of it
    // and both land in one transaction.
    if (queued)
        queued->Merge(std::move(batch));
    else
        queued = std::move(batch);
    // The thread starts with the first background write, so a store that uses only Flush has none.
    // It keeps the address of this State, which stays put when a KeyValueStore is moved because
    // only the unique_ptr changes hands.
    if (!writer.joinable()) writer = std::thread([this] { RunWriter(); });
    wake.notify_one();
}

void KeyValueStore::State::WaitIdle() {
    std::unique_lock lock(mutex);
    // A queued batch counts as work even if the writer has not woken for it yet. With no writer
    // started both are clear and this returns at once.
    idle.wait(lock, [this] { return !busy && !queued; });
}

void KeyValueStore::State::RunWriter() {
    std::unique_lock lock(mutex);
    while (true) {
        // A stop request does not discard a queued batch: it is written first, and the loop ends
        // on the next turn.
        wake.wait(lock, [this] { return stop || queued; });
        if (!queued) return;  // asked to stop with nothing left
        Batch batch = std::move(*queued);
        queued.reset();
        // Set before the lock is released, so that WaitIdle cannot see an empty queue and take the
        // connection while the write is running.
        busy = true;
        lock.unlock();
        std::string error;
        try {
            Write(batch);
        } catch (const std::exception& e) {
            // An exception that left the thread function would end the program, so the failure
            // travels as text. Fail never makes an empty message, which lets an empty string mean
            // success.
            error = e.what();
        }
        lock.lock();
        busy = false;
        if (error.empty()) {
            outcome = WriteOutcome{};
        } else {
            // Nothing after a failed write may land before it: what was queued waits with it.
            if (queued) {
                batch.Merge(std::move(*queued));
                queued.reset();
            }
            // An older failure can still be here if that write failed just after FlushInBackground
            // had looked for one. The newer batch is merged on top, so its values win.
            if (failed)
                failed->Merge(std::move(batch));
            else
                failed = std::move(batch);
            outcome = WriteOutcome{false, error};
        }
        idle.notify_all();
    }
}

void KeyValueStore::State::StopWriter() {
    {
        std::lock_guard lock(mutex);
        stop = true;
        wake.notify_one();
    }
    // Joined after the lock is released, since the writer needs the mutex to finish. A second call
    // finds nothing to join, which matters because the store's destructor and State's both come
    // here.
    if (writer.joinable()) writer.join();
}

void KeyValueStore::Flush() {
    State& s = *state_;
    // The order counts: once the writer is idle the connection is free and a failure is final, so
    // taking it back next lets this write include it.
    s.WaitIdle();
    s.TakeBackFailed();
    if (!s.HasPending()) return;
    Batch batch = s.TakePending();
    try {
        s.Write(batch);
    } catch (...) {
        // The keys become pending again before the error reaches the caller, so a later flush
        // retries them.
        s.Restore(batch);
        throw;
    }
}

void KeyValueStore::FlushInBackground() {
    State& s = *state_;
    // Does not wait for the writer. A failure reported since the last call is retried here
    // together with the newer changes.
    s.TakeBackFailed();
    if (!s.HasPending()) return;
    s.Queue(s.TakePending());
}

void KeyValueStore::WaitForWrites() { state_->WaitIdle(); }

std::optional<KeyValueStore::WriteOutcome> KeyValueStore::TakeWriteOutcome() {
    std::lock_guard lock(state_->mutex);
    std::optional<WriteOutcome> out;
    // The swap empties the stored outcome, so each result is handed out once. Flush reports by
    // throwing and leaves nothing here.
    out.swap(state_->outcome);
    return out;
}

bool KeyValueStore::HasUnwrittenChanges() const {
    if (state_->HasPending()) return true;
    std::lock_guard lock(state_->mutex);
    // A failed batch counts as unwritten until the main thread takes it back, after which
    // HasPending covers it.
    return state_->busy || state_->queued || state_->failed;
}

void KeyValueStore::LimitFilePages(int64_t pages) {
    state_->WaitIdle();
    std::string sql = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : kNoPageLimit);
    if (sqlite3_exec(state_->db.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        state_->Fail("cannot limit the file size");
}

}  // namespace bb
