/*
 * Opens and caches font faces, breaks text into measured lines and turns those lines into white
 * images whose shape is in the alpha channel. FontLibrary::Get supplies the face, BreakLines fills
 * a TextLines with it, and RasterizeLines needs that same face so the measured widths match the
 * glyphs. DilateAlpha then works on a finished image and needs no font. Wrapping is greedy: words
 * join a line until the measured width would exceed the limit.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TextAssets.h"
#include "engine/core/Log.h"

namespace bb {

namespace {
// Byte length of the UTF-8 sequence starting with this byte.
size_t SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A stray
    // continuation byte counts as one, so the caller's loop still advances.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

int Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits a word too wide for a line into pieces that fit, at character boundaries.
void BreakWord(TTF_Font* font, const std::string& word, int wrap, std::vector<std::string>& out,
               std::string& rest) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        // Capped at the bytes left, in case the word ends inside a sequence.
        size_t n = std::min(SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = piece + word.substr(i, n);
        // A piece is closed only when it holds something, so a single character wider than the
        // limit still goes out alone instead of looping or leaving an empty line.
        if (!piece.empty() && Width(font, next) > wrap) {
            out.push_back(piece);
            piece = word.substr(i, n);
        } else {
            piece = std::move(next);
        }
        i += n;
    }
    // The last piece is not pushed but handed back as the open line, so the following words can
    // continue after it.
    rest = piece;
}

void WrapParagraph(TTF_Font* font, const std::string& para, int wrap, std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    // The bound includes size() so that an empty paragraph still yields one empty line and a
    // trailing space yields a final empty word. Inner double spaces survive through empty words,
    // while leading spaces vanish because the line is still empty.
    while (i <= para.size()) {
        size_t space = para.find(' ', i);
        std::string word = para.substr(i, space == std::string::npos ? std::string::npos : space - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (Width(font, candidate) <= wrap) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) out.push_back(line);
            if (Width(font, word) > wrap)
                BreakWord(font, word, wrap, out, line);
            else
                line = word;
        }
        if (space == std::string::npos) break;
        i = space + 1;
    }
    out.push_back(line);
}
}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    ready_ = TTF_Init() == 0;  // SDL_ttf counts initialisations; ours is released at exit
}

FontLibrary::~FontLibrary() {
    // The faces must be closed while SDL_ttf is still running, so the map is cleared before
    // TTF_Quit.
    fonts_.clear();
    if (ready_) TTF_Quit();
}

bool FontLibrary::available() {
    return Get(false, 32) != nullptr;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    // Clamping comes before the key is made, so sizes 2 and 4 share one cached face.
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const char* file = bold ? "Fonts/DejaVuSans-Bold.ttf" : "Fonts/DejaVuSans.ttf";
    auto path = FindAssetFile(file);
    TTF_Font* font = ready_ && path ? TTF_OpenFont(path->string().c_str(), pixelSize) : nullptr;
    if (!font) {
        if (!reported_)
            LogError(std::string("cannot open the interface font ") + file + ": " + TTF_GetError());
        // The flag covers both weights. A failure is not cached, so later calls try to open the
        // file again, silently.
        reported_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // The map owns the face; callers only borrow it and must not close it.
    fonts_[key].reset(font);
    return font;
}

TextLines BreakLines(TTF_Font* font, const std::string& text, int wrapWidth, float lineSpacing) {
    TextLines out;
    if (!font) return out;
    size_t start = 0;
    // The loop runs once more after the last newline, so "a\n" gives two lines, the second empty,
    // and empty text gives one.
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrapWidth > 0)
            WrapParagraph(font, para, wrapWidth, out.lines);
        else
            out.lines.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (const std::string& line : out.lines) {
        out.widths.push_back(Width(font, line));
        out.width = std::max(out.width, out.widths.back());
    }
    out.lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    int count = static_cast<int>(out.lines.size());
    // The last line counts with its full font height: three lines with a skip of 38 and a height
    // of 37 give 2 * 38 + 37 = 113.
    out.height = (count - 1) * out.lineSkip + TTF_FontHeight(font);
    return out;
}

Image RasterizeLines(TTF_Font* font, const TextLines& lines, float alignX, int pad) {
    Image image(lines.width + 2 * pad, lines.height + 2 * pad);
    if (!font) return image;
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        if (lines.lines[i].empty()) continue;
        SDL_Surface* glyphs =
            TTF_RenderUTF8_Blended(font, lines.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        // Spare width is shared out by alignX: a 60-pixel line in a 100-pixel block, centred with
        // pad 2, starts at 2 + 20 = 22.
        int ox = pad + static_cast<int>(std::lround(alignX * (lines.width - lines.widths[i])));
        int oy = pad + static_cast<int>(i) * lines.lineSkip;
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                uint8_t a = row[x * 4 + 3];
                if (a == 0) continue;
                Image::Rgba old = image.GetPixel(ox + x, oy + y);
                // Keeps the stronger alpha, so where tight spacing makes lines overlap, a faint
                // edge does not erase the line above.
                image.SetPixel(ox + x, oy + y, {255, 255, 255, std::max(old.a, a)});
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return image;
}

Image DilateAlpha(const Image& source, int radius) {
    Image out(source.width, source.height);
    struct Tap {
        int dx, dy;
        float weight;
    };
    // Offsets and weights of the disc are worked out once for all pixels. With radius 2, an offset
    // of 1 weighs 1, an offset of 2 weighs 0.5 and an offset of 3 weighs 0 and is dropped.
    std::vector<Tap> taps;
    for (int dy = -radius - 1; dy <= radius + 1; ++dy)
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
            float w = std::clamp(radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)),
                                 0.0f, 1.0f);
            if (w > 0) taps.push_back({dx, dy, w});
        }
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            float best = 0;
            for (const Tap& t : taps) {
                int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) continue;
                // Takes the strongest weighted neighbour rather than a sum, so flat areas do not
                // build up. The output keeps the source's size, so the source needs enough padding
                // or the growth is cut at its edge.
                best = std::max(
                    best, source.pixels[(static_cast<size_t>(sy) * source.width + sx) * 4 + 3] * t.weight);
                if (best >= 255) break;
            }
            if (best > 0) out.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::min(best, 255.0f))});
        }
    return out;
}

}  // namespace bb
