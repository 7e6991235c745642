#pragma once
// Pictures the player made (mod parts and icons, customized heads), decoded once and kept for the
// run. Entries are only added or replaced, never removed.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/config/ConfigRecords.h"

namespace game {

class PictureCache {
public:
    std::shared_ptr<bb::Texture> GetTexture2D(const std::string& key) const;
    // The cached picture, else the record decoded and cached (nothing stored when it does not decode).
    std::shared_ptr<bb::Texture> GetOrCreateTexture2D(const std::string& key, const TextureSave* texture);
    // The cached sprite, else one made from the cached picture (and cached), else nothing.
    std::shared_ptr<bb::Sprite> GetOrCreateSpriteMod(const std::string& key);
    // Inserts or replaces the picture and the sprite made from it; a missing picture stores nothing.
    std::shared_ptr<bb::Texture> AddOrChangeTexture2DModCache(const std::string& key,
                                                              std::shared_ptr<bb::Texture> texture);
    void AddOrChangeSpriteCache(const std::string& key, std::shared_ptr<bb::Sprite> sprite);
    // Decodes the record: a new key stores only the picture (its sprite is made on demand), a known
    // key has picture and sprite replaced.
    std::shared_ptr<bb::Texture> AddOrChangeTexture2DModCacheAfterSave(const std::string& key,
                                                                       const TextureSave* texture);
    // By the record's identity: each record object is decoded once, two equal records twice.
    std::shared_ptr<bb::Texture> GetInGameTexture(const TextureSave* texture);

    const std::map<std::string, std::shared_ptr<bb::Texture>>& Texture2DModCache() const { return textures_; }
    const std::map<std::string, std::shared_ptr<bb::Sprite>>& SpriteModCache() const { return sprites_; }
    size_t InGameCacheSize() const { return inGame_.size(); }

private:
    struct InGameEntry {
        size_t fingerprint;  // guards against a record freed and another made at the same address
        std::shared_ptr<bb::Texture> texture;
    };
    static size_t Fingerprint(const TextureSave& t);

    std::map<std::string, std::shared_ptr<bb::Texture>> textures_;
    std::map<std::string, std::shared_ptr<bb::Sprite>> sprites_;
    std::unordered_map<const TextureSave*, InGameEntry> inGame_;
};

}  // namespace game
