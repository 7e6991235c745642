/*
 * Loads the layer list on first use and answers name and id queries by searching it. Lookups go
 * through EnsureLoaded, which hands the configured or built-in list to SetLayers, the one place
 * where names_ is replaced. The generation moves on each replacement and on Reload, so code that
 * caches ids can compare it before reusing them.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/TextAssets.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace bb {

namespace {
const std::vector<std::string> kBuiltIn{"Background", "Default", "Ground", "Unit", "Item", "Effect", "UI"};

// Text without a layers array falls back to the whole built-in list. A bad or repeated entry is
// only skipped, so the first occurrence of a name keeps its rank.
std::vector<std::string> ParseLayers(const std::string& text) {
    auto j = TryParseJsonText(text, "Config/SortingLayers").value_or(nlohmann::json());
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        LogError("Config/SortingLayers must be {\"layers\": [names]}; using the built-in layers");
        return kBuiltIn;
    }
    std::vector<std::string> names;
    for (const auto& n : j["layers"]) {
        if (!n.is_string() || n.get<std::string>().empty()) {
            LogError("Config/SortingLayers: layer names must be texts, got " + JsonExcerpt(n));
            continue;
        }
        if (std::find(names.begin(), names.end(), n.get<std::string>()) != names.end()) {
            LogError("Config/SortingLayers: layer " + JsonExcerpt(n) + " is listed twice");
            continue;
        }
        names.push_back(n.get<std::string>());
    }
    return names;
}
}  // namespace

SortingLayers& SortingLayers::Instance() {
    static SortingLayers layers;
    return layers;
}

void SortingLayers::EnsureLoaded() {
    if (loaded_) return;
    auto text = LoadTextAsset("Config/SortingLayers");
    SetLayers(text ? ParseLayers(*text) : kBuiltIn);
}

void SortingLayers::SetLayers(std::vector<std::string> names) {
    // Inserting at the front shifts the rest: {"Ground", "Unit"} becomes Default 0, Ground 1, Unit
    // 2. It also means defaultId() always finds its layer.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    names_ = std::move(names);
    reported_.clear();
    // A list set by hand counts as loaded, so the configuration does not replace it until Reload.
    loaded_ = true;
    ++generation_;
}

void SortingLayers::Reload() {
    loaded_ = false;
    // Raised now, although names_ changes only at the next lookup, so cached ids are stale at
    // once. That lookup raises it again through SetLayers.
    ++generation_;
}

int SortingLayers::IdOf(std::string_view name) {
    EnsureLoaded();
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

int SortingLayers::IdOrDefault(std::string_view name) {
    int id = IdOf(name);
    if (id >= 0) return id;
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        LogWarning("unknown sorting layer '" + std::string(name) + "', drawn as Default");
    }
    return defaultId();
}

std::string SortingLayers::NameOf(int id) {
    EnsureLoaded();
    return id >= 0 && id < static_cast<int>(names_.size()) ? names_[id] : std::string();
}

int SortingLayers::defaultId() {
    return IdOf("Default");
}

const std::vector<std::string>& SortingLayers::names() {
    EnsureLoaded();
    return names_;
}

}  // namespace bb
