#include "engine/core/Object.h"

#include <unordered_map>
#include <vector>

namespace bb {

namespace {
struct Slots {
    std::vector<Object*> objects;
    std::vector<uint32_t> generations;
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
    if (!s.freeList.empty()) {
        slot_ = s.freeList.back();
        s.freeList.pop_back();
        s.objects[slot_] = this;
    } else {
        slot_ = static_cast<uint32_t>(s.objects.size());
        s.objects.push_back(this);
        s.generations.push_back(0);
    }
    generation_ = s.generations[slot_];
    s.byId.emplace(instanceId_, this);
    ++s.live;
}

Object::~Object() {
    Slots& s = TheSlots();
    s.objects[slot_] = nullptr;
    ++s.generations[slot_];
    s.freeList.push_back(slot_);
    s.byId.erase(instanceId_);
    --s.live;
}

Object* Object::FindByInstanceID(int id) {
    auto& byId = TheSlots().byId;
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) {
    Slots& s = TheSlots();
    if (slot >= s.objects.size() || s.generations[slot] != generation) return nullptr;
    return s.objects[slot];
}

size_t ObjectTable::LiveCount() { return TheSlots().live; }

}  // namespace bb
