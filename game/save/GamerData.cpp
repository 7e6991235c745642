/*
 * Builds, repairs, edits and serialises the player record. Create fills a new record from the
 * config tables, while FromJson and FromJsonText read a stored one. LibraryItems() and
 * TimePackages() run Normalise first and save if it changed something, so a mere read can reach
 * the save handler; the public fields bypass that check. ClickNewElement and RemoveNewItem save
 * their own changes, but AddElement, GetLibrarySave and AddDataMods leave saving to the caller.
 */
#include "game/save/GamerData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/util/DateTimeText.h"
#include "game/util/Guid.h"

namespace game {

GamerData GamerData::Create(const ConfigManager& config) {
    GamerData data;
    // The record keeps a pointer, not a copy, so config must outlive it. It is set before
    // AddFreshTimePackages, which reads the tables through Config().
    data.config_ = &config;
    data.userId = "UserID" + NewGuid() + UtcNowText();
    data.libraryItems = config.DefaultSave();
    data.AddFreshTimePackages();
    return data;
}

void GamerData::AddFreshTimePackages() {
    // An entry with the same code name would lose its progress here; both callers start from an
    // empty map.
    for (const auto& [codeName, package] : Config().TimePackages())
        timePackages.insert_or_assign(codeName, TimePackage::Fresh(codeName));
}

bool GamerData::Normalise() {
    const auto& packages = Config().TimePackages();
    const auto& defaults = Config().DefaultSave();
    // The fill below can add no more than the default library holds, so too small a default
    // library could leave the count short on every call. The flag keeps this to one log line per
    // record object.
    if ((packages.empty() || defaults.size() < packages.size()) && !tableErrorReported_) {
        tableErrorReported_ = true;
        bb::LogError(
            "content error: the config tables need at least one time package and a default library "
            "with at least as many categories (\"TimePackages\" has " +
            std::to_string(packages.size()) + ", \"DefaultLibraryItems\" has " +
            std::to_string(defaults.size()) + ")");
    }
    bool changed = false;
    if (timePackages.empty() && !packages.empty()) {
        AddFreshTimePackages();
        changed = true;
    }
    // Missing categories come from the default library; categories the player has keep their entries.
    if (libraryItems.size() < packages.size()) {
        // With 3 packages, a library of A and B and defaults A to D, both C and D are added,
        // giving 4. A library that already has 3 categories is not compared by name.
        for (const auto& [category, library] : defaults) {
            if (libraryItems.contains(category)) continue;
            libraryItems.insert_or_assign(category, library);
            changed = true;
        }
    }
    return changed;
}

void GamerData::NormaliseAndSave() {
    // Saving without this test would call the handler on every read through the accessors.
    if (Normalise()) Save();
}

GamerData::Library& GamerData::LibraryItems() {
    NormaliseAndSave();
    return libraryItems;
}

GamerData::Packages& GamerData::TimePackages() {
    NormaliseAndSave();
    return timePackages;
}

void GamerData::AddElement(TypeMod typeMod, const std::string& codename) {
    LibrarySave* library = libraryItems.Find(ToStringCached(typeMod));
    // Returning before the push means that an unknown category leaves no new mark. A code name
    // added twice gets two marks.
    if (library == nullptr) return;
    library->AddItem(codename);
    ItemNews.push_back(codename);
}

LibrarySave& GamerData::GetLibrarySave(TypeMod type) {
    const std::string& category = ToStringCached(type);
    auto [it, inserted] = libraryItems.try_emplace(category);
    // Only a newly created entry needs its name; an existing one is returned untouched.
    if (inserted) it->second.CodeName = category;
    return it->second;
}

void GamerData::ClickNewElement(const std::string& codename) {
    OldItems.push_back(codename);
    Save();
}

void GamerData::RemoveNewItem(const std::string& codename) {
    // Only the first match goes: removing a from {a, b, a} leaves {b, a}.
    auto it = std::find(ItemNews.begin(), ItemNews.end(), codename);
    if (it == ItemNews.end()) return;
    ItemNews.erase(it);
    Save();
}

bool GamerData::IsUnlockItem(const std::string& codeName) const {
    return std::find(UnlockItem.begin(), UnlockItem.end(), codeName) != UnlockItem.end();
}

std::optional<DataMod> GamerData::AddDataMods(TabType tabType, const std::string& CodeNameDefault,
                                              const std::string& userID,
                                              const SetupUnitModFn& setupUnitMod) const {
    // Both lookups come before the mod is built, so a failed one returns without having called
    // setupUnitMod.
    const std::string iconKey = "Icon" + CodeNameDefault;
    const TextureSave* icon = Config().TextureConfigs().Find(iconKey);
    if (icon == nullptr) {
        bb::LogError("mod template \"" + CodeNameDefault + "\" has no \"" + iconKey +
                     "\" in \"TextureDefault\"");
        return std::nullopt;
    }
    auto setupText = Config().ReadConfigText(CodeNameDefault);
    if (!setupText) {
        bb::LogError("mod template \"" + CodeNameDefault + "\" has no config asset");
        return std::nullopt;
    }
    DataMod mod;
    mod.ModID = "modID" + NewGuid() + UtcNowText();
    mod.OwnerID = userID.empty() ? userId : userID;
    mod.CodeName = CodeNameDefault;
    mod.IsEnableInGame = true;
    mod.DataSetupMod = std::move(*setupText);
    // The callback gets the mod's own copy because setupText has been moved from, and it needs
    // ModID to be set already.
    if (setupUnitMod) setupUnitMod(mod.ModID, mod.DataSetupMod);
    mod.TypeString = ToStringCached(TypeMod::LIVING);
    mod.TypeSetupModString = ToStringCached(tabType);
    mod.IconRes = *icon;
    return mod;
}

Json GamerData::ToJson() const {
    return WriteJson(*this);
}

namespace {
// Writes a record's fields as JSON text in Describe order, the mods through their cache.
class RecordTextWriter {
public:
    RecordTextWriter(std::string& out, ModTextCache& mods) : out_(out), mods_(mods) {}
    template <class T>
    void Field(const char* key, const T& value) {
        Key(key);
        // Bytes that are not valid UTF-8 are written as the replacement character; the default
        // handler would throw and abort the save.
        out_ += WriteJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    // For AllMods both overloads match equally well and the non-template one wins, which is what
    // routes the mods through the cache.
    void Field(const char* key, const OrderedMap<std::string, DataMod>& mods) {
        Key(key);
        mods_.AppendMods(out_, mods);
    }
    template <class Get>
    void Accessor(const char* key, Get&& get) {
        Field(key, get());
    }
    // With no field written the opening brace is still missing, so both braces are added here.
    void Close() { out_ += first_ ? "{}" : "}"; }

private:
    void Key(const char* key) {
        out_ += first_ ? '{' : ',';
        first_ = false;
        out_ += Json(key).dump();
        out_ += ':';
    }
    std::string& out_;
    ModTextCache& mods_;
    bool first_ = true;
};
}  // namespace

// Const for callers, yet it updates the mod cache and the last size, so two threads must not call
// it on one record at once.
std::string GamerData::ToJsonText() const {
    std::string text;
    // For example, a last text of 8000 bytes reserves 9000.
    text.reserve(lastTextSize_ + lastTextSize_ / 8);  // one allocation for a record of about the same size
    RecordTextWriter writer(text, modTexts_);
    Describe(*this, writer);
    writer.Close();
    lastTextSize_ = text.size();
    return text;
}

// The config pointer and save handler are not described fields: until they are set, the result
// uses ConfigManager::Instance() and Save does nothing.
GamerData GamerData::FromJson(const Json& json) {
    if (!json.is_object()) json_detail::FailKind({}, "a player record object", json);
    return ReadJsonValue<GamerData>(json);
}

GamerData GamerData::FromJsonText(std::string_view text) {
    return FromJson(ParseJsonText(text));
}

void GamerData::Save() const {
    if (save_) save_();
}

}  // namespace game
