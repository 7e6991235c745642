#include "game/resources/PhotoManager.h"

#include "engine/assets/Png.h"
#include "engine/assets/TextAssets.h"
#include "engine/core/Log.h"
#include "game/resources/PictureText.h"

namespace game {

TextureSave PhotoManager::MakeSavePhoto(const bb::Texture& texture) {
    // The texture already holds 8-bit RGBA texels, so its pixels are the copy to encode.
    std::vector<uint8_t> png = bb::EncodePng(texture.image());
    TextureSave save;
    save.InformationInBytes = EncodePictureText(png);
    save.numberOfElements = static_cast<int>(save.InformationInBytes.size());
    save.SizeTexture = {static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    return save;
}

std::shared_ptr<bb::Texture> PhotoManager::LoadPhotoSave(const TextureSave* data) {
    if (!data || data->InformationInBytes.empty()) return nullptr;
    auto bytes = DecodePictureText(data->InformationInBytes, data->numberOfElements);
    if (!bytes) return nullptr;
    auto size = bb::ReadPngSize(*bytes);
    if (!size) return nullptr;
    std::optional<bb::Image> image;
    if (int64_t{size->first} * size->second > kPicturePixelLimit) {
        bb::LogWarning("a stored picture of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                       " pixels is larger than a player's picture can be; it is shown reduced");
        image = bb::DecodePngFitting(*bytes, kPictureSide);
    } else {
        image = bb::DecodePng(*bytes);
    }
    if (!image) return nullptr;
    return bb::Texture::FromImage(std::move(*image), bb::FilterMode::Point);
}

std::shared_ptr<bb::Texture> PhotoManager::LoadGalleryPicture(const std::filesystem::path& file) {
    auto bytes = bb::ReadFileBytes(file);
    if (!bytes) {
        bb::LogWarning("cannot read the picture " + file.string());
        return nullptr;
    }
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    auto image = bb::DecodePngFitting(data, kPictureSide);
    if (!image) return nullptr;
    return bb::Texture::FromImage(std::move(*image), bb::FilterMode::Point);
}

std::shared_ptr<bb::Sprite> ToSprite(const std::shared_ptr<bb::Texture>& texture) {
    if (!texture) return nullptr;
    return bb::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f);
}

}  // namespace game
