/*
 * Passes writes to the store and turns their outcomes into log lines and a player notice. The
 * failing_ flag spans a run of failures: Failed posts the notice only when setting it, and
 * Succeeded logs the recovery when clearing it.
 */
#include "game/save/SaveReporter.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/save/PlayerNotice.h"

namespace game {

void SaveReporter::Commit(bb::KeyValueStore& store) {
    Poll(store);
    store.FlushInBackground();
}

bool SaveReporter::CommitNow(bb::KeyValueStore& store) {
    Poll(store);
    try {
        store.Flush();
    } catch (const std::exception& error) {
        Failed(error.what());
        return false;
    }
    // Takes the outcome of a background write that ended meanwhile; left for later, an old failure
    // would be reported after this success.
    Poll(store);
    if (failing_) Succeeded();  // everything that was left is written now
    return true;
}

void SaveReporter::Poll(bb::KeyValueStore& store) {
    std::optional<bb::KeyValueStore::WriteOutcome> outcome = store.TakeWriteOutcome();
    if (!outcome) return;
    if (outcome->ok)
        Succeeded();
    else
        Failed(outcome->error);
}

void SaveReporter::Failed(const std::string& error) {
    lastError_ = error;
    bb::LogError("the game could not be saved (kept in memory, the next save tries again): " + error);
    if (failing_) return;
    failing_ = true;
    PlayerNotice::Post(kCannotSaveMessage, bb::Color::FromBytes(255, 90, 90), 4);
}

void SaveReporter::Succeeded() {
    if (!failing_) return;
    failing_ = false;
    bb::LogInfo("the game is saved again");
}

}  // namespace game
