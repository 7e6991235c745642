#pragma once
// A picture the renderer can draw: 8-bit RGBA pixels kept on the CPU side so game code can read and
// write them, sent to the GPU once per Apply(). Shared by sprites through std::shared_ptr.
//
// Pixel coordinates run x from the left and y from the BOTTOM row (the world's up), the way game
// code addresses texels. The backing Image stores rows top first, as PNG files do.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace bb {

enum class FilterMode { Point, Bilinear };
// Sprites always sample inside their rect; the wrap mode is kept for content that checks it.
enum class TextureWrapMode { Clamp, Repeat };

bool ParseEnumName(std::string_view text, FilterMode& value);
bool ParseEnumName(std::string_view text, TextureWrapMode& value);

class Texture {
public:
    using Rgba = Image::Rgba;

    // A transparent texture (a negative size counts as 0).
    Texture(int width, int height, FilterMode filter = FilterMode::Point);
    // Takes the pixels of the picture (an inconsistent picture gives an empty texture and a log line).
    explicit Texture(Image image, FilterMode filter = FilterMode::Point);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, FilterMode filter = FilterMode::Point);
    static std::shared_ptr<Texture> FromImage(Image image, FilterMode filter = FilterMode::Point);
    // A private copy (pixels, filter, wrap, name) that has never been uploaded.
    std::shared_ptr<Texture> Clone() const;

    int width() const { return image_.width; }
    int height() const { return image_.height; }

    std::string name;
    FilterMode filterMode = FilterMode::Point;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Single texels. Reading outside gives transparent black; writing outside is ignored.
    // Colours convert to bytes by rounding each clamped channel; bytes read back as value / 255.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color colour);
    Rgba GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Rgba colour);

    // The whole picture, bottom row first, each row left to right (width * height entries).
    std::vector<Color> GetPixels() const;
    std::vector<Rgba> GetPixels32() const;
    // False, changing nothing, when the count is not width * height.
    bool SetPixels(std::span<const Color> pixels);
    bool SetPixels32(std::span<const Rgba> pixels);
    // A block of blockWidth x blockHeight texels whose bottom-left texel is (x, y), in the same order.
    // False, changing nothing, when the block leaves the texture or the count does not match.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> pixels);

    // Makes the changes since the last Apply visible: the renderer uploads the pixels once, at its
    // next draw, however many times Apply ran in between.
    void Apply();

    // The stored pixels (top row first), e.g. to save them as PNG.
    const Image& image() const { return image_; }

    // Unique number of this texture for the run; never reused.
    uint64_t id() const { return id_; }
    // Grows with every Apply(); the renderer re-uploads when it differs from what it sent.
    uint64_t version() const { return version_; }
    // How many times a renderer sent the pixels to the GPU.
    int uploadCount() const { return uploadCount_; }
    void NoteUploaded() { ++uploadCount_; }

private:
    size_t Offset(int x, int y) const;  // byte offset of texel (x, y from the bottom)

    Image image_;
    uint64_t id_;
    uint64_t version_ = 1;
    int uploadCount_ = 0;
};

// A texture field is written as the name of a picture of the sprite library ("Figures/Head").
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static void Read(std::shared_ptr<Texture>& v, const Json& j, LoadContext& ctx);
    static Json Write(const std::shared_ptr<Texture>& v);
};

}  // namespace bb
