#pragma once
// Turns pictures into their stored text form (TextureSave) and back, and runs the picking of a
// player's picture: a pick waits for a file (from the picture browser, a file dropped onto the
// window or the driver), which is read as a picture only, within size limits, and reduced.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
    // A picture file is refused before it is read when it is larger than this ...
    static constexpr std::uintmax_t kPictureFileLimit = 16u * 1024 * 1024;
    // ... and before it is decoded when its header gives a side longer than this.
    static constexpr int kPictureFileSideLimit = 8192;

    // The picture as PNG in text chunks, with its size.
    static TextureSave MakeSavePhoto(const bb::Texture& texture);
    // The stored picture, or nothing when the record holds no chunks, no XML or no image. The
    // record itself is left as it is, also when the picture is reduced.
    static std::shared_ptr<bb::Texture> LoadPhotoSave(const TextureSave* data);

    // A picture file as the creator takes it, reduced so that its longer side is at most
    // kPictureSide, or the reason it cannot be used (a message for the player). Only a regular
    // file is read, and only as a picture.
    struct PictureFile {
        std::shared_ptr<bb::Texture> texture;
        std::string problem;  // empty when texture is set
    };
    static PictureFile LoadPictureFile(const std::filesystem::path& file);
    static std::shared_ptr<bb::Texture> LoadGalleryPicture(const std::filesystem::path& file) {
        return LoadPictureFile(file).texture;
    }

    // ---- Picking ----
    using PickedFn = std::function<void(const std::shared_ptr<bb::Texture>&)>;
    // Starts a pick for the cache key: the gallery opens; the chosen picture is stored in the
    // picture cache under the key and handed to onPicked. A pick already open is replaced.
    void PickImage(const std::string& key, PickedFn onPicked);
    bool IsPicking() const { return picking_; }
    const std::string& PickKey() const { return pickKey_; }
    // Answers the open pick with a file. A file that cannot be used changes nothing: its problem
    // goes to onPickProblem (which shows it to the player) and is returned; the pick stays open.
    std::optional<std::string> AnswerPick(const std::filesystem::path& file);
    // The player closed the gallery: nothing changes.
    void CancelPick();
    // Raised when a pick ends (answered or cancelled), so the gallery can close.
    std::function<void()> onPickClosed;
    std::function<void(const std::string&)> onPickProblem;

    // Opens the gallery for the current pick; the creator installs its picture browser here.
    using GalleryOpener = std::function<void()>;
    static void SetGalleryOpener(GalleryOpener opener);

    // Files dropped onto the window answer the open pick; with none open, onDropWithoutPick may open
    // one first (the creator's editor picks for its chosen part).
    void AnswerDrops();
    std::function<void()> onDropWithoutPick;
    void Update() override { AnswerDrops(); }

private:
    void EndPick();

    bool picking_ = false;
    long dropsAnsweredFrame_ = -1;
    std::string pickKey_;
    PickedFn onPicked_;
};

// A sprite covering the whole picture, pivot at the centre, 100 pixels per unit.
std::shared_ptr<bb::Sprite> ToSprite(const std::shared_ptr<bb::Texture>& texture);

// The player's pictures folder: the desktop's configured one, else ~/Pictures, else the home
// folder, else the working folder.
std::filesystem::path UserPicturesFolder();

}  // namespace game
