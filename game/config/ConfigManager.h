#pragma once
// The read-only configuration tables, read from the shipped JSON assets once at start-up.
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/config/ConfigRecords.h"
#include "game/config/LibrarySave.h"
#include "game/util/OrderedMap.h"

namespace game {

// A config asset that is missing or does not hold its table. Start-up cannot go on without the tables.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigManager {
public:
    // Text of a config asset by name ("MemoryItem"), or nothing when there is none.
    using TextSource = std::function<std::optional<std::string>(std::string_view configFileName)>;

    // The game's tables, created empty on first use; GameManager fills them with ReadAllConfigs.
    static ConfigManager& Instance();

    // A manager reading from `source`; without one, from the built-in resources under "Config/".
    explicit ConfigManager(TextSource source = {});
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // The text resource at path + configFileName, or nothing when there is none or it is not text.
    // The name must be a plain file name (no folders, no ".."), so a code name cannot reach elsewhere.
    static std::optional<std::string> ReadConfigTextAsset(std::string_view configFileName,
                                                          std::string_view path = "Config/");

    // A config asset through this manager's source (the tables and the mod template setups).
    std::optional<std::string> ReadConfigText(std::string_view configFileName) const;

    // Reads every table, in a fixed order, keeping each asset's raw text. A second call reads them
    // all again. Throws ConfigError naming the asset (and the JSON position or key); the tables are
    // then left exactly as they were.
    void ReadAllConfigs();

    const OrderedMap<std::string, TextureSave>& TextureConfigs() const;
    const OrderedMap<std::string, MemoryItem>& MemoryConfigs() const;
    const OrderedMap<std::string, LibrarySave>& DefaultSave() const;
    const OrderedMap<std::string, ConfigTimePackage>& TimePackages() const;
    const OrderedMap<std::string, CurrencyInUnit>& CurrencyInUnits() const;
    const game::PackageUnitsConfig& PackageUnitsConfig() const;
    const game::DailyRewardConfig& DailyRewardConfig() const;
    const CustomizeConfigs& CustomizesConfig() const;

    // The raw text an asset was read from ("MemoryItem"), or nullptr before it was read.
    const std::string* RawText(std::string_view assetName) const;

private:
    struct Tables {
        OrderedMap<std::string, TextureSave> textures;
        OrderedMap<std::string, MemoryItem> memory;
        OrderedMap<std::string, LibrarySave> defaultSave;
        OrderedMap<std::string, ConfigTimePackage> timePackages;
        OrderedMap<std::string, CurrencyInUnit> currencies;
        game::PackageUnitsConfig packageUnits;
        game::DailyRewardConfig dailyRewards;
        CustomizeConfigs customizes;
        OrderedMap<std::string, std::string> rawTexts;
    };

    std::string LoadAsset(std::string_view name, Tables& tables) const;

    TextSource source_;
    Tables tables_;
    std::set<std::string> fallbacksLogged_;  // "asset|key" of each fallback already logged
};

}  // namespace game
