#pragma once
// Writes the player's changes to disk without holding up a frame, and tells the player when they
// cannot be written (a locked database, a full disk): every failure is logged, the first of a run of
// failures is shown once through the message popup, and the changes stay in memory so that the
// next save tries again. Nothing already on disk is touched by a failed write.
#include <string>

namespace bb {
class KeyValueStore;
}

namespace game {

class SaveReporter {
public:
    static constexpr const char* kCannotSaveMessage =
        "Your progress could not be saved. It is kept, and the game will try again.";

    // Hands every pending change to the store's writer thread (one transaction).
    void Commit(bb::KeyValueStore& store);
    // Writes every pending change now and waits; false (reported) when it cannot be written.
    bool CommitNow(bb::KeyValueStore& store);
    // Reports the background writes that ended since the last call (called every frame).
    void Poll(bb::KeyValueStore& store);

    bool failing() const { return failing_; }
    const std::string& lastError() const { return lastError_; }

private:
    void Failed(const std::string& error);
    void Succeeded();

    bool failing_ = false;
    std::string lastError_;
};

}  // namespace game
