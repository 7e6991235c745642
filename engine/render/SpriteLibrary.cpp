/*
 * Finds sprites by name in two stages: an index of names built on first use, and pictures decoded
 * when one of their sprites is first asked for. Indexing walks the asset roots and fills
 * pictures_, owners_ and byStem_ without decoding a PNG. Find resolves the name, looks in
 * sprites_, and otherwise loads the owning picture, which adds its sprites together. Sprites added
 * in code go straight into sprites_, so they come before pictures on disk. A picture that fails to
 * load is not tried again until Clear.
 */
#include "engine/render/SpriteLibrary.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/Png.h"
#include "engine/assets/TextAssets.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace bb {

namespace {
namespace fs = std::filesystem;

std::string Stem(std::string_view name) {
    size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}
// Keeps the trailing slash so that a slice name can be appended directly: "Figures/Head" gives
// "Figures/", and "Head" gives "".
std::string Folder(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// An empty result has two meanings: with error untouched there is no side file, and with error set
// the file could not be read as a JSON object.
std::optional<Json> ReadSideFile(const fs::path& png, std::string* error) {
    fs::path side = png;
    side.replace_extension(".json");
    std::error_code ec;
    if (!fs::is_regular_file(side, ec)) return std::nullopt;
    auto text = ReadFileBytes(side);
    Json j = text ? TryParseJsonText(*text, side.string()).value_or(Json()) : Json();
    if (!j.is_object()) {
        *error = "sprite settings " + side.string() + " are not a JSON object; using the defaults";
        return std::nullopt;
    }
    return j;
}

Vec2 ReadVec2(const Json& j, const char* key, Vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}
}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

void SpriteLibrary::Report(std::string text) {
    LogError(text);
    errors_.push_back(std::move(text));
}

// "Figures/Head" is filed under "Head". If "Props/Head" follows, the entry is blanked rather than
// removed, so a third sprite cannot claim "Head" as if it were unique. Noting the same full name
// twice changes nothing.
void SpriteLibrary::NoteStem(const std::string& name) {
    std::string stem = Stem(name);
    if (stem == name) return;
    auto [it, fresh] = byStem_.emplace(stem, name);
    if (!fresh && it->second != name) it->second.clear();  // two sprites share the bare name
}

// The side file is read here just for the slice names. They must be built exactly as in
// LoadPicture, because Find uses the same key in owners_ and then in sprites_.
void SpriteLibrary::IndexPicture(const std::string& path, const std::string& file) {
    if (pictures_.count(path)) return;  // an earlier asset root wins
    pictures_[path].file = file;
    std::string error;
    auto side = ReadSideFile(file, &error);
    if (!error.empty()) Report(error);
    if (side && side->contains("sprites") && (*side)["sprites"].is_array()) {
        for (const Json& slice : (*side)["sprites"]) {
            if (!slice.is_object() || !slice.value("name", Json()).is_string()) continue;
            std::string name = Folder(path) + slice["name"].get<std::string>();
            // The first picture to claim a name stays its owner; emplace ignores later ones.
            owners_.emplace(name, path);
            NoteStem(name);
        }
        return;
    }
    owners_.emplace(path, path);
    NoteStem(path);
}

void SpriteLibrary::EnsureIndexed() {
    if (indexed_) return;
    indexed_ = true;
    for (const fs::path& root : AssetRoots()) {
        fs::path dir = root / "Sprites";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::set<fs::path> files;  // sorted, so the index does not depend on directory order
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".png") files.insert(it->path());
        for (const fs::path& file : files) {
            // For example "Human/Head.png" below dir becomes "Human/Head". generic_string gives
            // forward slashes on every platform, which Stem and Folder split on.
            std::string path = fs::relative(file, dir, ec).replace_extension().generic_string();
            IndexPicture(path, file.string());
        }
    }
}

// Full names win over bare ones, so a top-level "Head" is found before "Figures/Head". An empty
// result means unknown or ambiguous.
std::string SpriteLibrary::ResolveName(std::string_view name) const {
    if (sprites_.count(name) || owners_.count(name)) return std::string(name);
    if (auto it = byStem_.find(name); it != byStem_.end()) return it->second;
    return {};
}

// True means that the picture is decoded, not that each of its sprites was valid, so Find has to
// look in sprites_ again afterwards.
bool SpriteLibrary::LoadPicture(const std::string& path) {
    Picture& pic = pictures_[path];
    if (pic.texture) return true;
    if (pic.failed) return false;
    auto image = LoadPngFile(pic.file);
    if (!image) {
        pic.failed = true;
        Report("sprite picture " + pic.file + " could not be read");
        return false;
    }
    std::string error;
    // The error text is dropped because IndexPicture has already reported this side file.
    Json side = ReadSideFile(pic.file, &error).value_or(Json::object());
    FilterMode filter = FilterMode::Point;
    if (side.contains("filterMode") && side["filterMode"].is_string() &&
        !ParseEnumName(side["filterMode"].get<std::string>(), filter))
        Report("sprite settings of " + path + ": unknown filterMode " + JsonExcerpt(side["filterMode"]));
    // Once the texture is stored, later calls return early and the sprites are not built a second
    // time.
    pic.texture = Texture::FromImage(std::move(*image), filter);
    pic.texture->name = path;
    // The picture's own values serve as fallbacks for its slices: with pixelsPerUnit 100 here, a
    // slice that names none gets 100, not 50.
    float ppu = side.value("pixelsPerUnit", kDefaultPixelsPerUnit);
    Vec2 pivot = ReadVec2(side, "pivot", {0.5f, 0.5f});

    auto add = [&](const std::string& name, std::shared_ptr<Sprite> sprite) {
        if (!sprite) {
            Report("sprite " + name + " of " + pic.file + " has bad settings");
            return;
        }
        sprite->name = name;
        // emplace leaves an existing entry alone, so a sprite added in code before the picture was
        // loaded survives, and the first of two slices with the same name wins.
        sprites_.emplace(name, std::move(sprite));
    };
    if (side.contains("sprites") && side["sprites"].is_array()) {
        for (const Json& slice : side["sprites"]) {
            if (!slice.is_object() || !slice.value("name", Json()).is_string()) continue;
            std::string name = Folder(path) + slice["name"].get<std::string>();
            const Json& r = slice.value("rect", Json::array());
            bool ok = r.is_array() && r.size() == 4;
            for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
            Rect rect = ok ? Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}
                           : Rect{};
            add(name, Sprite::Create(pic.texture, rect, ReadVec2(slice, "pivot", pivot),
                                     slice.value("pixelsPerUnit", ppu)));
        }
    } else {
        add(path, Sprite::Create(pic.texture, pivot, ppu));
    }
    return true;
}

std::shared_ptr<Sprite> SpriteLibrary::Find(std::string_view name) {
    EnsureIndexed();
    std::string full = ResolveName(name);
    if (auto it = sprites_.find(full); !full.empty() && it != sprites_.end()) return it->second;
    if (auto owner = owners_.find(full);
        !full.empty() && owner != owners_.end() && LoadPicture(owner->second)) {
        if (auto it = sprites_.find(full); it != sprites_.end()) return it->second;
    }
    // Keyed by the name as it was asked for, so "Head" and "Figures/Head" each get their own
    // warning.
    if (!reported_[std::string(name)]) {
        reported_[std::string(name)] = true;
        LogWarning("no sprite named '" + std::string(name) + "'");
    }
    return nullptr;
}

std::shared_ptr<Texture> SpriteLibrary::FindTexture(std::string_view name) {
    EnsureIndexed();
    // Picture paths are tried first because a picture cut into slices need not have a sprite under
    // its own path.
    if (auto it = pictures_.find(name); it != pictures_.end() && LoadPicture(it->first))
        return it->second.texture;
    auto sprite = Find(name);
    return sprite ? sprite->texture() : nullptr;
}

bool SpriteLibrary::Contains(std::string_view name) {
    EnsureIndexed();
    return !ResolveName(name).empty();
}

void SpriteLibrary::Add(const std::string& name, std::shared_ptr<Sprite> sprite) {
    EnsureIndexed();
    if (!sprite) return;
    sprite->name = name;
    // Only an unnamed texture takes the sprite's name, so one shared by several added sprites
    // keeps the first.
    if (sprite->texture() && sprite->texture()->name.empty()) sprite->texture()->name = name;
    sprites_[name] = std::move(sprite);
    reported_.erase(name);
    NoteStem(name);
}

// Indexed names are listed even while their pictures are unloaded; the set sorts them and merges
// those present in both maps.
std::vector<std::string> SpriteLibrary::Names() {
    EnsureIndexed();
    std::set<std::string> names;
    for (auto& [name, owner] : owners_) names.insert(name);
    for (auto& [name, sprite] : sprites_) names.insert(name);
    return {names.begin(), names.end()};
}

// A fresh library also resets the index flag, failed pictures and reported names. Sprites still
// held elsewhere live on through their shared_ptr.
void SpriteLibrary::Clear() {
    *this = SpriteLibrary();
}

}  // namespace bb
