#include "engine/core/Object.h"

#include <unordered_map>
#include <vector>

namespace bb {

namespace {
struct Slots {
    std::vector<uint32_t> freeList;
    std::unordered_map<int, Object*> byId;
    int nextId = 1;
    size_t live = 0;
};
Slots& TheSlots() {
    static Slots slots;
    return slots;
}
}  // namespace

Object::Object() {
    Slots& s = TheSlots();
    instanceId_ = s.nextId++;
    std::vector<ObjectTable::Entry>& entries = ObjectTable::entries_;
    if (!s.freeList.empty()) {
        slot_ = s.freeList.back();
        s.freeList.pop_back();
        entries[slot_].object = this;
    } else {
        slot_ = static_cast<uint32_t>(entries.size());
        entries.push_back({this, 0});
    }
    generation_ = entries[slot_].generation;
    s.byId.emplace(instanceId_, this);
    ++s.live;
}

Object::~Object() {
    Slots& s = TheSlots();
    ObjectTable::Entry& entry = ObjectTable::entries_[slot_];
    entry.object = nullptr;
    ++entry.generation;
    s.freeList.push_back(slot_);
    s.byId.erase(instanceId_);
    --s.live;
}

Object* Object::FindByInstanceID(int id) {
    auto& byId = TheSlots().byId;
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

size_t ObjectTable::LiveCount() { return TheSlots().live; }

}  // namespace bb
