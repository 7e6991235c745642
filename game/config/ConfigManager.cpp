/*
 * Reads the JSON config assets into one set of typed tables and hands them out by const reference.
 * Each asset's text comes from the injected source or the built-in resources, is kept raw, and
 * then goes through ParseAsset, which logs the values left to a fallback and rewraps mapping
 * errors as ConfigError. The new set replaces the old one only after the last asset has parsed, so
 * ReadAllConfigs must have succeeded once before the getters have anything to show.
 */
#include "game/config/ConfigManager.h"

#include <set>

#include "engine/assets/TextAssets.h"
#include "engine/core/Log.h"
#include "game/config/GenericConfigTypeHelpers.h"

namespace game {

namespace {

constexpr std::string_view kConfigPath = "Config/";

// Accepts "MemoryItem" but turns down an empty name, ".", and a name holding "..", a slash, a
// backslash, a colon or a NUL. The explicit length 4 keeps the NUL in the set, since without it
// the literal would end there.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// Logs each value an asset leaves to its fallback, once per asset and key for the manager's life
// (the game's one manager: the whole run), so a typo in a shipped table is seen without flooding
// the log.
class FallbackLog final : public JsonFallbackListener {
public:
    // Holds the logged set by reference, so the set must outlive this object. It belongs to the
    // manager, which is how a second read of the tables stays quiet about fallbacks already
    // logged.
    FallbackLog(std::string_view asset, std::set<std::string>& logged)
        : asset_(std::string(kConfigPath) + std::string(asset)), logged_(logged) {}
    // Logs under the key alone, so a key missing in fifty records of one asset gives a single line
    // that names the first record. The CodeName exception covers records directly below the root,
    // with a parent but no grandparent, and not array elements.
    void MissingKey(const JsonPath& record, std::string_view key) override {
        // A keyed table's records take their CodeName from their key.
        if (key == "CodeName" && record.parent && !record.parent->parent && !record.isIndex) return;
        const std::string where = record.ToString();
        Once(std::string(key), "key \"" + std::string(key) + "\" is missing" +
                                   (where.empty() ? "" : " (first at \"" + where + "\")") + "; using the default");
    }
    void UnknownName(const JsonPath& at, std::string_view text, std::string_view enumName,
                     std::string_view fallback) override {
        const std::string where = at.ToString();
        // The last part of the path and the text form the log key: "Sword.Feature" with the text
        // "Foo" gives "Feature=Foo", so the same typo in another record is not logged again.
        // Without a dot rfind returns npos, and npos + 1 wraps to 0, which keeps the whole path.
        Once(where.substr(where.rfind('.') + 1) + "=" + std::string(text),
             "\"" + where + "\": \"" + std::string(text) + "\" names no " + std::string(enumName) +
                 (fallback.empty() ? "; using it fails" : "; using " + std::string(fallback)));
    }

private:
    void Once(const std::string& key, const std::string& message) {
        if (logged_.insert(asset_ + "|" + key).second) bb::LogWarning("config asset \"" + asset_ + "\": " + message);
    }
    std::string asset_;
    std::set<std::string>& logged_;
};

// Parses one asset with `read`, turning mapping errors into a ConfigError that names the asset.
template <class Read>
auto ParseAsset(std::string_view name, const std::string& text, std::set<std::string>& logged, Read read) {
    FallbackLog fallbacks(name, logged);
    // Declared after the log object, so it is destroyed first, also when read throws.
    ScopedJsonFallbacks listening(fallbacks);
    try {
        return read(text);
    } catch (const JsonMapError& error) {
        throw ConfigError("config asset \"" + std::string(kConfigPath) + std::string(name) +
                          "\": " + error.what());
    }
}

}  // namespace

ConfigManager& ConfigManager::Instance() {
    static ConfigManager instance;
    return instance;
}

ConfigManager::ConfigManager(TextSource source) : source_(std::move(source)) {}

std::optional<std::string> ConfigManager::ReadConfigTextAsset(std::string_view configFileName,
                                                              std::string_view path) {
    if (!IsPlainFileName(configFileName)) return std::nullopt;
    auto text = bb::LoadTextAsset(std::string(path) + std::string(configFileName));
    // Text holding a NUL is taken as not being text and gives the same answer as a missing asset.
    if (!text || text->find('\0') != std::string::npos) return std::nullopt;
    return text;
}

std::optional<std::string> ConfigManager::ReadConfigText(std::string_view configFileName) const {
    // An injected source replaces the resources completely: a name it does not know is not looked
    // up there.
    if (source_) return source_(configFileName);
    return ReadConfigTextAsset(configFileName, kConfigPath);
}

std::string ConfigManager::LoadAsset(std::string_view name, Tables& tables) const {
    auto text = ReadConfigText(name);
    if (!text)
        throw ConfigError("config asset \"" + std::string(kConfigPath) + std::string(name) + "\" is missing");
    // The raw copy is stored before the text is moved out to the caller, and before parsing.
    tables.rawTexts.insert_or_assign(std::string(name), *text);
    return std::move(*text);
}

void ConfigManager::ReadAllConfigs() {
    // Everything is read into a fresh set first, so a broken asset leaves the current tables whole.
    Tables next;
    auto keyed = [&]<class T>(std::string_view name, OrderedMap<std::string, T>& table) {
        table = ParseAsset(name, LoadAsset(name, next), fallbacksLogged_,
                           [](const std::string& t) { return ReadDictionaryConfig<T>(t); });
    };
    auto single = [&]<class T>(std::string_view name, T& record) {
        record = ParseAsset(name, LoadAsset(name, next), fallbacksLogged_,
                            [](const std::string& t) { return ReadObjectConfig<T>(t); });
    };
    keyed("TextureDefault", next.textures);
    keyed("MemoryItem", next.memory);
    keyed("DefaultLibraryItems", next.defaultSave);
    keyed("TimePackages", next.timePackages);
    keyed("CurrencyInUnit", next.currencies);
    single("PackageUnits", next.packageUnits);
    single("DailyRewards", next.dailyRewards);
    single("CustomizeConfigs", next.customizes);
    // Reached only if nothing above threw. After a failed read the old tables and raw texts stay,
    // but fallbacks logged on the way remain marked as logged.
    tables_ = std::move(next);
}

const OrderedMap<std::string, TextureSave>& ConfigManager::TextureConfigs() const {
    return tables_.textures;
}
const OrderedMap<std::string, MemoryItem>& ConfigManager::MemoryConfigs() const {
    return tables_.memory;
}
const OrderedMap<std::string, LibrarySave>& ConfigManager::DefaultSave() const {
    return tables_.defaultSave;
}
const OrderedMap<std::string, ConfigTimePackage>& ConfigManager::TimePackages() const {
    return tables_.timePackages;
}
const OrderedMap<std::string, CurrencyInUnit>& ConfigManager::CurrencyInUnits() const {
    return tables_.currencies;
}
const PackageUnitsConfig& ConfigManager::PackageUnitsConfig() const {
    return tables_.packageUnits;
}
const DailyRewardConfig& ConfigManager::DailyRewardConfig() const {
    return tables_.dailyRewards;
}
const CustomizeConfigs& ConfigManager::CustomizesConfig() const {
    return tables_.customizes;
}

// The pointer leads into tables_, so don't keep it across a ReadAllConfigs call.
const std::string* ConfigManager::RawText(std::string_view assetName) const {
    return tables_.rawTexts.Find(std::string(assetName));
}

}  // namespace game
