/*
 * Keeps each scene as a JSON document in a folder, with the path derived from the encoded name and
 * a PNG beside it. The folder itself is the only state: List reads it afresh, Find searches that
 * list, and Save and Rename rely on Find to spot damaged slots before writing. Reading goes
 * through ReadWorldFile, which checks a document before its world is handed on. SceneSlots holds
 * just the folder path, so copies are cheap and see the same scenes.
 */
#include "game/scenes/SceneSlots.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/storage/Prefs.h"
#include "game/scenes/WorldSnapshot.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kKind = "brawlbox scene";
constexpr const char* kExtension = ".scene.json";

// Maps different names to different files, because '%' is itself encoded: "My Map" becomes
// "My%20Map", while a name typed as "My%20Map" becomes "My%2520Map". Dots and slashes are encoded
// too, so a name cannot leave the folder or add an extension. The loop works on bytes, so a letter
// of several UTF-8 bytes yields several %XX groups.
std::string EncodeName(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The file clock may count from another epoch than the system clock, so the file's age relative to
// now is applied to the system clock's now. A time that cannot be read gives 0, which sorts the
// slot last.
long long FileTime(const fs::path& file) {
    std::error_code ec;
    const auto t = fs::last_write_time(file, ec);
    if (ec) return 0;
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

std::string Reason(const std::error_code& ec) { return ec.message(); }

}  // namespace

std::optional<bb::Json> ReadWorldFile(const fs::path& file, std::uintmax_t maxBytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<bb::Json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return fail("not a file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return fail("cannot read it: " + Reason(ec));
    // The limit is tested on the file's size before any content is read into memory. Shifting by
    // 20 turns bytes into whole MB, rounded down: 70000000 bytes are reported as 66 MB.
    if (size > maxBytes)
        return fail("too large (" + std::to_string(size >> 20) + " MB, at most " + std::to_string(maxBytes >> 20) + " MB)");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open it");
    std::ostringstream text;
    text << in.rdbuf();
    std::string parseError;
    std::optional<bb::Json> doc = bb::TryParseJsonText(text.str(), file.filename().string(), &parseError);
    if (!doc) return fail(parseError);
    if (!doc->is_object() || doc->value("kind", "") != kKind || !doc->contains("world"))
        return fail("not a brawlbox scene");
    std::vector<std::string> problems = CheckWorld((*doc)["world"]);
    if (!problems.empty()) {
        std::string all;
        for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
        return fail(all);
    }
    return doc;
}

std::optional<SceneSlots> SceneSlots::OfDataFolder() {
    if (!bb::Prefs::IsBound()) return std::nullopt;
    const fs::path& db = bb::Prefs::Store().FilePath();
    if (db.empty()) return std::nullopt;
    return SceneSlots(db.parent_path() / "Scenes");
}

std::string SceneSlots::CheckName(const std::string& name) {
    if (name.empty()) return "a scene needs a name";
    if (name.size() > kMaxNameLength) return "a scene name has at most " + std::to_string(kMaxNameLength) + " letters";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "a scene name cannot hold control characters";
    if (name.find_first_not_of(' ') == std::string::npos) return "a scene needs a name";
    return "";
}

fs::path SceneSlots::FileOf(const std::string& name) const { return folder_ / (EncodeName(name) + kExtension); }

std::vector<SceneSlot> SceneSlots::List() const {
    std::vector<SceneSlot> out;
    std::error_code ec;
    // With the error code form, a missing folder gives an empty range instead of an exception, so
    // a player who never saved gets an empty list.
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
        const std::string file = e.path().filename().string();
        if (file.size() <= std::string(kExtension).size() || !file.ends_with(kExtension)) continue;
        SceneSlot slot;
        slot.file = e.path();
        slot.savedAt = FileTime(e.path());
        std::string error;
        std::optional<bb::Json> doc = ReadWorldFile(e.path(), kMaxFileBytes, &error);
        const std::string stored = doc ? doc->value("name", "") : "";
        // A slot is known by its name; a file whose name does not match its own is someone else's.
        if (doc && (CheckName(stored).empty()) && FileOf(stored) == e.path()) {
            slot.name = stored;
        } else {
            slot.damaged = true;
            slot.problem = doc ? "its name does not match the file" : error;
            // The name inside cannot be relied on here, so the slot shows the file name without
            // its extension, still encoded: a broken "My%20Map.scene.json" is listed as
            // "My%20Map". Delete accepts this form.
            slot.name = file.substr(0, file.size() - std::string(kExtension).size());
        }
        fs::path thumb = e.path();
        // The extension has two parts, so it takes two steps: "A.scene.json" loses ".json", then
        // ".scene" is replaced to give "A.png". Save, Rename and Delete build the picture's path
        // the same way and must stay in step.
        thumb.replace_extension().replace_extension(".png");
        if (fs::is_regular_file(thumb, ec)) slot.thumbnail = thumb;
        out.push_back(std::move(slot));
    }
    std::sort(out.begin(), out.end(), [](const SceneSlot& a, const SceneSlot& b) {
        return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.name < b.name;
    });
    return out;
}

// Compares paths, not names, so a damaged slot is found as well and callers have to look at its
// damaged flag. Each call goes through List, which reads and checks the scene files in the folder;
// avoid it in code that runs every frame.
std::optional<SceneSlot> SceneSlots::Find(const std::string& name) const {
    const fs::path file = FileOf(name);
    for (SceneSlot& slot : List())
        if (slot.file == file) return slot;
    return std::nullopt;
}

std::string SceneSlots::Save(const std::string& name, const bb::Json& world, const std::vector<uint8_t>& thumbnailPng) const {
    if (std::string why = CheckName(name); !why.empty()) return why;
    if (std::optional<SceneSlot> old = Find(name); old && old->damaged)
        return "the scene \"" + name + "\" is damaged (" + old->problem + "); delete it or pick another name";
    const bb::Json doc = {{"kind", kKind}, {"name", name}, {"world", world}};
    const fs::path file = FileOf(name);
    // The scene goes first and decides the result. The picture is an extra: failing to write it
    // does not turn a saved scene into an error.
    if (std::string why = WriteFileAtomically(file, doc.dump() + "\n"); !why.empty()) return why;
    if (!thumbnailPng.empty()) {
        fs::path thumb = file;
        thumb.replace_extension().replace_extension(".png");
        WriteFileAtomically(thumb, std::string(thumbnailPng.begin(), thumbnailPng.end()));
    }
    return "";
}

std::optional<bb::Json> SceneSlots::Load(const std::string& name, std::string* error) const {
    std::error_code ec;
    const fs::path file = FileOf(name);
    if (!fs::exists(file, ec)) {
        if (error) *error = "there is no scene \"" + name + "\"";
        return std::nullopt;
    }
    std::string why;
    std::optional<bb::Json> doc = ReadWorldFile(file, kMaxFileBytes, &why);
    if (!doc) {
        if (error) *error = "the scene \"" + name + "\" is damaged: " + why;
        return std::nullopt;
    }
    return (*doc)["world"];
}

// Writes the document under the new name before removing the old file, so a failed write leaves
// the original scene in place. The name is stored inside the document as well as in the file name,
// and both must change together or List would report the slot as damaged.
std::string SceneSlots::Rename(const std::string& from, const std::string& to) const {
    if (std::string why = CheckName(to); !why.empty()) return why;
    std::optional<SceneSlot> slot = Find(from);
    if (!slot) return "there is no scene \"" + from + "\"";
    if (slot->damaged) return "the scene \"" + from + "\" is damaged; it can only be deleted";
    std::error_code ec;
    // Has to come before the exists test below, which would otherwise find the scene's own file
    // and report the name as taken.
    if (FileOf(to) == slot->file) return "";
    if (fs::exists(FileOf(to), ec)) return "there is already a scene \"" + to + "\"";
    std::string error;
    std::optional<bb::Json> doc = ReadWorldFile(slot->file, kMaxFileBytes, &error);
    if (!doc) return error;
    (*doc)["name"] = to;
    if (std::string why = WriteFileAtomically(FileOf(to), doc->dump() + "\n"); !why.empty()) return why;
    // The same scene, saved when it was: it keeps its place in the list.
    const fs::file_time_type savedAt = fs::last_write_time(slot->file, ec);
    if (!ec) fs::last_write_time(FileOf(to), savedAt, ec);
    fs::remove(slot->file, ec);
    if (!slot->thumbnail.empty()) {
        fs::path thumb = FileOf(to);
        thumb.replace_extension().replace_extension(".png");
        fs::rename(slot->thumbnail, thumb, ec);
    }
    return "";
}

std::string SceneSlots::Delete(const std::string& name) const {
    const fs::path file = FileOf(name);
    std::error_code ec;
    // A damaged file is listed under its file name: it may be deleted by that name.
    fs::path target = file;
    if (!fs::exists(target, ec)) {
        // A damaged slot's listed name is already encoded, so FileOf would encode it twice:
        // "My%20Map" leads to "My%2520Map.scene.json", which does not exist. The search by listed
        // name finds the real file.
        for (const SceneSlot& slot : List())
            if (slot.name == name) target = slot.file;
    }
    if (!fs::exists(target, ec)) return "there is no scene \"" + name + "\"";
    if (!fs::remove(target, ec)) return "cannot delete it: " + Reason(ec);
    fs::path thumb = target;
    thumb.replace_extension().replace_extension(".png");
    // A scene without a picture is fine: removing a missing file is no error, and the result is
    // not looked at.
    fs::remove(thumb, ec);
    return "";
}

}  // namespace game
