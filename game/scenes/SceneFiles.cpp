/*
 * Turns a slot into one self-contained JSON document and such a document back into a slot. Export
 * loads the world through SceneSlots, adds the slot's picture as text when there is a readable
 * one, and writes the file. Import runs in two stages: CheckSceneDocument validates everything and
 * returns a PendingScene, and the slots change only when its Store is called. RegisterSceneFiles
 * has to run before shared files of this kind can reach that check.
 */
#include "game/scenes/SceneFiles.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Png.h"
#include "engine/core/Reflection.h"
#include "game/resources/PictureText.h"
#include "game/scenes/PopupScenes.h"
#include "game/scenes/SceneSlots.h"
#include "game/scenes/WorldSnapshot.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds a checked scene in memory between the check and the decision to store it. It owns copies
// of the world and picture, so the source file is no longer needed. The name may be changed with
// SetName until Store runs.
class PendingScene : public PendingImport {
public:
    PendingScene(SceneSlots slots, bb::Json world, std::vector<uint8_t> png, std::string name)
        : slots_(std::move(slots)), world_(std::move(world)), png_(std::move(png)), name_(std::move(name)) {}
    std::string What() const override { return "scene"; }
    std::string Name() const override { return name_; }
    std::string SetName(const std::string& name) override {
        if (std::string why = SceneSlots::CheckName(name); !why.empty()) return why;
        name_ = name;
        return "";
    }
    bool WouldReplace() const override { return slots_.Find(name_).has_value(); }
    std::string Store(bool replace) override {
        if (!replace) {
            // Without replace, a taken name gets the first free number from 2 up: "Arena" becomes
            // "Arena (2)", and if that exists too, "Arena (3)". The stem is taken once before the
            // loop so that suffixes do not pile up.
            const std::string stem = name_.substr(0, SceneSlots::kMaxNameLength - 5);
            for (int n = 2; slots_.Find(name_) && n < 1000; ++n) name_ = stem + " (" + std::to_string(n) + ")";
        }
        const std::string error = slots_.Save(name_, world_, png_);
        if (error.empty())
            if (PopupScenes* open = PopupScenes::instance.Get()) open->Refresh();
        return error;
    }

private:
    SceneSlots slots_;
    bb::Json world_;
    std::vector<uint8_t> png_;
    std::string name_;
};

std::unique_ptr<PendingImport> CheckSceneDocument(const bb::Json& doc, const std::string& what, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<PendingImport> {
        if (error) *error = why;
        return nullptr;
    };
    std::optional<SceneSlots> slots = SceneSlots::OfDataFolder();
    if (!slots) return fail("scenes live in the data folder, and there is none");
    if (!doc.contains("world")) return fail(what + " is not a brawlbox scene file");
    const std::vector<std::string> problems = CheckWorld(doc["world"]);
    if (!problems.empty()) {
        std::string all = what + " cannot be loaded:";
        for (const std::string& p : problems) all += " " + p + ";";
        // Each problem was added with a closing semicolon; this drops the last one.
        all.pop_back();
        return fail(all);
    }
    std::vector<uint8_t> png;
    if (auto picture = doc.find("picture"); picture != doc.end())
        if (std::string why = CheckPictureText(*picture, &png); !why.empty()) return fail(what + ": its picture is " + why);
    // Fetched as JSON rather than as a string so that a name of another type can be tested. Such a
    // name, like a missing one, becomes "" below and is refused by SetName.
    const bb::Json name = doc.value("name", bb::Json(""));
    auto pending = std::make_unique<PendingScene>(*slots, doc["world"], std::move(png), "");
    if (std::string why = pending->SetName(name.is_string() ? name.get<std::string>() : ""); !why.empty())
        return fail(what + ": " + why);
    return pending;
}

}  // namespace

std::string ExportScene(const std::string& slotName, const fs::path& to) {
    std::optional<SceneSlots> slots = SceneSlots::OfDataFolder();
    if (!slots) return "scenes live in the data folder, and there is none";
    std::string error;
    std::optional<bb::Json> world = slots->Load(slotName, &error);
    if (!world) return error;
    std::error_code ec;
    if (to.empty() || !to.has_filename()) return "pick a file to export to";
    if (!to.parent_path().empty() && !fs::is_directory(to.parent_path(), ec))
        return "there is no folder " + to.parent_path().string();
    if (fs::exists(to, ec) && !fs::is_regular_file(to, ec)) return to.string() + " is not a file";
    bb::Json doc = {{"kind", kSceneFileKind}, {"name", slotName}, {"world", *world}};
    if (std::optional<SceneSlot> slot = slots->Find(slotName); slot && !slot->thumbnail.empty()) {
        const std::string png = ReadBytes(slot->thumbnail);
        // The picture is optional: when its size cannot be read from the PNG bytes, the scene is
        // exported without one.
        const std::vector<uint8_t> bytes(png.begin(), png.end());
        if (std::optional<std::pair<int, int>> size = bb::ReadPngSize(bytes)) {
            std::vector<std::string> chunks = EncodePictureText(bytes);
            doc["picture"] = {{"InformationInBytes", chunks},
                              {"numberOfElements", chunks.size()},
                              {"SizeTexture", {{"X", size->first}, {"Y", size->second}}},
                              {"CodeName", "Thumbnail"}};
        }
    }
    return WriteFileAtomically(to, doc.dump() + "\n");
}

std::string ExportSceneInto(const std::string& slot, const fs::path& folder, fs::path* written) {
    const fs::path file = FreeFileIn(folder, SafeFileStem(slot, "scene"), kSceneFileExtension);
    std::string error = ExportScene(slot, file);
    // The caller learns the path only after a successful export; on failure *written keeps its old
    // value.
    if (error.empty() && written) *written = file;
    return error;
}

void RegisterSceneFiles() { RegisterSharedKind(kSceneFileKind, CheckSceneDocument); }

}  // namespace game
