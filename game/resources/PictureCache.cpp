/*
 * Keeps textures and sprites in two maps under the same string keys, and in-game pictures in a
 * third map under the address of their record. A sprite can be missing while its texture is
 * present; GetOrCreateSpriteMod then builds and stores it. Records are decoded through
 * PhotoManager::LoadPhotoSave, and a failed decode is not stored, so the next request tries again.
 */
#include "game/resources/PictureCache.h"

#include <functional>
#include <string_view>

#include "game/resources/PhotoManager.h"

namespace game {

std::shared_ptr<bb::Texture> PictureCache::GetTexture2D(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<bb::Texture> PictureCache::GetOrCreateTexture2D(const std::string& key, const TextureSave* texture) {
    if (auto cached = GetTexture2D(key)) return cached;
    return AddOrChangeTexture2DModCache(key, PhotoManager::LoadPhotoSave(texture));
}

std::shared_ptr<bb::Sprite> PictureCache::GetOrCreateSpriteMod(const std::string& key) {
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    auto texture = GetTexture2D(key);
    if (!texture) return nullptr;
    auto sprite = ToSprite(texture);
    if (sprite) sprites_[key] = sprite;
    return sprite;
}

std::shared_ptr<bb::Texture> PictureCache::AddOrChangeTexture2DModCache(const std::string& key,
                                                                        std::shared_ptr<bb::Texture> texture) {
    if (!texture) return nullptr;
    textures_[key] = texture;
    // The sprite is renewed together with the texture, since GetOrCreateSpriteMod returns a cached
    // sprite without looking at the texture and would go on showing the old picture.
    if (auto sprite = ToSprite(texture)) sprites_[key] = sprite;
    return texture;
}

void PictureCache::AddOrChangeSpriteCache(const std::string& key, std::shared_ptr<bb::Sprite> sprite) {
    sprites_[key] = std::move(sprite);
}

std::shared_ptr<bb::Texture> PictureCache::AddOrChangeTexture2DModCacheAfterSave(const std::string& key,
                                                                                 const TextureSave* texture) {
    auto decoded = PhotoManager::LoadPhotoSave(texture);
    if (!decoded) return nullptr;
    if (!textures_.count(key)) {
        textures_[key] = decoded;
        return decoded;
    }
    return AddOrChangeTexture2DModCache(key, decoded);
}

// Hashes the element count, the chunk lengths and at most 512 characters of each chunk, so that
// checking a record costs far less than decoding it. In a chunk of 300 characters the two hashed
// ends overlap by 212.
size_t PictureCache::Fingerprint(const TextureSave& t) {
    size_t h = std::hash<int>{}(t.numberOfElements) ^ (t.InformationInBytes.size() << 20);
    for (const std::string& chunk : t.InformationInBytes) {
        std::string_view v(chunk);
        h = h * 31 + chunk.size();
        h ^= std::hash<std::string_view>{}(v.substr(0, 256)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        if (v.size() > 256) h ^= std::hash<std::string_view>{}(v.substr(v.size() - 256)) + (h << 6) + (h >> 2);
    }
    return h;
}

std::shared_ptr<bb::Texture> PictureCache::GetInGameTexture(const TextureSave* texture) {
    if (!texture) return nullptr;
    size_t fingerprint = Fingerprint(*texture);
    auto it = inGame_.find(texture);
    // The same address is not enough: when the fingerprint differs, the record is decoded again
    // and, if that succeeds, its entry is replaced.
    if (it != inGame_.end() && it->second.fingerprint == fingerprint) return it->second.texture;
    auto decoded = PhotoManager::LoadPhotoSave(texture);
    if (decoded) inGame_[texture] = {fingerprint, decoded};
    return decoded;
}

}  // namespace game
