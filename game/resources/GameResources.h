#pragma once
// The resources of the running game: the eight catalogues that map code names to templates and
// sprites, and the caches of pictures the player made. The screen manager owns the live copy and
// answers for it (GUIManager::GetResourceObj, ...); code below the screens reaches it through
// Current().
#include <memory>
#include <string_view>

#include "game/resources/PictureCache.h"
#include "game/resources/ResourceCollection.h"
#include "game/util/Enums.h"

namespace game {

class GameResources {
public:
    // The live owner's resources, or nullptr while there is none.
    static GameResources* Current();
    // How Current() finds the live owner; the screen manager installs it.
    using Source = GameResources* (*)();
    static void SetSource(Source source);

    // Loads the eight catalogues (again, when called again).
    void LoadCatalogues();

    // The template of that code name from the kind's catalogue, else from the general one.
    const bb::Template* GetResourceObj(std::string_view codeName,
                                       TypeResourceObj type = TypeResourceObj::NONE) const;
    // The sprite from the icon or clothes catalogue, else from the all-sprites one.
    std::shared_ptr<bb::Sprite> GetResourceSprite(std::string_view codeName,
                                                  TypeResourceSprite type = TypeResourceSprite::NONE) const;

    PictureCache& pictures() { return pictures_; }
    const PictureCache& pictures() const { return pictures_; }

private:
    SpriteCollection spritesAll_, spritesIcon_, spritesClothes_;
    ObjectCollection objects_, vfx_, customizes_, items_, projectiles_;
    PictureCache pictures_;
};

}  // namespace game
