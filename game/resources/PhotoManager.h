#pragma once
// Turns pictures into their stored text form (TextureSave) and back.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/config/ConfigRecords.h"

namespace game {

class PhotoManager : public bb::Component {
    BB_COMPONENT(PhotoManager)
public:
    static void Reflect(bb::TypeBuilder<PhotoManager>&) {}

    // Longest side of a player's picture: the creator stores pictures at most this large.
    static constexpr int kPictureSide = 64;
    // A stored picture of more pixels than this is never decoded whole: it is reduced to
    // kPictureSide while it is read (its header is read first). Smaller ones are kept as they are.
    static constexpr int64_t kPicturePixelLimit = 512 * 512;

    // The picture as PNG in text chunks, with its size.
    static TextureSave MakeSavePhoto(const bb::Texture& texture);
    // The stored picture, or nothing when the record holds no chunks, no XML or no image. The
    // record itself is left as it is, also when the picture is reduced.
    static std::shared_ptr<bb::Texture> LoadPhotoSave(const TextureSave* data);
    // A picture file chosen from the gallery, as the creator takes it: reduced so that its longer
    // side is at most kPictureSide (the header is read first, the file never decoded whole).
    static std::shared_ptr<bb::Texture> LoadGalleryPicture(const std::filesystem::path& file);
};

// A sprite covering the whole picture, pivot at the centre, 100 pixels per unit.
std::shared_ptr<bb::Sprite> ToSprite(const std::shared_ptr<bb::Texture>& texture);

}  // namespace game
