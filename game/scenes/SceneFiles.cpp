#include "game/scenes/SceneFiles.h"

#include "engine/assets/Png.h"
#include "engine/core/Reflection.h"
#include "game/resources/PictureText.h"
#include "game/scenes/PopupScenes.h"
#include "game/screens/PopupMessage.h"
#include "game/world/BattleManager.h"
#include "game/scenes/SceneSlots.h"
#include "game/scenes/WorldSnapshot.h"

#include <fstream>
#include <sstream>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExportKind = "brawlbox scene file";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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
    bb::Json doc = {{"kind", kExportKind}, {"name", slotName}, {"world", *world}};
    if (std::optional<SceneSlot> slot = slots->Find(slotName); slot && !slot->thumbnail.empty()) {
        const std::string png = ReadBytes(slot->thumbnail);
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

std::string ImportScene(const fs::path& from, const std::string& as, bool replace, std::string* imported,
                        bool keepBoth) {
    std::optional<SceneSlots> slots = SceneSlots::OfDataFolder();
    if (!slots) return "scenes live in the data folder, and there is none";
    const std::string what = from.filename().string();
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return what + " is not a file";
    const std::uintmax_t size = fs::file_size(from, ec);
    if (ec) return what + " cannot be read";
    if (size > kMaxImportBytes)
        return what + " is too large for a scene (" + std::to_string(size >> 20) + " MB, at most " +
               std::to_string(kMaxImportBytes >> 20) + " MB)";
    std::string parseError;
    std::optional<bb::Json> doc = bb::TryParseJsonText(ReadBytes(from), what, &parseError);
    if (!doc) return parseError;
    if (!doc->is_object() || doc->value("kind", "") != kExportKind || !doc->contains("world"))
        return what + " is not a brawlbox scene file";
    const std::vector<std::string> problems = CheckWorld((*doc)["world"]);
    if (!problems.empty()) {
        std::string all = what + " cannot be loaded:";
        for (const std::string& p : problems) all += " " + p + ";";
        all.pop_back();
        return all;
    }
    // The picture: picture text of a PNG of a sensible size, or none.
    std::vector<uint8_t> png;
    if (auto picture = doc->find("picture"); picture != doc->end() && !picture->is_null()) {
        const bb::Json& p = *picture;
        std::vector<std::string> chunks;
        if (p.is_object() && p.contains("InformationInBytes") && p["InformationInBytes"].is_array())
            for (const bb::Json& c : p["InformationInBytes"])
                if (c.is_string()) chunks.push_back(c.get<std::string>());
        int count = 0;
        if (p.is_object() && p.contains("numberOfElements")) bb::ReadNumberAs(p["numberOfElements"], count);
        std::optional<std::vector<uint8_t>> bytes = DecodePictureText(chunks, count);
        std::optional<std::pair<int, int>> side = bytes ? bb::ReadPngSize(*bytes) : std::nullopt;
        if (!side) return what + ": its picture is not a picture";
        if (side->first > kMaxImportPictureSide || side->second > kMaxImportPictureSide)
            return what + ": its picture is too large (" + std::to_string(side->first) + " x " +
                   std::to_string(side->second) + ", at most " + std::to_string(kMaxImportPictureSide) + " a side)";
        png = std::move(*bytes);
    }
    std::string name = as.empty() ? doc->value("name", "") : as;
    if (std::string why = SceneSlots::CheckName(name); !why.empty()) return why;
    if (keepBoth && !replace) {
        const std::string stem = name.substr(0, SceneSlots::kMaxNameLength - 5);
        for (int n = 2; slots->Find(name) && n < 1000; ++n) name = stem + " (" + std::to_string(n) + ")";
    }
    if (std::optional<SceneSlot> old = slots->Find(name); old && !replace)
        return "there is already a scene \"" + name + "\": import it under another name or replace it";
    if (std::string why = slots->Save(name, (*doc)["world"], png); !why.empty()) return why;
    if (imported) *imported = name;
    return "";
}

void ImportDroppedFile(const std::string& path) {
    if (!BattleManager::Instance()) return;  // only over a map's world (the creator takes pictures)
    std::string name;
    const std::string error = ImportScene(path, "", false, &name, true);
    const bool ok = error.empty();
    PopupMessage::Create(ok ? "Imported the scene \"" + name + "\"" : error,
                         ok ? bb::Color{1, 1, 1, 1} : bb::Color{1, 0.35f, 0.3f, 1}, 3);
    if (PopupScenes* open = PopupScenes::instance.Get()) open->Refresh();
}

}  // namespace game
