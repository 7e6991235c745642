/*
 * Rounds coordinates for JSON and lays out a document's outer levels by hand, leaving nlohmann's
 * dump() to write the compact values and escape the keys.
 */
#include "tools/spritegen/JsonText.h"

#include <cmath>

namespace spritegen {

double Tidy(double v) {
    const double r = std::round(v * 10000.0) / 10000.0;
    // For example, -0.00004 rounds to -0.0, which compares equal to 0 and so comes back as plain
    // 0.0.
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

Json Pair(Vec v) {
    return Json::array({Tidy(v.x), Tidy(v.y)});
}

std::string DumpWithListedEntries(const Json& doc, const std::string& listKey) {
    std::string out = "{\n";
    bool firstKey = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!firstKey) out += ",\n";
        firstKey = false;
        out += "  " + Json(it.key()).dump() + ": ";
        const Json& value = it.value();
        // An empty list stays on its key's line; the loop below would leave a blank line between
        // its brackets.
        if (it.key() != listKey || value.empty()) {
            out += value.dump();
            continue;
        }
        const bool object = value.is_object();
        out += object ? "{\n" : "[\n";
        bool first = true;
        for (auto e = value.begin(); e != value.end(); ++e) {
            if (!first) out += ",\n";
            first = false;
            out += "    ";
            if (object) out += Json(e.key()).dump() + ": ";
            out += e.value().dump();
        }
        out += object ? "\n  }" : "\n  ]";
    }
    return out + "\n}\n";
}

}  // namespace spritegen
