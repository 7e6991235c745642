#pragma once
// The game's look in one file, Config/Theme.json: named colours, corner radii, font sizes and
// named styles for images, texts and buttons. Widgets name a style ("style": "primary") and get
// its fields wherever their template leaves the default; colours inside styles may be theme colour
// names. A missing or broken theme file is reported and the built-in look is used instead.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace bb {

enum class ThemeStyleKind { Image, Text, Button };

class Theme {
public:
    // The theme of the run, read on first use.
    static const Theme& Get();
    // Reads the file again (tests, live tuning).
    static void Reload();

    // A theme colour by name, or a "#rrggbb" / "#rrggbbaa" text; fallback when neither.
    Color color(std::string_view nameOrHex, Color fallback = {}) const;
    bool hasColor(std::string_view name) const;
    // A number by dotted path ("fontSizes.title"), or the fallback.
    float number(std::string_view path, float fallback) const;
    // The style's fields, or nullptr when the theme has no such style.
    const Json* style(ThemeStyleKind kind, std::string_view name) const;
    const Json& data() const { return data_; }
    // Problems met reading the file; empty when all is well.
    const std::vector<std::string>& errors() const { return errors_; }

    static Theme FromJson(Json data);

private:
    Json data_;
    std::vector<std::string> errors_;
};

// Sets each field the style names that the component still holds at its type's default.
void ApplyThemeStyle(Component& component, ThemeStyleKind kind, std::string_view name);

}  // namespace bb
