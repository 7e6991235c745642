#pragma once
// The game's typeface (DejaVu Sans, regular and bold, from the build's Fonts/ folder) opened at
// pixel sizes on demand and kept for the run, and the measuring and rasterising of text with it.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"

namespace bb {

class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();

    // The face at this pixel size (clamped to 4..400); nullptr, reported once, when the font
    // file cannot be found or opened.
    TTF_Font* Get(bool bold, int pixelSize);
    bool available();

private:
    FontLibrary();
    struct Closer {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    bool ready_ = false;
    bool reported_ = false;
    std::map<std::pair<bool, int>, std::unique_ptr<TTF_Font, Closer>> fonts_;
};

// Text broken into lines, measured in pixels.
struct TextLines {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0;     // widest line
    int lineSkip = 0;  // distance between baselines
    int height = 0;    // lines * lineSkip (at least one line's height)
};

// Splits at newlines and, when wrapWidth > 0, between words (inside words that do not fit alone).
TextLines BreakLines(TTF_Font* font, const std::string& text, int wrapWidth, float lineSpacing = 1);

// White text with anti-aliased alpha, `pad` transparent pixels around it; each line placed by
// alignX (0 left, 0.5 centre, 1 right) within the widest line.
Image RasterizeLines(TTF_Font* font, const TextLines& lines, float alignX, int pad);

// The picture's alpha grown by `radius` pixels (a soft disc), white: the outline behind a text.
Image DilateAlpha(const Image& source, int radius);

}  // namespace bb
