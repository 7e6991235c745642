#pragma once
// Config tables read from texts held in memory, for tests of the config records.
#include <map>
#include <memory>
#include <string>

#include "game/config/ConfigManager.h"

namespace game::testing {

// Small but complete tables: two library categories, one time package, one mod template "Human".
inline std::map<std::string, std::string> MinimalConfigTexts() {
    return {
        {"TextureDefault",
         R"({"IconHuman": {"InformationInBytes": ["<root> </root>"], "numberOfElements": 1,
                           "SizeTexture": {"X": 1, "Y": 1}},
             "IconCustomizesDefault": {"InformationInBytes": [], "numberOfElements": 0}})"},
        {"MemoryItem", R"({"LIVING": {"ConfigItems": [{"CodeName": "Human", "TimeHSDString": "NONE",
                                                        "IsNormalItem": true}]}})"},
        {"DefaultLibraryItems", R"({"LIVING": {"items": []}, "STABBING": {"items": []}})"},
        {"TimePackages",
         R"({"P1": {"ListRewards": [{"CodeName": "Knife", "Feature": "STABBING"}],
                     "EndSecond": 10, "AdsReward": 1}})"},
        {"CurrencyInUnit", R"({"Normal": {"Total": 20, "DmgMaxForTakeMax": 100}})"},
        {"PackageUnits", R"({"Amous": ["a", "b"]})"},
        {"DailyRewards", R"({"CodeName": "Daily", "Rewards": []})"},
        {"CustomizeConfigs", R"({"CostSlotConfigs": [100, 200]})"},
        {"Human", R"({"bodyparts": {"Head": {"ColliderTypeString": "CIRCLE", "TypeMaterialString": "FLESH"}},
                      "SpecialParameter": {"UNIT_HP": 100}})"},
    };
}

// A manager reading from `texts` (shared, so a test may change them between reads).
inline std::unique_ptr<ConfigManager> MakeConfig(std::shared_ptr<std::map<std::string, std::string>> texts) {
    return std::make_unique<ConfigManager>([texts](std::string_view name) -> std::optional<std::string> {
        auto it = texts->find(std::string(name));
        if (it == texts->end()) return std::nullopt;
        return it->second;
    });
}

// A manager whose tables are read from the given texts.
inline std::unique_ptr<ConfigManager> ReadConfig(std::map<std::string, std::string> texts) {
    auto config = MakeConfig(std::make_shared<std::map<std::string, std::string>>(std::move(texts)));
    config->ReadAllConfigs();
    return config;
}

}  // namespace game::testing
