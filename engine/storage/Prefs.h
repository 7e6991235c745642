#pragma once
// The key-value store of the running game. The app (or a test) binds one store at start; game code
// reads and writes through Prefs::Store().
#include "engine/storage/KeyValueStore.h"

namespace bb {

class Prefs {
public:
    // Binds the store (not owned); nullptr unbinds. Returns the previous one.
    static KeyValueStore* Bind(KeyValueStore* store);
    // The bound store. Without one, an in-memory store keeps the run going (nothing persists).
    static KeyValueStore& Store();
    static bool IsBound();
};

// Binds an in-memory or given store for the lifetime of a scope (tests, tools).
class ScopedPrefs {
public:
    ScopedPrefs() : owned_(KeyValueStore::InMemory()), previous_(Prefs::Bind(&owned_)) {}
    ~ScopedPrefs() { Prefs::Bind(previous_); }
    KeyValueStore& store() { return owned_; }

private:
    KeyValueStore owned_;
    KeyValueStore* previous_;
};

}  // namespace bb
