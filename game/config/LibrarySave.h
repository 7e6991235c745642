#pragma once
// The player's item library: one LibrarySave per catalogue category (keyed by TypeMod name).
#include <string>
#include <vector>

#include "game/config/ConfigRecords.h"

namespace game {

// One library entry. NgayHetHan is its expiry date text; "NONE" never expires.
struct ItemSave : BaseConfig {
    std::string NgayHetHan;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("NgayHetHan", self.NgayHetHan);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const ItemSave&) const = default;
};

// One library category; CodeName is the category name.
struct LibrarySave : BaseConfig {
    std::vector<ItemSave> items;

    // Appends a never-expiring entry unless one with that code name exists.
    void AddItem(const std::string& codeName);
    bool HasItem(const std::string& codeName) const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("items", self.items);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const LibrarySave&) const = default;
};

}  // namespace game
