/*
 * Checks the player's saved record: how GamerData is created from the config tables, written to
 * JSON, read back, repaired and changed, and how its mods and their setup texts behave. Most tests
 * build a record from a minimal fake config, change it through its methods or its public fields,
 * and compare the result with the config or with a second serialisation. Saving is observed
 * through a handler that counts calls, and content errors through a log sink swapped in for a
 * while. The last two tests cover the mod types on their own, without a config.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/FakeConfig.h"
#include "game/save/DataSetupMod.h"
#include "game/save/GamerData.h"
#include "game/util/DateTimeText.h"

namespace game {
namespace {

using testing::MinimalConfigTexts;
using testing::ReadConfig;

// Returns the keys in the order in which the object yields them. The tests compare whole lists, so
// they pin the order of the written keys as well as their presence.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Collects error log lines while alive.
class LogCapture {
public:
    // The sink holds this object's address, so a LogCapture has to stay where it was built until
    // its destructor puts the former sink back. Lines below or above Error are dropped, and
    // nothing is passed on to the former sink.
    LogCapture() {
        previous_ = bb::SetLogSink([this](bb::LogLevel level, std::string_view text) {
            // Makes a string of its own from the view, which need not stay valid after the call.
            if (level == bb::LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~LogCapture() { bb::SetLogSink(std::move(previous_)); }
    std::vector<std::string> errors;

private:
    bb::LogSink previous_;
};

// The chunk is only placeholder text, not a 2 by 3 picture. That is enough here because the tests
// store, write and compare the record without decoding it.
TextureSave Picture(const char* codeName) {
    TextureSave picture;
    picture.CodeName = codeName;
    picture.InformationInBytes = {"<root> <item>1</item> </root>"};
    picture.numberOfElements = 1;
    picture.SizeTexture = {2, 3};
    return picture;
}

class GamerDataTest : public ::testing::Test {
protected:
    // Built anew for each test and destroyed after the test body, so it outlives the records that
    // the body creates from it.
    std::unique_ptr<ConfigManager> config_ = ReadConfig(MinimalConfigTexts());

    // A record with something in each section, so that a round trip which loses a section shows
    // up. AddElement fills both the library and ItemNews. The figure's TexHead stays unset on
    // purpose: the key test expects it to be written as null.
    GamerData Populated() {
        GamerData data = GamerData::Create(*config_);
        data.AddElement(TypeMod::LIVING, "Soldier");
        data.UnlockItem = {"Minigun"};
        data.OldItems = {"Knife"};
        auto mod = data.AddDataMods(TabType::UNIT, "Human", "", {});
        EXPECT_TRUE(mod.has_value());
        mod->CodeName = "My figure";
        // AddDataMods only returns the mod, so it has to be put into AllMods by hand, under its
        // own ModID.
        data.AllMods.insert_or_assign(mod->ModID, *mod);
        UnitCustomizeSave figure;
        figure.CodeName = "UnitCustomize1";
        figure.VisualName = "NameUnit";
        figure.IconRes = Picture("icon");
        figure.CodeNameRHand = figure.CodeNameLHand = "HandClaw";
        figure.LevelHp = 2;
        data.AllCustomizes.insert_or_assign(figure.CodeName, figure);
        return data;
    }
};

TEST_F(GamerDataTest, CreateStartsFromTheDefaultTables) {
    GamerData data = GamerData::Create(*config_);
    const std::string& id = data.UserID();
    // The id is "UserID" (6 characters), a GUID (36) and a time text (20), 62 in all.
    ASSERT_EQ(id.size(), 6u + 36u + 20u) << id;
    EXPECT_EQ(id.substr(0, 6), "UserID");
    // A GUID is grouped 8-4-4-4-12, so index 14 (8 + 1 + 4 + 1) is the first digit of the third
    // group, where the version stands.
    EXPECT_EQ(id[6 + 14], '4') << id;                                 // a version 4 GUID
    EXPECT_TRUE(ParseDateTime(id.substr(6 + 36)).has_value()) << id;  // then the UTC time
    // The time part may be the same for two records made in quick succession; the GUID still keeps
    // their ids apart.
    EXPECT_NE(GamerData::Create(*config_).UserID(), data.UserID());
    EXPECT_EQ(data.libraryItems, config_->DefaultSave());
    ASSERT_EQ(data.timePackages.size(), 1u);
    const TimePackage& package = data.timePackages.at("P1");
    EXPECT_EQ(package.CodeName, "P1");
    EXPECT_EQ(package.BundleStateString, "Running");
    EXPECT_EQ(package.CurrentTime, 0);
    EXPECT_EQ(package.CurrentReward, 0);
    // The record owns its library: the default table does not change with it.
    data.AddElement(TypeMod::LIVING, "Soldier");
    EXPECT_TRUE(config_->DefaultSave().at("LIVING").items.empty());
}

// The key lists are part of the save format. Library and packages are written twice, under a
// capitalised and a lower-case key with equal content, and only the lower-case one is read back.
TEST_F(GamerDataTest, WritesExactlyTheRecordKeys) {
    const GamerData data = Populated();
    const Json json = data.ToJson();
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"UserID", "LibraryItems", "TimePackages", "libraryItems",
                                                    "timePackages", "ItemNews", "OldItems", "UnlockItem",
                                                    "AllMods", "AllCustomizes"}));
    EXPECT_EQ(json["UserID"], data.UserID());
    EXPECT_EQ(json["LibraryItems"], json["libraryItems"]);
    EXPECT_EQ(json["TimePackages"], json["timePackages"]);
    EXPECT_EQ(Keys(json["libraryItems"]["LIVING"]), (std::vector<std::string>{"items", "CodeName"}));
    EXPECT_EQ(Keys(json["libraryItems"]["LIVING"]["items"][0]),
              (std::vector<std::string>{"NgayHetHan", "CodeName"}));
    EXPECT_EQ(json["libraryItems"]["LIVING"]["items"][0]["NgayHetHan"], "NONE");
    EXPECT_EQ(Keys(json["timePackages"]["P1"]),
              (std::vector<std::string>{"CurrentTime", "CurrentReward", "BundleStateString", "CodeName"}));

    // The mod's key is a fresh id in each run, so the test takes the first entry instead of naming
    // it.
    const Json& mod = json["AllMods"].begin().value();
    EXPECT_EQ(Keys(mod),
              (std::vector<std::string>{"IconName", "ModID", "OwnerID", "IsEnableInGame", "CodeName",
                                        "TypeString", "TypeSetupModString", "IconRes", "DataSetupMod"}));
    EXPECT_EQ(mod["IconName"], "Icon" + mod["ModID"].get<std::string>());
    EXPECT_TRUE(mod["DataSetupMod"].is_string());
    EXPECT_EQ(Keys(mod["IconRes"]), (std::vector<std::string>{"InformationInBytes", "numberOfElements",
                                                              "SizeTexture", "CodeName"}));
    EXPECT_EQ(Keys(mod["IconRes"]["SizeTexture"]), (std::vector<std::string>{"X", "Y"}));

    const Json& figure = json["AllCustomizes"]["UnitCustomize1"];
    EXPECT_EQ(Keys(figure), (std::vector<std::string>{"VisualName", "IconRes", "TexHead", "CodeNameHead",
                                                      "CodeNameRHand", "CodeNameLHand", "CodeNameRLeg",
                                                      "CodeNameLLeg", "LevelHp", "LevelDmg", "CodeName"}));
    // An unset optional picture still gets its key, with null as the value.
    EXPECT_TRUE(figure["TexHead"].is_null());
}

// The saved text reuses each unchanged mod's text; whatever changed in a mod, however it was changed,
// the text is the mapper's text of the record as it is now.
TEST_F(GamerDataTest, SavedTextFollowsEveryChangeOfTheMods) {
    GamerData data = Populated();
    // Serialises the whole record without the cache; it is the reference for ToJsonText.
    auto mapperText = [&] { return WriteJsonText(data); };
    // Looks the mod up again on each call, because the changes below erase and replace mods and a
    // kept reference could dangle.
    auto first = [&]() -> DataMod& { return data.AllMods.begin()->second; };
    // The changes run in this order on one record, and later ones build on earlier ones: removing
    // "m2" needs the second mod. That mod is copied before the insert, as the source lies in the
    // same container. Setting -0 is a trap for comparing by value, since -0.0f == 0.0f although
    // the two can be written differently. DataMod's own equality would not do either, because it
    // ignores a changed CodeName.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a second mod", [&] { data.AllMods.insert_or_assign("m2", DataMod{first()}); data.AllMods.Find("m2")->ModID = "m2"; }},
        {"a picture chunk in place", [&] { first().IconRes.InformationInBytes[0][3] ^= 1; }},
        {"a picture size to -0", [&] { first().IconRes.SizeTexture.X = -0.0f; }},
        {"the setup text", [&] { first().DataSetupMod += " "; }},
        {"the switch", [&] { first().IsEnableInGame = !first().IsEnableInGame; }},
        {"the order", [&] {
             // A copy, because the erase destroys the stored mod before it is inserted again
             // behind the other one.
             DataMod moved = first();
             data.AllMods.erase(moved.ModID);
             data.AllMods.insert_or_assign(moved.ModID, moved);
         }},
        {"a mod removed", [&] { data.AllMods.erase("m2"); }},
        {"every mod removed", [&] { data.AllMods.clear(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        // The first call meets the change, the second finds the text already cached; both must
        // match the reference.
        EXPECT_EQ(data.ToJsonText(), mapperText());
        EXPECT_EQ(data.ToJsonText(), mapperText()) << "and again, from the cache";
    }
}

TEST_F(GamerDataTest, ReadingBackDropsAccessorKeysAndKeepsFields) {
    const GamerData original = Populated();
    const GamerData read = GamerData::FromJsonText(original.ToJsonText());
    EXPECT_EQ(read.UserID(), "");  // written, never read back
    EXPECT_EQ(read.libraryItems, original.libraryItems);
    EXPECT_EQ(read.timePackages, original.timePackages);
    EXPECT_EQ(read.ItemNews, original.ItemNews);
    EXPECT_EQ(read.OldItems, original.OldItems);
    EXPECT_EQ(read.UnlockItem, original.UnlockItem);
    EXPECT_EQ(read.AllCustomizes, original.AllCustomizes);
    ASSERT_EQ(read.AllMods.size(), 1u);
    // Mods are compared field by field: two DataMod values with the same ModID are equal even if
    // their names differ, so comparing the maps would prove too little.
    const DataMod& mod = read.AllMods.begin()->second;
    const DataMod& before = original.AllMods.begin()->second;
    EXPECT_EQ(mod.ModID, before.ModID);
    EXPECT_EQ(mod.OwnerID, before.OwnerID);
    EXPECT_EQ(mod.CodeName, "My figure");
    EXPECT_EQ(mod.IconRes, before.IconRes);
    EXPECT_EQ(mod.DataSetupMod, before.DataSetupMod);
    EXPECT_TRUE(mod.IsEnableInGame);
    // Rewriting what was read gives the same text, apart from the user id.
    Json again = read.ToJson();
    // The ids differ by design, since the read record has an empty one. Everything else, derived
    // keys included, has to come out the same.
    Json first = original.ToJson();
    again.erase("UserID");
    first.erase("UserID");
    EXPECT_EQ(again, first);
}

TEST_F(GamerDataTest, AccessorKeysInStoredTextAreIgnored) {
    // The capitalised keys carry values that would be noticed if they were read: a user id, a
    // HOUSE category and a package "X". The unknown key must not make reading fail.
    const GamerData read = GamerData::FromJsonText(R"({
        "UserID": "UserIDforged", "LibraryItems": {"HOUSE": {"items": []}},
        "TimePackages": {"X": {"CurrentTime": 5}}, "SomethingNew": 1,
        "libraryItems": {"LIVING": {"items": [{"CodeName": "Kid", "NgayHetHan": "NONE"}],
                                    "CodeName": "LIVING"}},
        "AllMods": {"m1": {"IconName": "IconForged", "ModID": "m1", "TypeString": "LIVING"}},
        "AllCustomizes": {"c1": {"TexHead": {"InformationInBytes": ["x"], "numberOfElements": 1}}}
    })");
    EXPECT_EQ(read.UserID(), "");
    EXPECT_EQ(Keys(WriteJson(read.libraryItems)), (std::vector<std::string>{"LIVING"}));
    EXPECT_TRUE(read.timePackages.empty());  // absent key: stays empty until normalised
    // The icon name is derived from ModID, "m1" giving "Iconm1", so the stored "IconForged" has no
    // effect.
    EXPECT_EQ(read.AllMods.at("m1").IconName(), "Iconm1");
    ASSERT_TRUE(read.AllCustomizes.at("c1").TexHead.has_value());
    EXPECT_EQ(read.AllCustomizes.at("c1").TexHead->InformationInBytes, (std::vector<std::string>{"x"}));
}

TEST_F(GamerDataTest, StoredTextThatIsNoRecordIsAClearError) {
    struct Case {
        const char* text;
        const char* mention;
    };
    // Four kinds of failure: text cut off in the middle, valid JSON that is no object, a list
    // where a map belongs, and a number given as a string. For the last one the message must hold
    // the full path down to the field, and "2" is not converted to 2.
    for (const Case& c : {Case{"{\"AllMods\": ", "invalid JSON at byte"}, Case{"null", "player record"},
                          Case{R"({"AllMods": []})", "\"AllMods\""},
                          Case{R"({"AllMods": {"m": {"IconRes": {"numberOfElements": "2"}}}})",
                               "\"AllMods.m.IconRes.numberOfElements\""}}) {
        try {
            GamerData::FromJsonText(c.text);
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonMapError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mention), std::string::npos) << error.what();
        }
    }
}

TEST_F(GamerDataTest, AddElementOnlyFillsCategoriesTheLibraryHas) {
    GamerData data = GamerData::Create(*config_);
    data.AddElement(TypeMod::STABBING, "Knife");
    data.AddElement(TypeMod::STABBING, "Knife");
    data.AddElement(TypeMod::HOUSE, "Tower");  // no such category: nothing
    ASSERT_EQ(data.libraryItems.at("STABBING").items.size(), 1u);
    EXPECT_EQ(data.libraryItems.at("STABBING").items[0].CodeName, "Knife");
    // The repeated "Knife" is one library item but two new marks. "Tower" leaves no mark, because
    // its category is missing.
    EXPECT_EQ(data.ItemNews, (std::vector<std::string>{"Knife", "Knife"}));
    EXPECT_FALSE(data.libraryItems.contains("HOUSE"));

    // Unlike AddElement, GetLibrarySave creates a missing category and gives it its name. The
    // second call returns the same object, and from then on AddElement accepts items for HOUSE.
    LibrarySave& house = data.GetLibrarySave(TypeMod::HOUSE);
    EXPECT_EQ(house.CodeName, "HOUSE");
    EXPECT_TRUE(house.items.empty());
    EXPECT_EQ(&data.GetLibrarySave(TypeMod::HOUSE), &house);
    data.AddElement(TypeMod::HOUSE, "Tower");
    EXPECT_TRUE(data.libraryItems.at("HOUSE").HasItem("Tower"));
}

TEST_F(GamerDataTest, NewMarksAndUnlocksSaveThroughTheHandler) {
    GamerData data = GamerData::Create(*config_);
    int saves = 0;
    data.SetSaveHandler([&] { ++saves; });
    // Assigning the public field does not call the handler; only the methods below do, which keeps
    // the counts exact.
    data.ItemNews = {"A", "B", "A"};
    // Removes just the first match, so A, B, A becomes B, A. A name that is not in the list
    // changes nothing and does not save.
    data.RemoveNewItem("A");
    EXPECT_EQ(data.ItemNews, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(saves, 1);
    data.RemoveNewItem("Z");
    EXPECT_EQ(saves, 1);
    // Each click appends to OldItems and saves, even for a name already there: 1 earlier save + 2
    // clicks = 3.
    data.ClickNewElement("B");
    data.ClickNewElement("B");
    EXPECT_EQ(data.OldItems, (std::vector<std::string>{"B", "B"}));
    EXPECT_EQ(saves, 3);
    data.UnlockItem = {"Minigun"};
    EXPECT_TRUE(data.IsUnlockItem("Minigun"));
    EXPECT_FALSE(data.IsUnlockItem("minigun"));
}

TEST_F(GamerDataTest, NormalisationRestoresPackagesAndMissingCategoriesOnce) {
    GamerData data = GamerData::FromJsonText(
        R"({"libraryItems": {"LIVING": {"items": [{"CodeName": "Kid", "NgayHetHan": "NONE"}],
                                         "CodeName": "LIVING"}}})");
    auto texts = MinimalConfigTexts();
    texts["TimePackages"] = R"({"P1": {}, "P2": {}})";
    texts["DefaultLibraryItems"] =
        R"({"LIVING": {"items": []}, "STABBING": {"items": []}, "HOUSE": {"items": []}})";
    auto config = ReadConfig(texts);
    // Passes a plain pointer; the local config keeps ownership and lives until the end of the
    // test.
    data.UseConfig(config.get());
    int saves = 0;
    data.SetSaveHandler([&] { ++saves; });

    // Reading through the accessor runs the checks, while the lower-case field shows the raw
    // state. Here the record has no packages and 1 category against 2 packages in the config, so
    // both parts need repair.
    const auto& packages = data.TimePackages();
    EXPECT_EQ(Keys(WriteJson(packages)), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(saves, 1);
    // The library had fewer categories than packages: the missing ones come from the default library,
    // and the player's own entries stay.
    EXPECT_EQ(Keys(WriteJson(data.LibraryItems())),
              (std::vector<std::string>{"LIVING", "STABBING", "HOUSE"}));
    EXPECT_TRUE(data.libraryItems.at("LIVING").HasItem("Kid"));
    EXPECT_EQ(saves, 1);  // both checks ran together on the first read
    // The record now has 2 packages and 3 categories, so further reads find nothing to repair and
    // do not save.
    data.LibraryItems();
    data.TimePackages();
    EXPECT_EQ(saves, 1);
}

// Tables that cannot meet the checks must neither loop nor save again and again.
TEST_F(GamerDataTest, BrokenTablesAreReportedOnceAndSavedOnce) {
    struct Case {
        const char* timePackages;
        const char* defaultLibrary;
    };
    // Neither table can satisfy its check. In the first case the package list is still empty after
    // being restored; in the second the default library offers 1 category against 3 packages.
    for (const Case& c :
         {Case{"{}", R"({"LIVING": {}})"}, Case{R"({"P1": {}, "P2": {}, "P3": {}})", R"({"LIVING": {}})"}}) {
        auto texts = MinimalConfigTexts();
        texts["TimePackages"] = c.timePackages;
        texts["DefaultLibraryItems"] = c.defaultLibrary;
        auto config = ReadConfig(texts);
        // Starts after ReadConfig, so that the count below covers only errors logged while the
        // record is used.
        LogCapture log;
        GamerData data = GamerData::FromJsonText("{}");
        data.UseConfig(config.get());
        int saves = 0;
        std::string stored;
        // What GameManager::SaveGame does: normalise, then write once.
        data.SetSaveHandler([&] {
            ++saves;
            // A failed ASSERT returns from this lambda before Normalise runs, so endless saving
            // stops at the tenth call instead of overflowing the stack.
            ASSERT_LT(saves, 10) << "saving loops";
            data.Normalise();
            stored = data.ToJsonText();
        });
        // Six reads in all, of which only the first may report or save.
        for (int i = 0; i < 3; ++i) {
            data.LibraryItems();
            data.TimePackages();
        }
        EXPECT_LE(saves, 1) << c.timePackages;
        EXPECT_EQ(log.errors.size(), 1u) << c.timePackages;
        if (!log.errors.empty()) {
            EXPECT_NE(log.errors[0].find("content error"), std::string::npos);
        }
        if (saves == 1) {
            // Nothing may change after the one save, or the stored text would lag behind the
            // record.
            EXPECT_EQ(stored, data.ToJsonText());
        }
    }
}

TEST_F(GamerDataTest, AddDataModsBuildsAnUnsavedModFromTheTemplate) {
    GamerData data = GamerData::Create(*config_);
    std::vector<std::pair<std::string, std::string>> setups;
    // The callback hands over the new id and the setup text, so a caller can cache the setup
    // before the mod is saved. The mod itself goes only to the return value, and AllMods stays
    // empty.
    auto mod = data.AddDataMods(
        TabType::UNIT, "Human", "",
        [&](const std::string& id, const std::string& text) { setups.emplace_back(id, text); });
    ASSERT_TRUE(mod.has_value());
    EXPECT_EQ(mod->ModID.rfind("modID", 0), 0u);
    // Built like the user id, with a prefix of 5 characters: 5 + 36 + 20 = 61.
    EXPECT_EQ(mod->ModID.size(), 5u + 36u + 20u);
    EXPECT_TRUE(ParseDateTime(mod->ModID.substr(5 + 36)).has_value()) << mod->ModID;
    EXPECT_EQ(mod->OwnerID, data.UserID());
    EXPECT_EQ(mod->CodeName, "Human");
    EXPECT_TRUE(mod->IsEnableInGame);
    EXPECT_EQ(mod->TypeString, "LIVING");
    EXPECT_EQ(mod->Type(), TypeMod::LIVING);
    EXPECT_EQ(mod->TypeSetupModString, "UNIT");
    EXPECT_EQ(mod->TypeSetupMod(), TabType::UNIT);
    EXPECT_EQ(mod->IconRes, config_->TextureConfigs().at("IconHuman"));
    EXPECT_EQ(mod->DataSetupMod, MinimalConfigTexts().at("Human"));
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].first, mod->ModID);
    EXPECT_EQ(setups[0].second, mod->DataSetupMod);
    EXPECT_TRUE(data.AllMods.empty());

    // An empty owner argument means the player's own id, as checked above; a given name is taken
    // as it is.
    EXPECT_EQ(data.AddDataMods(TabType::NONE, "Human", "Someone", {})->OwnerID, "Someone");
    EXPECT_NE(data.AddDataMods(TabType::UNIT, "Human", "", {})->ModID, mod->ModID);

    // Capturing starts after the successful calls. Each of the two failures below must log one
    // error, hence the count of 2.
    LogCapture log;
    EXPECT_FALSE(data.AddDataMods(TabType::UNIT, "Dragon", "", {}).has_value());  // no icon
    auto texts = MinimalConfigTexts();
    // Removes only the setup text and leaves the icon, so that this call fails for a different
    // reason than "Dragon".
    texts.erase("Human");
    auto noSetup = ReadConfig(texts);
    data.UseConfig(noSetup.get());
    EXPECT_FALSE(data.AddDataMods(TabType::UNIT, "Human", "", {}).has_value());  // no setup asset
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(DataModTest, IdentityAndParsedNames) {
    DataMod a;
    a.ModID = "m1";
    a.CodeName = "first";
    DataMod b;
    b.ModID = "m1";
    b.CodeName = "renamed";
    // Equality goes by ModID, so a renamed mod still counts as the same one.
    EXPECT_EQ(a, b);
    b.ModID = "m2";
    EXPECT_NE(a, b);
    EXPECT_EQ(a.IconName(), "Iconm1");

    a.TypeString = "Dragons";
    // Type throws on an unknown name, TryType returns an empty optional. Case does not matter, as
    // "monster" gives MONSTER, and an empty setup type reads as NONE.
    EXPECT_THROW(a.Type(), std::invalid_argument);
    EXPECT_FALSE(a.TryType().has_value());
    a.TypeString = "monster";
    EXPECT_EQ(a.TryType(), TypeMod::MONSTER);
    a.TypeSetupModString = "";
    EXPECT_EQ(a.TypeSetupMod(), TabType::NONE);
}

TEST(DataSetupModTest, WritesPartKeysAndReadsOnlyTheFields) {
    // The integers 0 and 5 contradict the names CIRCLE and FLESH on purpose. The names must win,
    // so writing gives 1 and 3 instead.
    auto setup = ParseDataSetupMod(R"({
        "bodyparts": {"Head": {"TextureName": "x", "ColliderType": 0, "TypeMaterial": 5,
                               "ColliderTypeString": "CIRCLE", "TypeMaterialString": "FLESH",
                               "ScaleTexture": 50,
                               "ColliderSize": {"X": 0.4, "Y": 0.4}, "isWeakness": true, "Weight": 1.5}},
        "SpecialParameter": {"UNIT_HP": 100, "ATK_IN_AWAKE": true}
    })");
    ASSERT_TRUE(setup.has_value());
    const ChildDataMod& head = setup->bodyparts.at("Head");
    // The map key "Head" is not copied into the part; a missing CodeName stays empty.
    EXPECT_EQ(head.CodeName, "");
    EXPECT_EQ(head.ColliderType(), ColliderType::CIRCLE);
    EXPECT_EQ(head.TypeMaterial(), MeshMaterial::FLESH);
    EXPECT_TRUE(head.isWeakness);
    ASSERT_NE(setup->GetSpecialParameter(TypeParameter::UNIT_HP), nullptr);
    EXPECT_EQ(*setup->GetSpecialParameter(TypeParameter::UNIT_HP), 100);
    EXPECT_EQ(*setup->GetSpecialParameter(TypeParameter::ATK_IN_AWAKE), true);
    // A parameter that is not in the setup gives a null pointer, so callers have to test the
    // result before they dereference it.
    EXPECT_EQ(setup->GetSpecialParameter(TypeParameter::DAMAGE), nullptr);

    const Json json = WriteJson(*setup);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"bodyparts", "SpecialParameter"}));
    // Fields the input left out are written too, with their defaults.
    EXPECT_EQ(Keys(json["bodyparts"]["Head"]),
              (std::vector<std::string>{"TextureName", "ColliderType", "TypeMaterial", "CodeName",
                                        "ScaleTexture", "TextureRes", "ColliderTypeString", "ColliderPos",
                                        "ColliderSize", "isWeakness", "isBurn", "isCorrosive", "Weight",
                                        "TypeMaterialString", "Resistance"}));
    EXPECT_EQ(json["bodyparts"]["Head"]["ColliderType"], 1);
    EXPECT_EQ(json["bodyparts"]["Head"]["TypeMaterial"], 3);
    EXPECT_EQ(ParseDataSetupMod(json.dump()), setup);

    // An unknown collider name cannot be written as an integer: the derived key is null, the save goes on.
    ChildDataMod odd;
    odd.ColliderTypeString = "TRIANGLE";
    EXPECT_TRUE(WriteJson(odd)["ColliderType"].is_null());
    EXPECT_THROW(odd.ColliderType(), std::invalid_argument);

    // Empty text and a JSON null both mean that there is no setup, which is not an error. Text
    // with the wrong shape, such as a number for bodyparts, throws.
    EXPECT_FALSE(ParseDataSetupMod("").has_value());
    EXPECT_FALSE(ParseDataSetupMod(" null ").has_value());
    EXPECT_THROW(ParseDataSetupMod("{\"bodyparts\": 4}"), JsonMapError);
}

}  // namespace
}  // namespace game
