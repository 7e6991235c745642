#pragma once
// Writes a large PNG row by row (never the whole picture in memory): the colour of a pixel is its
// block of an 8x8 grid over the picture, so a reduced copy shows which rows and columns it kept.
#include <spng.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace bb::testing {

inline uint8_t BlockShade(int i, int size) { return static_cast<uint8_t>(int64_t{i} * 8 / size * 32); }

inline std::vector<uint8_t> LargePng(int width, int height, bool interlaced = false) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), &spng_ctx_free);
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    header.interlace_method = interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    if (spng_set_ihdr(ctx.get(), &header)) return {};
    if (spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE))
        return {};
    std::vector<uint8_t> row(std::size_t(width) * 4);
    int rc = 0;
    do {
        spng_row_info info{};
        if ((rc = spng_get_row_info(ctx.get(), &info)) != 0) break;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &row[std::size_t(x) * 4];
            p[0] = BlockShade(x, width);
            p[1] = BlockShade(static_cast<int>(info.row_num), height);
            p[2] = 7;
            p[3] = 255;
        }
        rc = spng_encode_row(ctx.get(), row.data(), row.size());
    } while (rc == 0);
    if (rc != SPNG_EOI) return {};
    std::size_t size = 0;
    int error = 0;
    std::unique_ptr<uint8_t, decltype(&std::free)> buffer(
        static_cast<uint8_t*>(spng_get_png_buffer(ctx.get(), &size, &error)), &std::free);
    if (!buffer) return {};
    return {buffer.get(), buffer.get() + size};
}

}  // namespace bb::testing
