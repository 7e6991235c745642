/*
 * Keeps a picture's pixels on the CPU and converts between the caller's bottom-up coordinates and
 * the image's top-down rows. Offset is the one place that flips y, and single texels, blocks and
 * whole-picture copies all go through it. Edits change only the stored pixels; Apply raises the
 * version that marks them as ready for upload. The codec at the end reads and writes a texture
 * field by name through the sprite library.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/EnumText.h"
#include "engine/render/SpriteLibrary.h"

namespace bb {

namespace {
// The counter is atomic, so textures made on different threads still get different numbers. The
// first id is 1.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

uint8_t ToByte(float v) {
    // Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 =
    // 128, and 1.0 gives 255.5, which is cut to 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
Texture::Rgba ToRgba(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
Color ToColor(Texture::Rgba p) {
    return Color::FromBytes(p.r, p.g, p.b, p.a);
}
}  // namespace

bool ParseEnumName(std::string_view text, FilterMode& value) {
    static const std::pair<const char*, FilterMode> kNames[] = {{"Point", FilterMode::Point},
                                                                {"Bilinear", FilterMode::Bilinear}};
    return enumtext::Parse(text, value, kNames);
}

bool ParseEnumName(std::string_view text, TextureWrapMode& value) {
    static const std::pair<const char*, TextureWrapMode> kNames[] = {{"Clamp", TextureWrapMode::Clamp},
                                                                     {"Repeat", TextureWrapMode::Repeat}};
    return enumtext::Parse(text, value, kNames);
}

Texture::Texture(int width, int height, FilterMode filter)
    : filterMode(filter), image_(width, height), id_(NextTextureId()) {}

Texture::Texture(Image image, FilterMode filter) : filterMode(filter), id_(NextTextureId()) {
    // Offset trusts width and height when it indexes the pixels, so a mismatched picture must not
    // get in. On a mismatch image_ keeps its default value.
    if (image.IsConsistent()) {
        image_ = std::move(image);
    } else {
        LogError("texture made from a picture whose pixel count does not match its size; it stays empty");
    }
}

std::shared_ptr<Texture> Texture::Create(int width, int height, FilterMode filter) {
    return std::make_shared<Texture>(width, height, filter);
}

std::shared_ptr<Texture> Texture::FromImage(Image image, FilterMode filter) {
    return std::make_shared<Texture>(std::move(image), filter);
}

std::shared_ptr<Texture> Texture::Clone() const {
    // Passing image_ by value copies the pixels. The constructor gives the copy its own id and a
    // fresh version and upload count, so only the name and wrap mode are left to carry over.
    auto copy = std::make_shared<Texture>(image_, filterMode);
    copy->name = name;
    copy->wrapMode = wrapMode;
    return copy;
}

size_t Texture::Offset(int x, int y) const {
    // In a texture 10 wide and 4 high, texel (2, 0) is in stored row 3, so its offset is (3 * 10 +
    // 2) * 4 = 128. The coordinates must be inside the picture, as a negative one would wrap to a
    // huge unsigned value.
    size_t row = static_cast<size_t>(image_.height - 1 - y);
    return (row * static_cast<size_t>(image_.width) + static_cast<size_t>(x)) * 4;
}

Texture::Rgba Texture::GetPixel32(int x, int y) const {
    if (!image_.Contains(x, y)) return {};
    const uint8_t* p = &image_.pixels[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel32(int x, int y, Rgba c) {
    if (!image_.Contains(x, y)) return;
    uint8_t* p = &image_.pixels[Offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color Texture::GetPixel(int x, int y) const {
    return ToColor(GetPixel32(x, y));
}
void Texture::SetPixel(int x, int y, Color colour) {
    SetPixel32(x, y, ToRgba(colour));
}

std::vector<Texture::Rgba> Texture::GetPixels32() const {
    std::vector<Rgba> out(static_cast<size_t>(width()) * height());
    // Rows are copied one by one because their order is reversed between the image and the result;
    // inside a row the bytes already match.
    for (int y = 0; y < height(); ++y)
        std::memcpy(&out[static_cast<size_t>(y) * width()], &image_.pixels[Offset(0, y)],
                    static_cast<size_t>(width()) * 4);
    return out;
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Rgba> bytes = GetPixels32();
    std::vector<Color> out(bytes.size());
    std::transform(bytes.begin(), bytes.end(), out.begin(), ToColor);
    return out;
}

bool Texture::SetPixels32(std::span<const Rgba> pixels) {
    if (pixels.size() != static_cast<size_t>(width()) * height()) return false;
    for (int y = 0; y < height(); ++y)
        std::memcpy(&image_.pixels[Offset(0, y)], &pixels[static_cast<size_t>(y) * width()],
                    static_cast<size_t>(width()) * 4);
    return true;
}

bool Texture::SetPixels(std::span<const Color> pixels) {
    // Checked here as well as in SetPixels32, so that a wrong count is refused before anything is
    // allocated or converted.
    if (pixels.size() != static_cast<size_t>(width()) * height()) return false;
    std::vector<Rgba> bytes(pixels.size());
    std::transform(pixels.begin(), pixels.end(), bytes.begin(), ToRgba);
    return SetPixels32(bytes);
}

std::vector<Color> Texture::GetPixels(int x, int y, int w, int h) const {
    // A refused block and a block of zero size both give an empty vector, so the caller cannot
    // tell them apart by the result.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width() || y + h > height()) return {};
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
    return out;
}

bool Texture::SetPixels(int x, int y, int w, int h, std::span<const Color> pixels) {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width() || y + h > height()) return false;
    if (pixels.size() != static_cast<size_t>(w) * h) return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) SetPixel(x + i, y + j, pixels[static_cast<size_t>(j) * w + i]);
    return true;
}

void Texture::Apply() {
    ++version_;
}

void FieldCodec<std::shared_ptr<Texture>>::Read(std::shared_ptr<Texture>& v, const Json& j,
                                                LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected a picture name, got " + JsonExcerpt(j));
        return;
    }
    // An unknown name leaves the field null and reports an error, whereas a value of the wrong
    // type returned above and left the field as it was.
    v = SpriteLibrary::Instance().FindTexture(j.get<std::string>());
    if (!v) ctx.Error("no picture named '" + j.get<std::string>() + "'");
}

Json FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& v) {
    // Only the name is stored, so a texture can be read back only if the library finds it under
    // that name.
    return v ? Json(v->name) : Json(nullptr);
}

}  // namespace bb
