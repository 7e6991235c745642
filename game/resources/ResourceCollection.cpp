/*
 * Loads catalogues of sprites and templates from JSON and finds their entries by name. Load reads
 * the entry list, resolves each Source through the matching engine library and keeps the entries
 * in file order; the lookups then scan that list and compare against CompareName. A catalogue that
 * is missing or has no entry list is logged and gives an empty collection, so its lookups return
 * null.
 */
#include "game/resources/ResourceCollection.h"

#include "engine/assets/TextAssets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

namespace {
// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is kept;
// "Icons/Bat" gives "Bat".
std::string BareName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The entries of a catalogue asset, or an empty list with the problem logged.
bb::Json ReadEntries(const std::string& resourcePath) {
    auto text = bb::LoadTextAsset(resourcePath);
    if (!text) {
        bb::LogError("catalogue " + resourcePath + " is missing");
        return bb::Json::array();
    }
    // With exceptions off, bad JSON comes back as a discarded value, which the check below turns
    // into an empty list.
    bb::Json j = bb::Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("entries") || !j["entries"].is_array()) {
        bb::LogError("catalogue " + resourcePath + " is not an object with an \"entries\" list");
        return bb::Json::array();
    }
    return j["entries"];
}
}  // namespace

std::string DataSprite::CompareName() const {
    if (!CodeName.empty()) return CodeName;
    return Source ? BareName(Source->name) : std::string();
}

std::string DataObj::CompareName() const {
    if (!CodeName.empty()) return CodeName;
    // A "name" in the template's tree wins over the last part of the template's own name.
    return Source ? Source->tree().value("name", BareName(Source->name())) : std::string();
}

std::shared_ptr<bb::Sprite> SpriteCollection::GetSprite(std::string_view name) const {
    // The first match ends the search even when its Source is null, so a later duplicate is not
    // tried.
    for (const DataSprite& e : entries)
        if (e.CompareName() == name) return e.Source;
    return nullptr;
}

const bb::Template* ObjectCollection::GetGameObj(std::string_view name) const {
    for (const DataObj& e : entries)
        if (e.CompareName() == name) return e.Source;
    return nullptr;
}

SpriteCollection SpriteCollection::Load(const std::string& resourcePath) {
    SpriteCollection c;
    for (const bb::Json& e : ReadEntries(resourcePath)) {
        DataSprite entry;
        entry.CodeName = e.value("CodeName", "");
        std::string source = e.value("Source", "");
        if (!source.empty()) {
            entry.Source = bb::SpriteLibrary::Instance().Find(source);
            if (!entry.Source) bb::LogError("catalogue " + resourcePath + ": no sprite " + source);
        }
        c.entries.push_back(std::move(entry));
    }
    return c;
}

ObjectCollection ObjectCollection::Load(const std::string& resourcePath) {
    ObjectCollection c;
    for (const bb::Json& e : ReadEntries(resourcePath)) {
        DataObj entry;
        entry.CodeName = e.value("CodeName", "");
        std::string source = e.value("Source", "");
        if (!source.empty()) {
            entry.Source = bb::TemplateLibrary::Instance().Find(source);
            if (!entry.Source) bb::LogError("catalogue " + resourcePath + ": no template " + source);
        }
        c.entries.push_back(std::move(entry));
    }
    return c;
}

}  // namespace game
