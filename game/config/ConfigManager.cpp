#include "game/config/ConfigManager.h"

#include "engine/assets/TextAssets.h"
#include "game/config/GenericConfigTypeHelpers.h"

namespace game {

namespace {

constexpr std::string_view kConfigPath = "Config/";

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// Parses one asset with `read`, turning mapping errors into a ConfigError that names the asset.
template <class Read>
auto ParseAsset(std::string_view name, const std::string& text, Read read) {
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
    if (!text || text->find('\0') != std::string::npos) return std::nullopt;
    return text;
}

std::optional<std::string> ConfigManager::ReadConfigText(std::string_view configFileName) const {
    if (source_) return source_(configFileName);
    return ReadConfigTextAsset(configFileName, kConfigPath);
}

std::string ConfigManager::LoadAsset(std::string_view name, Tables& tables) const {
    auto text = ReadConfigText(name);
    if (!text)
        throw ConfigError("config asset \"" + std::string(kConfigPath) + std::string(name) + "\" is missing");
    tables.rawTexts.insert_or_assign(std::string(name), *text);
    return std::move(*text);
}

void ConfigManager::ReadAllConfigs() {
    // Everything is read into a fresh set first, so a broken asset leaves the current tables whole.
    Tables next;
    auto keyed = [&]<class T>(std::string_view name, OrderedMap<std::string, T>& table) {
        table = ParseAsset(name, LoadAsset(name, next),
                           [](const std::string& t) { return ReadDictionaryConfig<T>(t); });
    };
    auto single = [&]<class T>(std::string_view name, T& record) {
        record = ParseAsset(name, LoadAsset(name, next),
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

const std::string* ConfigManager::RawText(std::string_view assetName) const {
    return tables_.rawTexts.Find(std::string(assetName));
}

}  // namespace game
