#pragma once
// Turns pictures into their stored text form (TextureSave) and back.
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

    // The picture as PNG in text chunks, with its size.
    static TextureSave MakeSavePhoto(const bb::Texture& texture);
    // The stored picture, or nothing when the record holds no chunks, no XML or no image.
    static std::shared_ptr<bb::Texture> LoadPhotoSave(const TextureSave* data);
};

// A sprite covering the whole picture, pivot at the centre, 100 pixels per unit.
std::shared_ptr<bb::Sprite> ToSprite(const std::shared_ptr<bb::Texture>& texture);

}  // namespace game
