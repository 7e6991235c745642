/*
 * Holds the names of the 32 physics layers and the table of which layers collide. LoadProject
 * starts from the defaults and hands the parsed project file to Apply, which checks the whole
 * document before changing anything. Bit k of masks_[i] says whether layers i and k collide, and
 * changes go through SetCollides so that both rows agree.
 */
#include "engine/physics/LayerSettings.h"

#include "engine/assets/TextAssets.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace bb {

namespace {

// LayerToName returns a reference, so the answer for an invalid layer needs a string that outlives
// the call.
const std::string kNoName;

// A layer given by name or number; "*" means every layer (returned as -2).
int ParseLayerRef(const nlohmann::json& j, const std::array<std::string, 32>& names) {
    if (j.is_number_integer()) {
        int layer = j.get<int>();
        return LayerSettings::Valid(layer) ? layer : -1;
    }
    if (!j.is_string()) return -1;
    std::string name = j.get<std::string>();
    if (name == "*") return -2;
    for (int i = 0; i < LayerSettings::kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

}  // namespace

LayerSettings::LayerSettings() {
    // All bits set: every layer collides with every other and with itself until a pair is ignored.
    masks_.fill(0xffffffffu);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

LayerSettings LayerSettings::LoadProject() {
    LayerSettings settings;
    auto text = LoadTextAsset(kResourcePath);
    if (!text) {
        LogWarning(std::string(kResourcePath) + " not found: every physics layer collides with every other");
        return settings;
    }
    std::string error;
    // The result of Apply can be dropped because each of its failures fills error and leaves
    // settings at the defaults.
    if (auto document = TryParseJsonText(*text, "", &error)) settings.Apply(*document, error);
    if (!error.empty())
        LogError(std::string(kResourcePath) + ": " + error + "; using the default layers (all collide)");
    return settings;
}

bool LayerSettings::Apply(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    // Work goes into a fresh default copy, so a failure halfway leaves this object untouched. A
    // successful document replaces earlier settings instead of adding to them.
    LayerSettings next;
    if (document.contains("layers")) {
        const auto& layers = document["layers"];
        if (!layers.is_array()) {
            error = "\"layers\" must be a list";
            return false;
        }
        for (const auto& entry : layers) {
            if (!entry.is_object() || !entry.contains("index") || !entry["index"].is_number_integer() ||
                !entry.contains("name") || !entry["name"].is_string()) {
                error = "every layer needs an integer \"index\" and a text \"name\": " + JsonExcerpt(entry);
                return false;
            }
            int index = entry["index"].get<int>();
            if (!Valid(index)) {
                error = "layer index out of range 0..31: " + std::to_string(index);
                return false;
            }
            // Layers not listed keep their default name, and a repeated index takes the last name.
            next.names_[index] = entry["name"].get<std::string>();
        }
    }
    // Handled after the layers, wherever it stands in the document, so that pairs can use the
    // names declared there.
    if (document.contains("ignore")) {
        const auto& ignore = document["ignore"];
        if (!ignore.is_array()) {
            error = "\"ignore\" must be a list of [layer, layer] pairs";
            return false;
        }
        for (const auto& pair : ignore) {
            int a = pair.is_array() && pair.size() == 2 ? ParseLayerRef(pair[0], next.names_) : -1;
            int b = pair.is_array() && pair.size() == 2 ? ParseLayerRef(pair[1], next.names_) : -1;
            if (a == -1 || b == -1) {
                error = "bad ignore pair (names must be declared layers, or \"*\"): " + JsonExcerpt(pair);
                return false;
            }
            // Expands wildcards: ["*", 4] turns off layer 4 against all 32 layers, and ["*", "*"]
            // turns off everything.
            for (int i = 0; i < kLayerCount; ++i)
                for (int k = 0; k < kLayerCount; ++k)
                    if ((a == -2 || a == i) && (b == -2 || b == k)) next.SetCollides(i, k, false);
        }
    }
    *this = next;
    return true;
}

const std::string& LayerSettings::LayerToName(int layer) const {
    return Valid(layer) ? names_[layer] : kNoName;
}

int LayerSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

// Updates both rows to keep the table symmetric. Ignoring 4 and 5 clears bit 5 of masks_[4],
// giving 0xffffffdf, and bit 4 of masks_[5], giving 0xffffffef.
void LayerSettings::SetCollides(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

void LayerSettings::SetCollisionMask(int layer, uint32_t mask) {
    if (!Valid(layer)) return;
    // Goes bit by bit through SetCollides because the other layers' rows must change too. Mask 0x1
    // for layer 4 leaves it colliding with layer 0 only and clears bit 4 in every other row.
    for (int other = 0; other < kLayerCount; ++other) SetCollides(layer, other, (mask >> other) & 1u);
}

}  // namespace bb
