#pragma once
// The screen manager: lives across scene changes, holds the resource catalogues (code name ->
// template or sprite) and the caches of player-made pictures.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "game/shell/PhotoManager.h"
#include "game/shell/PictureCache.h"
#include "game/shell/ResourceCollection.h"
#include "game/util/Enums.h"

namespace game {

class GUIManager : public bb::Component {
    BB_COMPONENT(GUIManager)
public:
    static GUIManager* Instance();
    static void Reflect(bb::TypeBuilder<GUIManager>& t);

    void Awake() override;
    void OnDestroy() override;

    // The template of that code name from the kind's catalogue, else from the general one.
    const bb::Template* GetResourceObj(std::string_view codeName, TypeResourceObj type = TypeResourceObj::NONE) const;
    // The sprite from the icon or clothes catalogue, else from the all-sprites one.
    std::shared_ptr<bb::Sprite> GetResourceSprite(std::string_view codeName,
                                                  TypeResourceSprite type = TypeResourceSprite::NONE) const;

    // Picture caches of player-made content.
    std::shared_ptr<bb::Texture> GetTexture2D(const std::string& key) const { return pictures_.GetTexture2D(key); }
    std::shared_ptr<bb::Texture> GetOrCreateTexture2D(const std::string& key, const TextureSave* texture) {
        return pictures_.GetOrCreateTexture2D(key, texture);
    }
    std::shared_ptr<bb::Sprite> GetOrCreateSpriteMod(const std::string& key) { return pictures_.GetOrCreateSpriteMod(key); }
    std::shared_ptr<bb::Texture> AddOrChangeTexture2DModCache(const std::string& key, std::shared_ptr<bb::Texture> t) {
        return pictures_.AddOrChangeTexture2DModCache(key, std::move(t));
    }
    void AddOrChangeSpriteCache(const std::string& key, std::shared_ptr<bb::Sprite> s) {
        pictures_.AddOrChangeSpriteCache(key, std::move(s));
    }
    std::shared_ptr<bb::Texture> AddOrChangeTexture2DModCacheAfterSave(const std::string& key, const TextureSave* t) {
        return pictures_.AddOrChangeTexture2DModCacheAfterSave(key, t);
    }
    PictureCache& pictures() { return pictures_; }
    PhotoManager* photoManager() const { return photoManager_.Get(); }

    // Loads the eight catalogues (done at creation; tests may call it again after adding content).
    void LoadCatalogues();

private:
    SpriteCollection spritesAll_, spritesIcon_, spritesClothes_;
    ObjectCollection objects_, vfx_, customizes_, items_, projectiles_;
    PictureCache pictures_;
    bb::Ref<PhotoManager> photoManager_;
};

}  // namespace game
