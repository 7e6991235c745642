#pragma once
// Base of everything the engine tracks (game objects and components), and the weak handle that
// reads as absent once its object is gone.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace bb {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique positive number of this object for the whole run.
    int GetInstanceID() const { return instanceId_; }
    // The decimal text of the instance number, the key the game looks things up by.
    std::string InstanceIdText() const { return std::to_string(instanceId_); }
    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // The live object with this instance number, or nullptr.
    static Object* FindByInstanceID(int id);

private:
    template <class T>
    friend class Ref;
    friend class ObjectTable;
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;

protected:
    // Last, so a subclass's first small members fill the rest of the last word.
    bool destroying_ = false;
};

// Slot table behind the handles: a slot is reused after its object dies, with a new generation.
// Handles are read all the time, so the lookup is inline: two loads and a compare.
class ObjectTable {
public:
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        const std::vector<Entry>& entries = entries_;
        if (slot >= entries.size() || entries[slot].generation != generation) return nullptr;
        return entries[slot].object;
    }
    static size_t LiveCount();

private:
    friend class Object;
    struct Entry {
        Object* object;
        uint32_t generation;
    };
    static inline std::vector<Entry> entries_;
};

// Weak reference: index + generation, never dangles. Reads as nullptr after destruction.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            const Object* base = object;
            slot_ = base->slot_;
            generation_ = base->generation_;
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (slot_ == kNone) return nullptr;
        return static_cast<T*>(ObjectTable::Lookup(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { slot_ = kNone; }

private:
    static constexpr uint32_t kNone = 0xffffffffu;
    uint32_t slot_ = kNone;
    uint32_t generation_ = 0;
};

}  // namespace bb
