/*
 * Loads the theme as JSON, answers lookups for colours, numbers and styles, and copies styles onto
 * components through reflection. The theme is read on the first Get and shared until Reload
 * replaces it. ApplyThemeStyle compares the component with a freshly made one of its type,
 * collects the fields still at their default into a patch, and reads that patch in as a template
 * would be read. Mistakes in the data are logged and the lookups fall back, so one bad entry does
 * not stop the rest.
 */
#include "engine/ui/Theme.h"

#include <map>
#include <memory>

#include "engine/assets/TextAssets.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace bb {

namespace {
// The look used when Config/Theme.json cannot be read: enough for every widget to draw sensibly.
const char* kBuiltInTheme = R"({
  "colors": {"panel": "#1d2b4f", "primary": "#ff8c1a", "confirm": "#3cc45c", "danger": "#e5483c",
             "text": "#ffffff", "textOutline": "#0b1430", "track": "#0f1a36", "accent": "#3aa8f2"},
  "fontSizes": {"title": 64, "heading": 48, "button": 40, "body": 34, "small": 26},
  "imageStyles": {"panel": {"color": "panel", "radius": 36}, "primary": {"color": "primary", "radius": 28}},
  "textStyles": {"body": {"fontSize": 34, "color": "text"}},
  "buttonStyles": {}
})";

// Empty until the first Get or Reload. Being inside a function, it is built on first use and does
// not depend on the order of static initialisation.
std::unique_ptr<Theme>& Current() {
    static std::unique_ptr<Theme> theme;
    return theme;
}

Theme Load() {
    std::optional<std::string> text = LoadTextAsset("Config/Theme");
    std::vector<std::string> problems;
    Json data;
    if (!text) {
        problems.push_back("Config/Theme.json not found; using the built-in look");
    } else {
        std::string error;
        data = TryParseJsonText(*text, "Config/Theme", &error).value_or(Json());
        if (!error.empty()) {
            problems.push_back(error + "; using the built-in look");
        } else if (!data.is_object()) {
            problems.push_back("Config/Theme.json is not a JSON object; using the built-in look");
            data = Json();
        }
    }
    // Null stands for each failure above: no file, text that does not parse, or JSON that is not
    // an object.
    if (data.is_null()) data = Json::parse(kBuiltInTheme);
    Theme theme = Theme::FromJson(std::move(data));
    for (const std::string& p : problems) LogError(p);
    return theme;
}

const char* SectionOf(ThemeStyleKind kind) {
    switch (kind) {
        case ThemeStyleKind::Image:
            return "imageStyles";
        case ThemeStyleKind::Text:
            return "textStyles";
        case ThemeStyleKind::Button:
            return "buttonStyles";
    }
    return "";
}

// Field values of a default-made object, worked out once per type. The returned reference stays
// good as the cache grows, since std::map does not move its entries. A type without `create` gets
// an empty object, so ApplyThemeStyle then treats none of its fields as already set.
const Json& DefaultFields(const TypeInfo& type) {
    static std::map<const TypeInfo*, Json> cache;
    auto it = cache.find(&type);
    if (it != cache.end()) return it->second;
    Json fields = Json::object();
    if (type.create) fields = WriteFields(*type.create());
    return cache[&type] = std::move(fields);
}

bool ParseHex(std::string_view s, Color& out) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Checked before std::stoi, which would throw on text without digits and accept a sign or a
    // leading space.
    if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos) return false;
    auto byte = [&](size_t i) { return std::stoi(std::string(s.substr(i, 2)), nullptr, 16) / 255.0f; };
    // "#ff8c1a" gives 255, 140 and 26 over 255, about (1, 0.55, 0.10), with alpha 1 as no fourth
    // pair is given.
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
}
}  // namespace

const Theme& Theme::Get() {
    if (!Current()) Current() = std::make_unique<Theme>(Load());
    return *Current();
}

// Destroys the previous theme, so references from Get and pointers from style() must not be kept
// across this call.
void Theme::Reload() {
    Current() = std::make_unique<Theme>(Load());
}

// `data` must be null-free at the top, that is a JSON object, because value() throws on other
// kinds; Load ensures this. Bad colours are recorded and logged but stay in the data, and color()
// answers them with its fallback.
Theme Theme::FromJson(Json data) {
    Theme t;
    t.data_ = std::move(data);
    if (!t.data_.contains("colors") || !t.data_["colors"].is_object())
        t.errors_.push_back("theme has no colors");
    // A named copy, because items() only refers to the object and would not keep a temporary alive
    // through the loop.
    const Json colors = t.data_.value("colors", Json::object());
    for (auto& [name, value] : colors.items()) {
        Color c;
        if (!value.is_string() || !ParseHex(value.get<std::string>(), c))
            t.errors_.push_back("theme colour " + name + " is not #rrggbb(aa)");
    }
    for (const std::string& e : t.errors_) LogError("Config/Theme.json: " + e);
    return t;
}

bool Theme::hasColor(std::string_view name) const {
    // Tested with contains first, since reading a missing key through a const Json is undefined.
    const Json& colors = data_.contains("colors") ? data_["colors"] : Json();
    return colors.is_object() && colors.contains(std::string(name));
}

// Hex text is tried before names. A named colour must itself hold hex text: one that holds another
// colour's name gives the fallback.
Color Theme::color(std::string_view nameOrHex, Color fallback) const {
    Color c;
    if (ParseHex(nameOrHex, c)) return c;
    if (!hasColor(nameOrHex)) return fallback;
    const Json& v = data_["colors"][std::string(nameOrHex)];
    return v.is_string() && ParseHex(v.get<std::string>(), c) ? c : fallback;
}

// Follows one key per step: "fontSizes.title" enters "fontSizes", then reads "title", which is 64
// in the built-in look. A missing key, a step into something that is not an object, or a final
// value that is not a number gives the fallback.
float Theme::number(std::string_view path, float fallback) const {
    const Json* node = &data_;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        if (!node->is_object() || !node->contains(key)) return fallback;
        node = &(*node)[key];
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node->is_number() ? node->get<float>() : fallback;
}

// The result points into this theme's data and lives only as long as the theme does.
const Json* Theme::style(ThemeStyleKind kind, std::string_view name) const {
    const char* section = SectionOf(kind);
    if (!data_.contains(section) || !data_[section].is_object()) return nullptr;
    const Json& styles = data_[section];
    auto it = styles.find(std::string(name));
    return it != styles.end() && it->is_object() ? &*it : nullptr;
}

void ApplyThemeStyle(Component& component, ThemeStyleKind kind, std::string_view name) {
    const Theme& theme = Theme::Get();
    const Json* style = theme.style(kind, name);
    std::string where = component.GetType().name + " on " + (component.gameObject() ? component.name() : "?");
    if (!style) {
        LogError(where + ": the theme has no style '" + std::string(name) + "'");
        return;
    }
    const TypeInfo& type = component.GetType();
    const Json& defaults = DefaultFields(type);
    Json current = WriteFields(component);
    Json patch = Json::object();
    for (auto& [key, value] : style->items()) {
        const FieldInfo* field = type.FindField(key);
        // The style's name belongs to the component, so a style cannot replace it.
        if (key == "style") continue;
        if (!field) {
            LogError(where + ": style '" + std::string(name) + "' sets unknown field '" + key + "'");
            continue;
        }
        // A value that differs from the default counts as chosen and wins. With a default fontSize
        // of 34 and a style saying 26, a label at 40 keeps 40 and one at 34 becomes 26, even if
        // its template wrote 34. Fields changed by an earlier style count as chosen too.
        if (current.contains(key) && defaults.contains(key) && current[key] != defaults[key]) continue;
        if (field->type == typeid(Color) && value.is_string()) {
            // Theme names are turned into numbers here; an unknown name comes out as opaque
            // magenta.
            Color c = theme.color(value.get<std::string>(), Color{1, 0, 1, 1});
            patch[key] = Json::array({c.r, c.g, c.b, c.a});
        } else {
            patch[key] = value;
        }
    }
    LoadContext ctx;
    ctx.root = ctx.self = component.gameObject();
    ReadFields(component, patch, ctx);
    // Work that ReadFields put off is finished while ctx still exists, and before the errors are
    // logged so that any it adds are reported.
    for (auto& fix : ctx.fixups) fix();
    for (const std::string& e : ctx.errors) LogError(where + " style '" + std::string(name) + "': " + e);
}

}  // namespace bb
