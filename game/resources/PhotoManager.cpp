/*
 * Converts pictures between PNG files, stored text and textures, and runs one pick at a time.
 * PickImage records the key and callback and calls the gallery opener. AnswerPick loads a file,
 * puts the texture in the picture cache and ends the pick, while a rejected file leaves it open;
 * dropped files reach it through AnswerDrops. Both loaders read the PNG header before decoding, so
 * the pixel size decides how, or whether, a picture is decoded.
 */
#include "game/resources/PhotoManager.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/assets/Png.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/resources/GameResources.h"
#include "game/resources/PictureText.h"

namespace game {

namespace {

PhotoManager::GalleryOpener& Opener() {
    static PhotoManager::GalleryOpener opener;
    return opener;
}

// Rounds to the nearest whole megabyte: 1.5 MB gives 2, and anything under half a megabyte gives
// 0.
std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string((bytes + 512 * 1024) / (1024 * 1024)) + " MB";
}

// At most `limit` bytes of a regular file; nothing when it cannot be read or is longer.
std::optional<std::vector<uint8_t>> ReadLimited(const std::filesystem::path& file, std::uintmax_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the fail state, yet its bytes still count,
        // so they are appended before the loop tests the stream again.
        const auto got = static_cast<size_t>(in.gcount());
        if (bytes.size() + got > limit) return std::nullopt;  // grew while we read it
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // Reaching the end also fails the read, so only bad(), a real I/O error, rejects the data.
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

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
    // Multiplied in 64 bits so that large sides cannot overflow an int. 512 x 512 is 262144 pixels
    // and still decodes whole; 513 x 512 is 262656 and is reduced.
    if (int64_t{size->first} * size->second > kPicturePixelLimit) {
        bb::LogWarning("a stored picture of " + std::to_string(size->first) + "x" +
                       std::to_string(size->second) +
                       " pixels is larger than a player's picture can be; it is shown reduced");
        image = bb::DecodePngFitting(*bytes, kPictureSide);
    } else {
        image = bb::DecodePng(*bytes);
    }
    if (!image) return nullptr;
    return bb::Texture::FromImage(std::move(*image), bb::FilterMode::Point);
}

// The checks run from cheap to costly (file type, size on disk, header, pixels), and the first to
// fail supplies the message.
PhotoManager::PictureFile PhotoManager::LoadPictureFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Only a plain file is read: a folder, a device or a pipe is never opened.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return {nullptr, "That picture file cannot be found."};
    if (!std::filesystem::is_regular_file(status)) return {nullptr, "That is not a picture file."};
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return {nullptr, "That picture file cannot be read."};
    if (size > kPictureFileLimit)
        return {nullptr, "That picture file is too big (" + Megabytes(size) + "); pick one under " +
                             Megabytes(kPictureFileLimit) + "."};
    auto bytes = ReadLimited(file, kPictureFileLimit);
    if (!bytes) return {nullptr, "That picture file cannot be read."};
    auto sides = bb::ReadPngSize(*bytes);
    if (!sides) return {nullptr, "That file is not a PNG picture."};
    if (sides->first > kPictureFileSideLimit || sides->second > kPictureFileSideLimit)
        return {nullptr, "That picture is too large (" + std::to_string(sides->first) + " x " +
                             std::to_string(sides->second) + " pixels); the largest is " +
                             std::to_string(kPictureFileSideLimit) + " x " +
                             std::to_string(kPictureFileSideLimit) + "."};
    auto image = bb::DecodePngFitting(*bytes, kPictureSide);
    if (!image) return {nullptr, "That picture is damaged and cannot be read."};
    return {bb::Texture::FromImage(std::move(*image), bb::FilterMode::Point), {}};
}

// ---- Picking ----

void PhotoManager::SetGalleryOpener(GalleryOpener opener) {
    Opener() = std::move(opener);
}

// Replacing an open pick drops its callback uncalled and does not raise onPickClosed. The state is
// set before the opener runs, so an opener that answers at once finds the pick open.
void PhotoManager::PickImage(const std::string& key, PickedFn onPicked) {
    picking_ = true;
    pickKey_ = key;
    onPicked_ = std::move(onPicked);
    if (Opener()) Opener()();
}

std::optional<std::string> PhotoManager::AnswerPick(const std::filesystem::path& file) {
    if (!picking_) return std::string("No picture is being picked.");
    PictureFile picked = LoadPictureFile(file);
    if (!picked.texture) {
        bb::LogWarning("picture " + file.string() + " not taken: " + picked.problem);
        if (onPickProblem) onPickProblem(picked.problem);
        return picked.problem;
    }
    // With no live resources the picture is not cached, but the callback still receives it.
    if (GameResources* resources = GameResources::Current())
        resources->pictures().AddOrChangeTexture2DModCache(pickKey_, picked.texture);
    // Moved out first because EndPick clears onPicked_. The pick is closed before the callback
    // runs, so a callback that starts another pick keeps its new state.
    PickedFn done = std::move(onPicked_);
    EndPick();
    if (done) done(picked.texture);
    return std::nullopt;
}

void PhotoManager::CancelPick() {
    if (picking_) EndPick();
}

void PhotoManager::EndPick() {
    picking_ = false;
    pickKey_.clear();
    onPicked_ = {};
    if (onPickClosed) onPickClosed();
}

void PhotoManager::AnswerDrops() {
    bb::Input* input = bb::Input::Current();
    if (!input || input->droppedFiles().empty()) return;
    // Handles a frame's drops once, however often this is called: exchange stores the current
    // frame number and returns the previous one, so a second call in frame 120 gets 120 back and
    // leaves.
    if (std::exchange(dropsAnsweredFrame_, bb::Time::frameCount()) == bb::Time::frameCount()) return;
    if (!picking_ && onDropWithoutPick) onDropWithoutPick();
    if (!picking_) return;
    // AnswerPick returns nothing on success, so the loop stops at the first file taken and an
    // unusable one gives way to the next. picking_ is tested each time because onPickProblem may
    // have cancelled the pick.
    for (const std::string& file : input->droppedFiles())
        if (picking_ && !AnswerPick(std::filesystem::path(file))) break;
}

std::shared_ptr<bb::Sprite> ToSprite(const std::shared_ptr<bb::Texture>& texture) {
    if (!texture) return nullptr;
    return bb::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f);
}

std::filesystem::path UserPicturesFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const char* homeText = std::getenv("HOME");
    const fs::path home = homeText && *homeText ? fs::path(homeText) : fs::path();
    // The desktop's folder list: a line XDG_PICTURES_DIR="$HOME/Pictures".
    if (!home.empty()) {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const fs::path dirs = (config && *config ? fs::path(config) : home / ".config") / "user-dirs.dirs";
        std::ifstream in(dirs);
        std::string line;
        while (std::getline(in, line)) {
            const std::string key = "XDG_PICTURES_DIR=\"";
            // The length test keeps a line holding nothing but the key from passing the key's own
            // quote off as the closing one.
            if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
            std::string value = line.substr(key.size(), line.size() - key.size() - 1);
            // With a home of /home/u, $HOME/Pictures becomes /home/u/Pictures; 5 is the length of
            // $HOME.
            if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
            const fs::path folder(value);
            // A relative or missing folder is passed over, and a later matching line can still
            // supply one.
            if (folder.is_absolute() && fs::is_directory(folder, ec)) return folder;
        }
        if (fs::is_directory(home / "Pictures", ec)) return home / "Pictures";
        if (fs::is_directory(home, ec)) return home;
    }
    // On failure this overload gives an empty path instead of throwing.
    return fs::current_path(ec);
}

}  // namespace game
