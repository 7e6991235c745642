#pragma once
// Reading keyed config tables: one JSON object whose keys name the records.
#include <string>
#include <string_view>

#include "game/util/JsonMapper.h"
#include "game/util/OrderedMap.h"

namespace game {

// Parses the table in the order of the text and sets each record's CodeName to its key (a CodeName
// written inside a record is overwritten). Throws JsonMapError when the text is not such an object.
template <class T>
OrderedMap<std::string, T> ReadDictionaryConfig(std::string_view txt) {
    const Json json = ParseJsonText(txt);
    if (!json.is_object()) json_detail::FailKind({}, "an object of records", json);
    auto table = ReadJsonValue<OrderedMap<std::string, T>>(json);
    for (auto& [key, record] : table) record.CodeName = key;
    return table;
}

// Parses a config asset holding one record. Throws JsonMapError when the text is not such an object.
template <class T>
T ReadObjectConfig(std::string_view txt) {
    const Json json = ParseJsonText(txt);
    if (!json.is_object()) json_detail::FailKind({}, "an object", json);
    return ReadJsonValue<T>(json);
}

}  // namespace game
