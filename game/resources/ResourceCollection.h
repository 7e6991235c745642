#pragma once
// Catalogues that map code names to sprites and templates, loaded from JSON assets:
//   {"entries": [{"CodeName": "Human", "Source": "Icons/Human"}, {"CodeName": "", "Source": "Icons/Bat"}]}
// A sprite entry's Source names a sprite of the sprite library, an object entry's a template.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"

namespace game {

struct DataSprite {
    std::string CodeName;
    std::shared_ptr<bb::Sprite> Source;
    // CodeName when set, else the name of the sprite (its file name), else "".
    std::string CompareName() const;
};

struct DataObj {
    std::string CodeName;
    const bb::Template* Source = nullptr;
    std::string CompareName() const;
};

class SpriteCollection {
public:
    std::vector<DataSprite> entries;
    // The first entry whose name equals the text exactly, or nothing.
    std::shared_ptr<bb::Sprite> GetSprite(std::string_view name) const;
    // Reads the catalogue at a resource path; problems are logged and leave the entry out.
    static SpriteCollection Load(const std::string& resourcePath);
};

class ObjectCollection {
public:
    std::vector<DataObj> entries;
    const bb::Template* GetGameObj(std::string_view name) const;
    static ObjectCollection Load(const std::string& resourcePath);
};

}  // namespace game
