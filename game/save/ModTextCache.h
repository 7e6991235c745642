#pragma once
// The JSON text of each mod of the player record as it was last written, reused while the mod is
// unchanged: the pictures of the mods make most of a record's text and rarely change between saves.
#include <string>
#include <unordered_map>

#include "game/save/DataMod.h"
#include "game/util/OrderedMap.h"

namespace game {

class ModTextCache {
public:
    // Appends the JSON object of the mods (keyed by ModID, in their order) to `out`, exactly as the
    // JSON mapper writes it. Mods whose fields all equal the ones last written reuse their text;
    // entries of mods no longer present are dropped.
    void AppendMods(std::string& out, const OrderedMap<std::string, DataMod>& mods);

    std::size_t size() const { return entries_.size(); }
    // How many mods the last AppendMods wrote afresh.
    int lastWritten() const { return lastWritten_; }

private:
    struct Entry {
        DataMod mod;  // the mod as it was when `text` was written
        std::string text;
    };
    std::unordered_map<std::string, Entry> entries_;
    int lastWritten_ = 0;
};

}  // namespace game
