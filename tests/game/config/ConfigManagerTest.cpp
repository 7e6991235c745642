/*
 * Checks how a config manager loads its tables, from texts held in memory or from JSON files in a
 * temporary asset folder. The in-memory tests share one text map with the manager's source
 * function, so changing the map between two reads stands for changed assets on disk. A read that
 * breaks must throw an error naming the asset and leave the earlier tables in place. The folder
 * tests swap the engine's global asset roots and put them back afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/TextAssets.h"
#include "game/config/ConfigManager.h"
#include "game/config/FakeConfig.h"
#include "game/config/GenericConfigTypeHelpers.h"

namespace game {
namespace {

using testing::MakeConfig;
using testing::MinimalConfigTexts;

// Turns a failing read into its message so tests can search it. An exception of another type is
// not caught here and fails the test, and a read that succeeds yields a text that matches none of
// the expected mentions.
std::string ErrorOf(ConfigManager& config) {
    try {
        config.ReadAllConfigs();
    } catch (const ConfigError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ConfigManagerTest, ReadsEveryTableAndKeepsRawTexts) {
    auto texts = std::make_shared<std::map<std::string, std::string>>(MinimalConfigTexts());
    auto config = MakeConfig(texts);
    config->ReadAllConfigs();

    EXPECT_TRUE(config->TextureConfigs().contains("IconHuman"));
    EXPECT_EQ(config->MemoryConfigs().at("LIVING").ConfigItems.at(0).CodeName, "Human");
    EXPECT_EQ(config->DefaultSave().size(), 2u);
    EXPECT_EQ(config->TimePackages().at("P1").ListRewards.at(0).FeatureEnum(), TypeMod::STABBING);
    EXPECT_EQ(config->CurrencyInUnits().at("Normal").Total, 20);
    EXPECT_EQ(config->PackageUnitsConfig().Amous, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(config->DailyRewardConfig().CodeName, "Daily");
    EXPECT_EQ(config->CustomizesConfig().CostSlotConfigs, (std::vector<int>{100, 200}));
    for (const char* asset : {"TextureDefault", "MemoryItem", "DefaultLibraryItems", "TimePackages",
                              "CurrencyInUnit", "PackageUnits", "DailyRewards", "CustomizeConfigs"}) {
        // The assertion stops the test before the next line would dereference a null pointer.
        ASSERT_NE(config->RawText(asset), nullptr) << asset;
        EXPECT_EQ(*config->RawText(asset), texts->at(asset));
    }

    // A second read replaces the tables with the current asset contents.
    (*texts)["CurrencyInUnit"] = R"({"Normal": {"Total": 35}})";
    config->ReadAllConfigs();
    EXPECT_EQ(config->CurrencyInUnits().at("Normal").Total, 35);
    EXPECT_EQ(*config->RawText("CurrencyInUnit"), R"({"Normal": {"Total": 35}})");
}

TEST(ConfigManagerTest, KeyedTableRecordsTakeTheirKeyAsCodeNameInTextOrder) {
    auto table = ReadDictionaryConfig<MemoryItem>(R"({
        "MONSTER": {"CodeName": "Something else", "ConfigItems": []},
        "LIVING": {"ConfigItems": [{"CodeName": "Human"}]}
    })");
    ASSERT_EQ(table.size(), 2u);
    // In a map sorted by key LIVING would come first, so this shows that the table keeps the order
    // of the text.
    EXPECT_EQ(table.begin()->first, "MONSTER");
    // The key wins over the CodeName written inside the record.
    EXPECT_EQ(table.at("MONSTER").CodeName, "MONSTER");
    EXPECT_EQ(table.at("LIVING").CodeName, "LIVING");
    // Records inside a record keep their own CodeName.
    EXPECT_EQ(table.at("LIVING").ConfigItems.at(0).CodeName, "Human");
}

struct BrokenAsset {
    std::string asset;
    std::optional<std::string> text;  // nothing: the asset is missing
    std::vector<std::string> mentions;
};

TEST(ConfigManagerTest, BrokenAssetsNameTheAssetAndWhereItBreaks) {
    // Byte positions count from 1: the cut-off text is 28 characters long, so the parser runs out
    // at byte 29.
    const std::vector<BrokenAsset> cases = {
        {"MemoryItem",
         R"({"LIVING": {"ConfigItems": [)",
         {"\"Config/MemoryItem\"", "invalid JSON at byte 29"}},
        {"CustomizeConfigs", std::nullopt, {"\"Config/CustomizeConfigs\"", "missing"}},
        {"MemoryItem",
         R"({"LIVING": {"ConfigItems": [{"IsNormalItem": "yes"}]}})",
         {"\"Config/MemoryItem\"", "LIVING.ConfigItems[0].IsNormalItem", "true or false"}},
        {"DailyRewards", "[]", {"\"Config/DailyRewards\"", "expected an object"}},
        {"TimePackages", R"({"P1": 3})", {"\"Config/TimePackages\"", "\"P1\"", "expected an object"}},
        {"TextureDefault", "", {"\"Config/TextureDefault\"", "invalid JSON at byte 1"}},
    };
    for (const auto& c : cases) {
        auto texts = std::make_shared<std::map<std::string, std::string>>(MinimalConfigTexts());
        auto config = MakeConfig(texts);
        // This first read must succeed, as it fills the tables that the failing read below has to
        // leave alone.
        config->ReadAllConfigs();
        if (c.text) {
            (*texts)[c.asset] = *c.text;
        } else {
            // With the entry gone the source function returns nullopt, which is how an absent
            // asset looks to the manager.
            texts->erase(c.asset);
        }
        const std::string message = ErrorOf(*config);
        for (const auto& mention : c.mentions)
            EXPECT_NE(message.find(mention), std::string::npos) << c.asset << ": " << message;
        // The tables read before stay whole.
        EXPECT_EQ(config->CustomizesConfig().CostSlotConfigs.size(), 2u);
        EXPECT_EQ(config->MemoryConfigs().size(), 1u);
        // The raw text must also stay that of the first read, although the source now gives
        // something else.
        EXPECT_EQ(*config->RawText(c.asset), MinimalConfigTexts().at(c.asset));
    }
}

// Runs each test against a private folder that is the only asset root while the test lasts.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("brawlbox-config-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "Config");
        // Must come before the assignment below, which overwrites the shared list in place.
        savedRoots_ = bb::AssetRoots();
        bb::AssetRoots() = {root_};
    }
    void TearDown() override {
        bb::AssetRoots() = savedRoots_;
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it. The parent folder must already exist.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    std::filesystem::path root_;
    std::vector<std::filesystem::path> savedRoots_;
};

TEST_F(AssetFolderTest, ReadConfigTextAssetReadsOnlyPlainNamesUnderThePath) {
    Write("Config/Probe.json", R"({"a": 1})");
    // Lies one level above Config, so "../Secret" below names a file that exists and is refused
    // for its name.
    Write("Secret.json", "secret");
    // The explicit length keeps the zero byte and what follows it. The name is a plain one, so
    // this file is turned down for its content.
    Write("Config/Binary.json", std::string("ab\0cd", 5));
    EXPECT_EQ(ConfigManager::ReadConfigTextAsset("Probe"), R"({"a": 1})");
    EXPECT_EQ(ConfigManager::ReadConfigTextAsset("Secret", ""), "secret");
    for (const char* name :
         {"", "../Secret", "..", "a/b", "Config\\Probe", "/etc/passwd", "Missing", "Binary"})
        EXPECT_FALSE(ConfigManager::ReadConfigTextAsset(name).has_value()) << name;
}

TEST_F(AssetFolderTest, DefaultSourceIsTheConfigFolder) {
    for (const auto& [name, text] : MinimalConfigTexts()) Write("Config/" + name + ".json", text);
    ConfigManager config;
    config.ReadAllConfigs();
    EXPECT_TRUE(config.DefaultSave().contains("STABBING"));
    std::filesystem::remove(root_ / "Config/DailyRewards.json");
    EXPECT_NE(ErrorOf(config).find("\"Config/DailyRewards\" is missing"), std::string::npos);
}

}  // namespace
}  // namespace game
