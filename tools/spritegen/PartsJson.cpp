/*
 * Writes one kind's layout as JSON text, with the values for the whole figure first and then an
 * entry for each part. Json is an ordered type, so keys come out in the order they are assigned
 * here.
 */
#include "tools/spritegen/PartsJson.h"

#include "tools/spritegen/JsonText.h"

namespace spritegen {

namespace {

Json Colour(Rgba c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

}  // namespace

std::string PartsJson(const KindInfo& kind, const BodyLayout& layout) {
    Json doc;
    doc["kind"] = std::string(kind.name);
    doc["pixelsPerUnit"] = kPixelsPerUnit;
    doc["material"] = std::string(kind.material);
    doc["woundMinor"] = Colour(kind.woundMinor);
    doc["woundMajor"] = Colour(kind.woundMajor);
    Json parts = Json::object();
    for (Part part : kAllParts) {
        const PartLayout& p = layout[part];
        Json entry;
        entry["w"] = p.w;
        entry["h"] = p.h;
        entry["pivot"] = Pair(PivotOf(p));
        // Null marks the root, BodyUp, whose anchor is (0, 0).
        entry["parent"] = p.hasParent ? Json(std::string(PartName(p.parent))) : Json(nullptr);
        entry["anchorInParent"] = Pair(AnchorInParent(layout, p));
        // The sprite is drawn centred on its object: the object sits this far from the joint.
        entry["centreFromPivot"] =
            Pair({(p.w / 2.0 - p.joint.x) / kPixelsPerUnit, -(p.h / 2.0 - p.joint.y) / kPixelsPerUnit});
        entry["order"] = p.order;
        parts[std::string(PartName(part))] = entry;
    }
    doc["parts"] = parts;
    // The key must match the one assigned above, or the parts would all run together on one line.
    return DumpWithListedEntries(doc, "parts");
}

}  // namespace spritegen
