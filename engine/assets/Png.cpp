/*
 * Converts RGBA pictures to PNG bytes and back through libspng, and wraps both directions for
 * files on disk. Encoding signals failure by an empty vector, which SavePngFile relies on.
 * Decoding sets size and chunk limits on the context, reads the header, and only then allocates
 * pixels. A picture over the caller's side limit takes another route that walks its rows and picks
 * single pixels. No state is kept between calls.
 */
#include "engine/assets/Png.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace bb {

namespace {

// Refuse pictures whose header asks for absurd memory before anything is allocated.
constexpr uint32_t kMaxSide = 16384;
// The side limit alone would let through 16384 x 16384 x 4 bytes, which is 1 GiB, so the whole
// picture has its own cap: 16384 x 4096 comes to exactly 256 MiB and still passes.
constexpr std::size_t kMaxDecodedBytes = std::size_t{256} << 20;
constexpr std::size_t kMaxChunkBytes = std::size_t{64} << 20;

constexpr uint8_t kColourTypeRgba = 6;

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

std::optional<Image> DecodeFailure(const std::string& why) {
    LogWarning("cannot decode PNG: " + why);
    return std::nullopt;
}

std::vector<uint8_t> EncodeFailure(const std::string& why) {
    LogError("cannot encode PNG: " + why);
    return {};
}

}  // namespace

// The option and the header go in before the pixels: libspng builds the stream in memory and takes
// the layout of the pixel data from the header. PNG has no zero-sized pictures, hence the check
// for an empty one.
std::vector<uint8_t> EncodePng(const Image& image) {
    if (!image.IsConsistent()) return EncodeFailure("pixel data does not match the size");
    if (image.width == 0 || image.height == 0) return EncodeFailure("empty picture");

    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return EncodeFailure("out of memory");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(image.width);
    header.height = static_cast<uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = kColourTypeRgba;
    if (int rc = spng_set_ihdr(ctx.get(), &header)) return EncodeFailure(spng_strerror(rc));
    if (int rc = spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                                   SPNG_ENCODE_FINALIZE)) {
        return EncodeFailure(spng_strerror(rc));
    }
    std::size_t size = 0;
    int rc = 0;
    // libspng hands ownership of this buffer to the caller, so it goes back through free, not
    // delete, once its bytes are copied.
    std::unique_ptr<uint8_t, decltype(&std::free)> buffer(
        static_cast<uint8_t*>(spng_get_png_buffer(ctx.get(), &size, &rc)), &std::free);
    if (!buffer) return EncodeFailure(spng_strerror(rc));
    return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

std::optional<Image> DecodePng(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return DecodeFailure("no data");
    Context ctx(spng_ctx_new(0));
    if (!ctx) return DecodeFailure("out of memory");
    // Must precede reading the header, which is where oversized sides are refused; the casts to
    // int further down rely on sides of at most 16384.
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkBytes);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) {
        return DecodeFailure(spng_strerror(rc));
    }

    spng_ihdr header{};
    if (int rc = spng_get_ihdr(ctx.get(), &header)) return DecodeFailure(spng_strerror(rc));
    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) {
        return DecodeFailure(spng_strerror(rc));
    }
    if (size > kMaxDecodedBytes) {
        return DecodeFailure("picture of " + std::to_string(header.width) + "x" +
                             std::to_string(header.height) + " is too large");
    }
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    if (image.pixels.size() != size) return DecodeFailure("unexpected decoded size");
    if (int rc = spng_decode_image(ctx.get(), image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return DecodeFailure(spng_strerror(rc));
    }
    return image;
}

namespace {
// A decoder over the bytes with the limits every picture gets, its header read.
Context OpenDecoder(std::span<const uint8_t> bytes, spng_ihdr& header, std::string& why) {
    // On failure returns null and puts the reason in why without logging, so that ReadPngSize can
    // stay silent while DecodePngFitting reports it. The context reads from bytes as it decodes,
    // so they must outlive it.
    Context ctx(spng_ctx_new(0));
    if (!ctx) {
        why = "out of memory";
        return nullptr;
    }
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkBytes);
    int rc = bytes.empty() ? SPNG_EINVAL : spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    if (rc == 0) rc = spng_get_ihdr(ctx.get(), &header);
    if (rc != 0) {
        why = bytes.empty() ? "no data" : spng_strerror(rc);
        return nullptr;
    }
    return ctx;
}
}  // namespace

std::optional<std::pair<int, int>> ReadPngSize(std::span<const uint8_t> bytes) {
    spng_ihdr header{};
    std::string why;
    if (!OpenDecoder(bytes, header, why)) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(header.width), static_cast<int>(header.height));
}

std::optional<Image> DecodePngFitting(std::span<const uint8_t> bytes, int maxSide) {
    spng_ihdr header{};
    std::string why;
    Context ctx = OpenDecoder(bytes, header, why);
    if (!ctx) return DecodeFailure(why);
    const int width = static_cast<int>(header.width), height = static_cast<int>(header.height);
    if (std::max(width, height) <= maxSide) return DecodePng(bytes);

    // The longer side becomes maxSide and the other follows in proportion: 4000 x 3000 at 1024
    // gives 1024 x 768, while 5000 x 2 at 1000 would give height 0 and is raised to 1.
    const bool wide = width >= height;
    const int outWidth = wide ? maxSide : std::max(1, static_cast<int>(int64_t{width} * maxSide / height));
    const int outHeight = wide ? std::max(1, static_cast<int>(int64_t{height} * maxSide / width)) : maxSide;
    // The source pixel under the centre of output pixel i.
    auto sourceOf = [](int i, int out, int in) { return static_cast<int>((2 * int64_t{i} + 1) * in / (2 * int64_t{out})); };
    // The kept source rows, each held whole until the last interlace pass has filled it.
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::vector<int> keptRow(height, -1);
    // Inverts sourceOf for rows: 10 source rows cut to 4 keep rows 1, 3, 6 and 8, and the rest
    // stay -1. The output is no taller than the source, so two output rows do not claim the same
    // source row.
    for (int y = 0; y < outHeight; ++y) keptRow[std::min(height - 1, sourceOf(y, outHeight, height))] = y;
    std::vector<uint8_t> kept(std::size_t(outHeight) * rowBytes), scratch(rowBytes);

    // With PROGRESSIVE this only prepares the decoder, hence the null output; the pixels come from
    // the row calls below.
    if (int rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return DecodeFailure(spng_strerror(rc));
    int rc = 0;
    do {
        spng_row_info row{};
        if ((rc = spng_get_row_info(ctx.get(), &row)) != 0) break;
        int y = row.row_num < header.height ? keptRow[row.row_num] : -1;
        uint8_t* out = y >= 0 ? kept.data() + std::size_t(y) * rowBytes : scratch.data();
        rc = spng_decode_row(ctx.get(), out, rowBytes);
    } while (rc == 0);
    // SPNG_EOI marks the regular end after the last row; any other code, such as for a truncated
    // stream, discards what was gathered.
    if (rc != SPNG_EOI) return DecodeFailure(spng_strerror(rc));

    Image image(outWidth, outHeight);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            const uint8_t* p = kept.data() + std::size_t(y) * rowBytes + std::size_t(sourceOf(x, outWidth, width)) * 4;
            std::copy(p, p + 4, image.pixels.begin() + (std::size_t(y) * outWidth + x) * 4);
        }
    return image;
}

std::optional<Image> LoadPngFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LogWarning("cannot open PNG file '" + path.string() + "'");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        LogWarning("cannot read PNG file '" + path.string() + "'");
        return std::nullopt;
    }
    std::optional<Image> image = DecodePng(bytes);
    if (!image) LogWarning("PNG file '" + path.string() + "' is not a readable picture");
    return image;
}

bool SavePngFile(const std::filesystem::path& path, const Image& image) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::filesystem::path temporary = path;
    // The name is extended, not replaced (a.png becomes a.png.tmp), which keeps the file in the
    // target's folder, so the rename normally stays within one file system.
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered and may itself fail, so the state is checked only
        // afterwards.
        file.close();
        if (!file) {
            LogError("cannot write PNG file '" + temporary.string() + "'");
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        LogError("cannot save PNG file '" + path.string() + "': " + error.message());
        // Reuses error, so the message has to be logged before this call overwrites it.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace bb
