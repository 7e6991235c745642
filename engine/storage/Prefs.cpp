/*
 * Hands out one process-wide store pointer that is not owned, so a bound store must be unbound
 * before it is destroyed.
 */
#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"

namespace bb {

namespace {
KeyValueStore*& Bound() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

KeyValueStore* Prefs::Bind(KeyValueStore* store) {
    KeyValueStore* previous = Bound();
    Bound() = store;
    return previous;
}

KeyValueStore& Prefs::Store() {
    if (!Bound()) {
        // Built on the first unbound call and then reused; its values are not copied to a store
        // bound later.
        static KeyValueStore fallback = KeyValueStore::InMemory();
        static bool warned = false;
        if (!warned) LogWarning("no key-value store bound: progress is kept in memory only");
        warned = true;
        return fallback;
    }
    return *Bound();
}

bool Prefs::IsBound() { return Bound() != nullptr; }

}  // namespace bb
