#include "engine/core/Object.h"

#include <vector>

namespace bb {

namespace {
// Instance number -> slot, open addressing with linear probing: 8 bytes a bucket, at most three
// quarters full (a node-based map costs about 40 bytes an object, and every figure has hundreds).
class IdIndex {
public:
    void Insert(int id, uint32_t slot) {
        if ((used_ + 1) * 4 > buckets_.size() * 3) Grow();
        size_t i = Home(id);
        while (buckets_[i].id != 0) i = (i + 1) & mask_;
        buckets_[i] = {id, slot};
        ++used_;
    }
    // The slot of the id, or -1.
    int64_t Find(int id) const {
        if (buckets_.empty()) return -1;
        for (size_t i = Home(id); buckets_[i].id != 0; i = (i + 1) & mask_)
            if (buckets_[i].id == id) return buckets_[i].slot;
        return -1;
    }
    void Erase(int id) {
        if (buckets_.empty()) return;
        size_t hole = Home(id);
        while (buckets_[hole].id != id) {
            if (buckets_[hole].id == 0) return;
            hole = (hole + 1) & mask_;
        }
        // Move later entries of the run back into the hole when their home allows it, so a probe
        // never stops early at an empty bucket.
        for (size_t j = (hole + 1) & mask_; buckets_[j].id != 0; j = (j + 1) & mask_) {
            const size_t home = Home(buckets_[j].id);
            const bool homeAfterHole = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
            if (homeAfterHole) continue;
            buckets_[hole] = buckets_[j];
            hole = j;
        }
        buckets_[hole].id = 0;
        --used_;
    }

private:
    struct Bucket {
        int id;  // 0: empty (instance numbers start at 1)
        uint32_t slot;
    };
    size_t Home(int id) const { return (static_cast<uint32_t>(id) * 2654435769u >> (32 - bits_)) & mask_; }
    void Grow() {
        std::vector<Bucket> old = std::move(buckets_);
        bits_ = old.empty() ? 10 : bits_ + 1;
        buckets_.assign(size_t{1} << bits_, Bucket{0, 0});
        mask_ = buckets_.size() - 1;
        used_ = 0;
        for (const Bucket& b : old)
            if (b.id != 0) Insert(b.id, b.slot);
    }
    std::vector<Bucket> buckets_;
    size_t mask_ = 0;
    int bits_ = 0;
    size_t used_ = 0;
};

struct Slots {
    std::vector<uint32_t> freeList;
    IdIndex byId;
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
    s.byId.Insert(instanceId_, slot_);
    ++s.live;
}

Object::~Object() {
    Slots& s = TheSlots();
    ObjectTable::Entry& entry = ObjectTable::entries_[slot_];
    entry.object = nullptr;
    ++entry.generation;
    s.freeList.push_back(slot_);
    s.byId.Erase(instanceId_);
    --s.live;
}

Object* Object::FindByInstanceID(int id) {
    const int64_t slot = TheSlots().byId.Find(id);
    return slot < 0 ? nullptr : ObjectTable::entries_[static_cast<size_t>(slot)].object;
}

size_t ObjectTable::LiveCount() { return TheSlots().live; }

}  // namespace bb
