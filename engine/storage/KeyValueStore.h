#pragma once
// The game's persistent key-value store: int and text values kept in memory and written to SQLite.
//
// Writes go out as flushes: every change since the last flush in one transaction. Flush() writes on
// the calling thread; FlushInBackground() hands the changes to the store's writer thread and returns
// at once, so a large record never stalls a frame. Either way a failed write changes nothing in the
// file and keeps the changes pending for the next flush.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bb {

class KeyValueStore {
public:
    // A key holds either an int or a text; setting the other kind replaces it.
    using Value = std::variant<int, std::string>;

    // What a key holds. `Other` is a value this store did not write and cannot read as its own
    // kinds (a blob, a real, an integer outside int): it is kept exactly as stored, never guessed at.
    enum class Kind { Absent, Int, Text, Other };

    // How a background write ended.
    struct WriteOutcome {
        bool ok = true;
        std::string error;  // why it failed; empty when ok
    };

    // Name of the database file inside the data directory.
    static constexpr const char* kFileName = "brawlbox.db";
    // A value moved aside by KeepAside goes under its key followed by this (then "_2", "_3", ...).
    static constexpr const char* kAsideSuffix = "_UNREADABLE";

    // Opens (or creates) <directory>/brawlbox.db, creating the directory when needed. A file that
    // cannot be opened or is damaged throws std::runtime_error naming the path; the file is left as it is.
    static KeyValueStore OpenDirectory(const std::filesystem::path& directory);

    // A store that lives in memory only; nothing is kept after it is gone.
    static KeyValueStore InMemory();

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();  // waits for the writer, then flushes what is still pending; a failure is logged

    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // The int under the key: an int, or an `Other` number that is a whole number within int range
    // (a real 150.0, say). Nothing for an absent key, a text or any other value.
    std::optional<int> TryGetInt(std::string_view key) const;
    // The text under the key; nothing when it holds no text.
    std::optional<std::string> TryGetString(std::string_view key) const;
    Kind KindOf(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void SetString(std::string_view key, std::string&& value);  // takes the text without a copy
    void SetString(std::string_view key, const char* value) { SetString(key, std::string_view(value)); }
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Moves the value under `key`, whatever its kind, byte for byte to the first free name of
    // key + kAsideSuffix, key + kAsideSuffix + "_2", ... (a name already holding the same value is
    // reused) and returns that name; `key` is then absent. Written at the next flush, in the same
    // transaction as the deletion. Nothing when the key is absent. Setting a key that holds an
    // `Other` value moves it aside first, so such a value is never overwritten silently.
    std::optional<std::string> KeepAside(std::string_view key);

    // Writes every change since the last flush in one transaction, after any background write has
    // ended. On failure nothing is written, the changes stay pending for the next flush, and
    // std::runtime_error is thrown.
    void Flush();
    // The same transaction on the writer thread; returns at once. Changes made meanwhile wait for the
    // next flush. The outcome is reported by TakeWriteOutcome.
    void FlushInBackground();
    // Waits until the writer thread has nothing left to write.
    void WaitForWrites();
    // How the last background write that ended since the previous call went; nothing when none ended.
    std::optional<WriteOutcome> TakeWriteOutcome();
    // True while changes are waiting to be written (pending or on the writer thread).
    bool HasUnwrittenChanges() const;

    // Test seam: the file may grow to at most this many pages (SQLite's max_page_count), so a write
    // that needs more fails as on a full disk. 0 lifts the limit.
    void LimitFilePages(int64_t pages);

    // Every int and text key with its value, sorted by key (byte order). `Other` values are left out.
    std::vector<std::pair<std::string, Value>> Entries() const;
    // Keys holding `Other` values, each with what it holds ("blob of 12 bytes", "real 1.5", ...).
    std::vector<std::pair<std::string, std::string>> OtherEntries() const;

    // Path of the database file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

private:
    struct State;
    explicit KeyValueStore(std::unique_ptr<State> state);
    void MarkChanged(std::string_view key);
    void ProtectOther(std::string_view key);

    std::unique_ptr<State> state_;
};

}  // namespace bb
