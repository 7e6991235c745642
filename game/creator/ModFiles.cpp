/*
 * Writes a player's mod as one JSON document and turns such a document back into a mod. On the way
 * out, ExportMod checks the target and the setup before it writes. On the way in, CheckModDocument
 * validates the JSON and wraps the result in a PendingMod, whose Store puts it into the player's
 * record and the picture cache. Failures travel as a text with the reason, and an empty text means
 * success. RegisterModFiles connects the import side to the file kind, so it has to run before an
 * import.
 */
#include "game/creator/ModFiles.h"

#include <set>

#include "game/creator/ScreenCreator.h"
#include "game/creator/SharedFiles.h"
#include "game/resources/GameResources.h"
#include "game/save/GameManager.h"
#include "game/util/AtomicFile.h"
#include "game/util/EnumNames.h"
#include "game/util/Guid.h"
#include "game/util/JsonMapper.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The templates a mod is made from: their setups name every part a mod may have.
constexpr const char* kModTemplates[] = {"Human", "Zombie", "Robot"};

// The set is built on the first call and kept until the program ends, so the template configs have
// to be readable by then; a later change to them is not picked up.
const std::set<std::string>& KnownParts() {
    static const std::set<std::string> parts = [] {
        std::set<std::string> out;
        // The try sits inside the loop, so a template that is missing or fails to parse does not
        // stop the others. Parts named only by that template then count as unknown in an import.
        for (const char* name : kModTemplates) try {
                if (std::optional<std::string> text = ConfigManager::Instance().ReadConfigText(name))
                    if (std::optional<DataSetupMod> setup = ParseDataSetupMod(*text))
                        for (const auto& [code, part] : setup->bodyparts) out.insert(code);
            } catch (const std::exception&) {
            }
        return out;
    }();
    return parts;
}

std::string CheckModName(const std::string& name) {
    if (name.empty() || name.find_first_not_of(' ') == std::string::npos) return "a mod needs a name";
    if (name.size() > kMaxModNameLength)
        return "a mod name has at most " + std::to_string(kMaxModNameLength) + " letters";
    // Reading the bytes as unsigned matters where char is signed: a UTF-8 byte such as 0xC3 would
    // be negative there, fall below 0x20 and get an accented letter refused.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "a mod name cannot hold control characters";
    return "";
}

// An id is a key of the record and of picture caches: kept only when it is plain.
bool IsPlainId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    // What passes is printable ASCII from 0x21 to 0x7e. A space is refused here, although a mod
    // name may contain one.
    for (unsigned char c : id)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

// Reads the part pictures from SetupDataCache, not from the mod, so the setup has to be in that
// cache first. Without it only the icon is cached.
void CacheModPictures(GameManager& game, const DataMod& mod) {
    GameResources* resources = GameResources::Current();
    if (!resources) return;
    resources->pictures().AddOrChangeTexture2DModCacheAfterSave(mod.IconName(), &mod.IconRes);
    auto setup = game.SetupDataCache.find(mod.ModID);
    if (setup == game.SetupDataCache.end()) return;
    // The key joins the part's code name and the mod id, so the same part in two mods gets two
    // cache entries. A part without picture bytes gets none.
    for (const auto& [code, part] : setup->second.bodyparts)
        if (!part.TextureRes.InformationInBytes.empty())
            resources->pictures().AddOrChangeTexture2DModCacheAfterSave(part.CodeName + mod.ModID, &part.TextureRes);
}

// A mod that passed the checks and waits to be stored. It owns its copies of the mod and the
// setup, and the player's record stays untouched until Store. Conflicts are looked up afresh on
// each call, so a new name or a changed record counts at once.
class PendingMod : public PendingImport {
public:
    PendingMod(DataMod mod, DataSetupMod setup) : mod_(std::move(mod)), setup_(std::move(setup)) {}
    std::string What() const override { return "mod"; }
    std::string Name() const override { return mod_.CodeName; }
    // A refused name leaves the current one in place and returns the reason.
    std::string SetName(const std::string& name) override {
        if (std::string why = CheckModName(name); !why.empty()) return why;
        mod_.CodeName = name;
        return "";
    }
    bool WouldReplace() const override { return !Conflicts().empty(); }

    // With replace, the conflicting mods are deleted and this one keeps its id and name. Without
    // it the player's mods stay and this one gives way by taking a new id, a numbered name or
    // both.
    std::string Store(bool replace) override {
        GameManager* game = GameManager::Instance();
        if (!game) return "mods are kept in the player record, and there is none";
        if (replace) {
            // Conflicts returns a list of copied ids, so the loop does not walk AllMods while
            // DeletedMod changes it.
            for (const std::string& id : Conflicts()) game->DeletedMod(id);
        } else {
            // An id already in use has to change, or the imported setup would overwrite the
            // existing mod's entry in SetupDataCache.
            if (game->gamerData().AllMods.Find(mod_.ModID)) mod_.ModID = "modID" + NewGuid();
            const std::string stem = mod_.CodeName.substr(0, kMaxModNameLength - 5);
            // The number is added to the fixed stem, so suffixes do not pile up: if "Bob" is taken
            // the name becomes "Bob (2)", and if that is taken too, "Bob (3)".
            for (int n = 2; FindByName(mod_.CodeName) && n < 1000; ++n)
                mod_.CodeName = stem + " (" + std::to_string(n) + ")";
        }
        // The exported document carries no enable flag, so an imported mod is switched on here.
        mod_.IsEnableInGame = true;
        game->SetupDataCache.insert_or_assign(mod_.ModID, setup_);
        game->SaveDataMod(mod_);
        CacheModPictures(*game, mod_);
        // The list is left alone while a mod is being edited, so an import does not reset the
        // screen under the editor.
        if (ScreenCreator* creator = ScreenCreator::Instance(); creator && !creator->IsEditing())
            creator->ResetResourceMods();
        return "";
    }

private:
    static const DataMod* FindByName(const std::string& name) {
        GameManager* game = GameManager::Instance();
        if (!game) return nullptr;
        for (const auto& [id, mod] : game->gamerData().AllMods)
            if (mod.CodeName == name) return &mod;
        return nullptr;
    }
    // The player's mods this one would take the place of: the same id, or the same name.
    std::vector<std::string> Conflicts() const {
        // Id and name can match different mods: a file with id A and name B conflicts with the mod
        // of id A and also with another mod named B, and a replace removes both.
        std::vector<std::string> out;
        if (GameManager* game = GameManager::Instance())
            for (const auto& [id, mod] : game->gamerData().AllMods)
                if (id == mod_.ModID || mod.CodeName == mod_.CodeName) out.push_back(id);
        return out;
    }

    DataMod mod_;
    DataSetupMod setup_;
};

// Works in two stages. A broken structure or a bad name returns at once with a single reason,
// while the checks of the contents collect their problems so that the player sees them together.
// Failure gives nullptr and fills error if it is set; success gives a PendingMod, with nothing
// stored yet.
std::unique_ptr<PendingImport> CheckModDocument(const bb::Json& doc, const std::string& what, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<PendingImport> {
        if (error) *error = why;
        return nullptr;
    };
    const auto record = doc.find("mod");
    if (record == doc.end() || !record->is_object()) return fail(what + " is not a brawlbox mod file");
    const bb::Json& m = *record;
    DataMod mod;
    DataSetupMod setup;
    try {
        // A missing key reads as empty text and is left to the checks further down. An exception
        // from reading a value ends in the catch, which turns it into an import error.
        auto str = [&](const char* key) { return m.contains(key) ? ReadJsonValue<std::string>(m[key]) : std::string(); };
        mod.ModID = str("ModID");
        mod.OwnerID = str("OwnerID");
        mod.CodeName = str("CodeName");
        mod.TypeString = str("TypeString");
        mod.TypeSetupModString = str("TypeSetupModString");
        if (m.contains("IconRes")) ReadJson(m["IconRes"], mod.IconRes);
        // The setup as the record keeps it: a text (its parts in their order), or an object.
        const auto text = m.find("DataSetupMod");
        std::optional<DataSetupMod> parsed;
        // A setup given as text is kept exactly as it came, while an object is written out as
        // text, because the mod's own field holds text.
        if (text != m.end() && text->is_string()) {
            parsed = ParseDataSetupMod(text->get<std::string>());
            mod.DataSetupMod = text->get<std::string>();
        } else if (text != m.end() && text->is_object()) {
            parsed = ReadJsonValue<DataSetupMod>(*text);
            if (parsed) mod.DataSetupMod = WriteJsonText(*parsed);
        }
        if (!parsed) return fail(what + " cannot be imported: it holds no setup of the mod's parts");
        setup = std::move(*parsed);
    } catch (const std::exception& ex) {
        return fail(what + " cannot be imported: " + ex.what());
    }
    if (std::string why = CheckModName(mod.CodeName); !why.empty()) return fail(what + ": " + why);
    // An unusable id does not stop the import: the mod gets a new id, and the owner id is left
    // empty.
    if (!IsPlainId(mod.ModID)) mod.ModID = "modID" + NewGuid();
    if (!IsPlainId(mod.OwnerID)) mod.OwnerID.clear();

    std::vector<std::string> problems;
    if (!TryToEnum<TypeMod>(mod.TypeString)) problems.push_back("unknown category \"" + mod.TypeString + "\"");
    // Being a known TabType is not enough; the value also has to be UNIT or MACHINE.
    if (std::optional<TabType> tab = TryToEnum<TabType>(mod.TypeSetupModString);
        !tab || (*tab != TabType::UNIT && *tab != TabType::MACHINE))
        problems.push_back("unknown kind of figure \"" + mod.TypeSetupModString + "\"");
    if (setup.bodyparts.size() == 0) problems.push_back("no parts");
    // The reason from CheckPictureText is joined on after the word "is", so its wording has to
    // read on from there.
    auto checkPicture = [&](const TextureSave& picture, const std::string& whose) {
        const std::string why = CheckPictureText(WriteJson(picture), nullptr);
        if (!why.empty()) problems.push_back("the picture of " + whose + " is " + why);
    };
    checkPicture(mod.IconRes, "the icon");
    for (const auto& [code, part] : setup.bodyparts) {
        if (!KnownParts().count(code)) problems.push_back("unknown part \"" + code + "\"");
        // Collider and material may be left empty, but a name that is given has to be one the enum
        // knows.
        if (!part.ColliderTypeString.empty() && !TryToEnum<ColliderType>(part.ColliderTypeString))
            problems.push_back("unknown collider \"" + part.ColliderTypeString + "\"");
        if (!part.TypeMaterialString.empty() && !TryToEnum<MeshMaterial>(part.TypeMaterialString))
            problems.push_back("unknown material \"" + part.TypeMaterialString + "\"");
        checkPicture(part.TextureRes, "the part " + code);
    }
    for (const auto& [key, value] : setup.SpecialParameter)
        if (!TryToEnum<TypeParameter>(key)) problems.push_back("unknown parameter \"" + key + "\"");
    if (!problems.empty()) {
        std::string all = what + " cannot be imported:";
        for (const std::string& p : problems) all += " " + p + ";";
        // Drops the semicolon after the last problem: with "no parts" as the only one, the message
        // ends in "cannot be imported: no parts".
        all.pop_back();
        return fail(all);
    }
    return std::make_unique<PendingMod>(std::move(mod), std::move(setup));
}

}  // namespace

// An id match wins over a name match, and among mods of the same name the first in stored order is
// taken. The pointer leads into the player's record, so it should not be kept across changes to
// AllMods.
const DataMod* FindPlayerMod(const std::string& idOrName) {
    GameManager* game = GameManager::Instance();
    if (!game) return nullptr;
    if (const DataMod* mod = game->gamerData().AllMods.Find(idOrName)) return mod;
    for (const auto& [id, mod] : game->gamerData().AllMods)
        if (mod.CodeName == idOrName) return &mod;
    return nullptr;
}

std::string ExportMod(const std::string& idOrName, const fs::path& to) {
    const DataMod* mod = FindPlayerMod(idOrName);
    if (!mod) return "there is no mod \"" + idOrName + "\"";
    // With an error_code, a failed file system query reads as false instead of throwing, so the
    // function can still answer with a text.
    std::error_code ec;
    if (to.empty() || !to.has_filename()) return "pick a file to export to";
    // A bare file name has an empty parent path and means the current directory, so there is no
    // folder to check.
    if (!to.parent_path().empty() && !fs::is_directory(to.parent_path(), ec))
        return "there is no folder " + to.parent_path().string();
    if (fs::exists(to, ec) && !fs::is_regular_file(to, ec)) return to.string() + " is not a file";
    try {
        // The parsed setup is only a test and is dropped; the document carries the stored text.
        // CheckModDocument refuses a mod without a readable setup, so such a file could not be
        // imported again.
        if (!ParseDataSetupMod(mod->DataSetupMod)) return "the mod \"" + mod->CodeName + "\" has no setup";
    } catch (const std::exception& ex) {
        return "the mod \"" + mod->CodeName + "\" has a setup that cannot be read: " + ex.what();
    }
    // The keys under "mod" are the ones CheckModDocument looks up, so renaming one here means
    // renaming it there as well.
    const bb::Json doc = {{"kind", kModFileKind},
                          {"name", mod->CodeName},
                          {"mod",
                           {{"ModID", mod->ModID},
                            {"OwnerID", mod->OwnerID},
                            {"CodeName", mod->CodeName},
                            {"TypeString", mod->TypeString},
                            {"TypeSetupModString", mod->TypeSetupModString},
                            {"IconRes", WriteJson(mod->IconRes)},
                            {"DataSetupMod", mod->DataSetupMod}}}};
    return WriteFileAtomically(to, doc.dump() + "\n");
}

std::string ExportModInto(const std::string& idOrName, const fs::path& folder, fs::path* written) {
    const DataMod* mod = FindPlayerMod(idOrName);
    if (!mod) return "there is no mod \"" + idOrName + "\"";
    const fs::path file = FreeFileIn(folder, SafeFileStem(mod->CodeName, "mod"), kModFileExtension);
    std::string error = ExportMod(idOrName, file);
    // written is optional and set only on success; after a failure the caller's path keeps its old
    // value.
    if (error.empty() && written) *written = file;
    return error;
}

// ExportMod writes the same kind into its documents, which is what leads an exported file back to
// CheckModDocument on import.
void RegisterModFiles() { RegisterSharedKind(kModFileKind, CheckModDocument); }

}  // namespace game
