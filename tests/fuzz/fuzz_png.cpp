// PNG files from the gallery, mods and the record: any bytes decode to a consistent picture or to nothing.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets/Png.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    if (auto image = bb::DecodePng(std::span<const uint8_t>(data, size))) {
        if (image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4) __builtin_trap();
        (void)bb::EncodePng(*image);
    }
    return 0;
}
