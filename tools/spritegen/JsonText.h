#pragma once
// JSON helpers shared by the layout files: tidy numbers and one line per listed entry.
#include <nlohmann/json.hpp>
#include <string>

#include "tools/spritegen/Canvas.h"

namespace spritegen {

using Json = nlohmann::ordered_json;

// Four decimals are finer than a pixel at 50 pixels per unit and keep the files readable.
double Tidy(double v);
Json Pair(Vec v);

// Indented text where each entry of the object or array under `listKey` takes a single line.
std::string DumpWithListedEntries(const Json& doc, const std::string& listKey);

}  // namespace spritegen
