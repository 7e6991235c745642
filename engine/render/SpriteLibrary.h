#pragma once
// Named sprites of the run. Pictures are PNG files under "Sprites/" of the asset roots, loaded on
// first use; a sprite's name is its path under Sprites/ without extension ("Figures/Human/Head"),
// and it is also found by its bare file name ("Head") when that is unambiguous.
//
// Each picture becomes one sprite covering it, pivot at the centre, 50 pixels per unit, point
// filtering. An optional "NAME.json" beside the PNG changes that:
//   {"pivot": [0.5, 0], "pixelsPerUnit": 100, "filterMode": "Bilinear",
//    "sprites": [{"name": "Blade", "rect": [x, y, w, h], "pivot": [0.5, 0.5]}, ...]}
// "sprites" cuts the picture into named slices (rects in texels, y from the bottom), found as
// "<folder>/<name>" and "<name>", instead of the whole-picture sprite.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace bb {

class SpriteLibrary {
public:
    static constexpr float kDefaultPixelsPerUnit = 50.0f;

    // The library of the run.
    static SpriteLibrary& Instance();

    // Nothing (reported once per name) when no such sprite exists or its picture cannot be read.
    std::shared_ptr<Sprite> Find(std::string_view name);
    // The texture of the sprite of that name.
    std::shared_ptr<Texture> FindTexture(std::string_view name);
    bool Contains(std::string_view name);

    // Adds or replaces a sprite made in code (generated art, tests); its name becomes `name`.
    void Add(const std::string& name, std::shared_ptr<Sprite> sprite);

    // Every name a Find would answer (pictures on disk and added sprites), sorted.
    std::vector<std::string> Names();
    // Problems met while loading (unreadable pictures, bad side files).
    const std::vector<std::string>& errors() const { return errors_; }
    // Forgets everything loaded and added, so the next Find reads the asset roots again.
    void Clear();

private:
    struct Picture {
        std::string file;                  // the PNG on disk
        std::shared_ptr<Texture> texture;  // once loaded
        bool failed = false;
    };
    void EnsureIndexed();
    void IndexPicture(const std::string& path, const std::string& file);
    std::string ResolveName(std::string_view name) const;
    bool LoadPicture(const std::string& path);
    void NoteStem(const std::string& name);
    void Report(std::string text);

    bool indexed_ = false;
    std::map<std::string, Picture, std::less<>> pictures_;    // PNG path under Sprites/, no extension
    std::map<std::string, std::string, std::less<>> owners_;  // sprite name -> picture path
    std::map<std::string, std::string, std::less<>> byStem_;  // bare name -> full name ("" if ambiguous)
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, bool, std::less<>> reported_;
    std::vector<std::string> errors_;
};

}  // namespace bb
