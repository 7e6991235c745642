/*
 * Joins the mods into one JSON object, serialising a mod only when its id is new or a field
 * differs from the copy kept beside its text.
 */
#include "game/save/ModTextCache.h"

#include <unordered_set>

#include "game/util/JsonMapper.h"
#include "game/util/SameFields.h"

namespace game {

namespace {
std::string JsonText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

void ModTextCache::AppendMods(std::string& out, const OrderedMap<std::string, DataMod>& mods) {
    lastWritten_ = 0;
    std::unordered_set<std::string> present;
    out += '{';
    bool first = true;
    for (const auto& [id, mod] : mods) {
        if (!first) out += ',';
        first = false;
        out += JsonText(Json(id));
        out += ':';
        auto cached = entries_.find(id);
        if (cached == entries_.end() || !SameFields(cached->second.mod, mod)) {
            cached = entries_.insert_or_assign(id, Entry{mod, JsonText(WriteJson(mod))}).first;
            ++lastWritten_;
        }
        out += cached->second.text;
        present.insert(id);
    }
    out += '}';
    // This waits until the loop has collected every id; without it, removed mods would keep their
    // copies and texts in memory.
    std::erase_if(entries_, [&](const auto& entry) { return !present.count(entry.first); });
}

}  // namespace game
