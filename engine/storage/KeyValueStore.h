#pragma once
// The game's persistent key-value store: int and text values kept in memory and written to SQLite.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bb {

class KeyValueStore {
public:
    // A key holds either an int or a text; setting the other kind replaces it.
    using Value = std::variant<int, std::string>;

    // Name of the database file inside the data directory.
    static constexpr const char* kFileName = "brawlbox.db";

    // Opens (or creates) <directory>/brawlbox.db, creating the directory when needed. A file that
    // cannot be opened or is damaged throws std::runtime_error naming the path; the file is left as it is.
    static KeyValueStore OpenDirectory(const std::filesystem::path& directory);

    // A store that lives in memory only; nothing is kept after it is gone.
    static KeyValueStore InMemory();

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();  // flushes what is still pending; a failure is logged

    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last flush in one transaction. On failure nothing is written,
    // the changes stay pending for the next flush, and std::runtime_error is thrown.
    void Flush();

    // Every key with its value, sorted by key (byte order).
    std::vector<std::pair<std::string, Value>> Entries() const;

    // Path of the database file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return path_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    KeyValueStore(std::filesystem::path path, DbHandle db);

    void Load();
    void CheckIntegrity();
    void ReadAll();
    void EnableWriteAheadLog();
    void FlushOrLog() noexcept;
    void WritePending();
    Statement Prepare(const char* sql) const;
    [[noreturn]] void Fail(std::string_view what) const;
    void MarkChanged(std::string_view key);

    std::filesystem::path path_;
    DbHandle db_;  // declared before the statements so that they are finalized first
    Statement upsert_;
    Statement erase_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changed_;  // keys to upsert (present) or delete (absent)
    bool clearPending_ = false;                   // DeleteAll since the last flush
};

}  // namespace bb
