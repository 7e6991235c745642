#pragma once
// The player record: library, timed packages, new-item marks, mods and customized figures.
// GameManager owns it, stores it as one JSON text and gives it a save handler; every operation here
// that must be saved calls that handler after changing the record.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/config/ConfigManager.h"
#include "game/config/LibrarySave.h"
#include "game/save/DataMod.h"
#include "game/save/ModTextCache.h"
#include "game/save/TimePackage.h"
#include "game/save/UnitCustomizeSave.h"
#include "game/util/Enums.h"
#include "game/util/JsonMapper.h"
#include "game/util/OrderedMap.h"

namespace game {

class GamerData {
public:
    using Library = OrderedMap<std::string, LibrarySave>;
    using Packages = OrderedMap<std::string, TimePackage>;
    // Parses a mod's setup text and caches it under the mod id (GameManager's SetupUnitMod).
    using SetupUnitModFn = std::function<void(const std::string& modId, const std::string& setupText)>;

    // Everything empty, no user id.
    GamerData() = default;

    // A new player's record: a fresh user id, the default library, one Running entry per time package.
    static GamerData Create(const ConfigManager& config = ConfigManager::Instance());

    // The tables that normalisation and mod creation read (ConfigManager::Instance() unless set).
    void UseConfig(const ConfigManager* config) { config_ = config; }
    // Called after an operation of this record changed it and wants it stored.
    void SetSaveHandler(std::function<void()> save) { save_ = std::move(save); }

    // Empty for a record read back from the store: the id is written but never read.
    const std::string& UserID() const { return userId; }
    // The fields after the two normalisation checks; saves when a check changed the record.
    Library& LibraryItems();
    Packages& TimePackages();

    // Adds the entry to the category (if the library has it) and marks the code name new.
    void AddElement(TypeMod typeMod, const std::string& codename);
    // The category's library entry, created empty when missing.
    LibrarySave& GetLibrarySave(TypeMod type);
    // The player opened the new mark of this code name; saves.
    void ClickNewElement(const std::string& codename);
    // Drops the first new mark of this code name; saves when there was one.
    void RemoveNewItem(const std::string& codename);
    bool IsUnlockItem(const std::string& codeName) const;

    // A new mod from a mod template, not yet added to AllMods. The owner is userID, or this record's
    // user id when userID is empty. Nothing (and a log line) when the template has no icon in the
    // texture table or no setup asset.
    std::optional<DataMod> AddDataMods(TabType tabType, const std::string& CodeNameDefault,
                                       const std::string& userID, const SetupUnitModFn& setupUnitMod) const;

    // Brings an old or damaged record up to the tables: time packages when it has none, and the
    // default library's categories when it holds fewer categories than there are time packages.
    // Returns whether the record changed. Tables that cannot satisfy the checks are reported once.
    bool Normalise();

    Json ToJson() const;
    // The same text as ToJson's, with each unchanged mod's text reused from the last call.
    std::string ToJsonText() const;
    // Throws JsonMapError when the JSON is not a player record.
    static GamerData FromJson(const Json& json);
    static GamerData FromJsonText(std::string_view text);

    Library libraryItems;   // keyed by TypeMod name
    Packages timePackages;  // keyed by package code name
    std::vector<std::string> ItemNews;
    std::vector<std::string> OldItems;
    std::vector<std::string> UnlockItem;
    OrderedMap<std::string, DataMod> AllMods;                  // keyed by ModID, in insertion order
    OrderedMap<std::string, UnitCustomizeSave> AllCustomizes;  // keyed by customized-figure id

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        // The accessor keys carry the fields as they are: saving normalises the record beforehand,
        // and running the checks again while writing could trigger another save.
        v.Accessor("UserID", [&]() -> const std::string& { return self.userId; });
        v.Accessor("LibraryItems", [&]() -> const Library& { return self.libraryItems; });
        v.Accessor("TimePackages", [&]() -> const Packages& { return self.timePackages; });
        v.Field("libraryItems", self.libraryItems);
        v.Field("timePackages", self.timePackages);
        v.Field("ItemNews", self.ItemNews);
        v.Field("OldItems", self.OldItems);
        v.Field("UnlockItem", self.UnlockItem);
        v.Field("AllMods", self.AllMods);
        v.Field("AllCustomizes", self.AllCustomizes);
    }

private:
    const ConfigManager& Config() const { return config_ ? *config_ : ConfigManager::Instance(); }
    void AddFreshTimePackages();
    void NormaliseAndSave();
    void Save() const;

    std::string userId;
    const ConfigManager* config_ = nullptr;
    std::function<void()> save_;
    bool tableErrorReported_ = false;
    mutable ModTextCache modTexts_;
    mutable std::size_t lastTextSize_ = 0;
};

}  // namespace game
