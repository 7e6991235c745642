#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace bb {

namespace {

constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM kv";
constexpr const char* kSelectAll = "SELECT key, value FROM kv";

// Leaves a cached statement ready for its next use, whatever happened to this one.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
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

}  // namespace

void KeyValueStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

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
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("cannot open key-value store '" + path.string() +
                                 "': " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    }
    return KeyValueStore(std::move(path), std::move(db));
}

KeyValueStore KeyValueStore::InMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        throw std::runtime_error(std::string("cannot open in-memory key-value store: ") + sqlite3_errstr(rc));
    }
    return KeyValueStore({}, std::move(db));
}

KeyValueStore::KeyValueStore(std::filesystem::path path, DbHandle db)
    : path_(std::move(path)), db_(std::move(db)) {
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    Load();
}

KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
    if (this != &other) {
        FlushOrLog();  // this store's pending changes are kept before it is replaced
        path_ = std::move(other.path_);
        upsert_ = std::move(other.upsert_);  // statements go before the connection they belong to
        erase_ = std::move(other.erase_);
        db_ = std::move(other.db_);
        values_ = std::move(other.values_);
        changed_ = std::move(other.changed_);
        clearPending_ = std::exchange(other.clearPending_, false);
    }
    return *this;
}

KeyValueStore::~KeyValueStore() {
    FlushOrLog();
}

void KeyValueStore::FlushOrLog() noexcept {
    if (!db_) return;  // moved from
    try {
        Flush();
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}

void KeyValueStore::Load() {
    CheckIntegrity();
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        throw std::runtime_error("key-value store '" + DisplayName(path_) + "' is read-only");
    }
    if (!path_.empty()) EnableWriteAheadLog();
    if (sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot create the table");
    }
    upsert_ = Prepare(kUpsert);
    erase_ = Prepare(kErase);
    ReadAll();
}

// Runs before anything is written to the file, so that a damaged store is reported and kept as it is.
void KeyValueStore::CheckIntegrity() {
    Statement check = Prepare("PRAGMA quick_check(1)");  // the first fault is enough to report
    while (true) {
        int rc = sqlite3_step(check.get());
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) Fail("cannot read");
        auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            std::string fault = verdict ? verdict : "unknown fault";
            std::replace(fault.begin(), fault.end(), '\n', ' ');
            throw std::runtime_error("key-value store '" + DisplayName(path_) + "' is damaged: " + fault);
        }
    }
}

void KeyValueStore::ReadAll() {
    Statement select = Prepare(kSelectAll);
    while (true) {
        int rc = sqlite3_step(select.get());
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) Fail("cannot read");
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(select.get(), 0));
        int type = sqlite3_column_type(select.get(), 1);
        sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(select.get(), 1) : 0;
        if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
            values_.emplace(std::move(key), static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            values_.emplace(std::move(key),
                            std::string(text ? text : "", sqlite3_column_bytes(select.get(), 1)));
        } else {
            // Not written by this store; left in the file untouched rather than guessed at.
            LogWarning("key-value store '" + DisplayName(path_) + "': value of '" + key +
                       "' is neither an int nor a text; left unread");
        }
    }
}

void KeyValueStore::EnableWriteAheadLog() {
    Statement journal = Prepare("PRAGMA journal_mode=WAL");
    if (sqlite3_step(journal.get()) != SQLITE_ROW) Fail("cannot enable the write-ahead log");
    auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!mode || std::string_view(mode) != "wal") {
        LogWarning("key-value store '" + DisplayName(path_) +
                   "': write-ahead log unavailable, journal mode " + (mode ? mode : "unknown"));
    }
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    MarkChanged(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    MarkChanged(key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    MarkChanged(key);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    clearPending_ = true;
}

void KeyValueStore::MarkChanged(std::string_view key) {
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void KeyValueStore::Flush() {
    if (!clearPending_ && changed_.empty()) return;
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot start writing");
    }
    try {
        WritePending();
        if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot commit");
    } catch (...) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    clearPending_ = false;
    changed_.clear();
}

void KeyValueStore::WritePending() {
    if (clearPending_ && sqlite3_exec(db_.get(), kEraseAll, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot delete all keys");
    }
    for (const std::string& key : changed_) {
        auto found = values_.find(key);
        sqlite3_stmt* statement = found == values_.end() ? erase_.get() : upsert_.get();
        StatementUse use(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values_.end()) {
            if (const int* number = std::get_if<int>(&found->second)) {
                sqlite3_bind_int(statement, 2, *number);
            } else {
                const std::string& text = std::get<std::string>(found->second);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) Fail("cannot write '" + key + "'");
    }
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::Entries() const {
    return {values_.begin(), values_.end()};
}

KeyValueStore::Statement KeyValueStore::Prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        Fail("cannot read");
    }
    return Statement(raw);
}

void KeyValueStore::Fail(std::string_view what) const {
    throw std::runtime_error("key-value store '" + DisplayName(path_) + "': " + std::string(what) + ": " +
                             sqlite3_errmsg(db_.get()));
}

}  // namespace bb
