// Picture texts: the first byte says how many chunks to read, the rest is cut into chunks at '|'.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/resources/PictureText.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    if (size == 0) return 0;
    const int numberOfElements = static_cast<int8_t>(data[0]);
    std::vector<std::string> chunks(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == '|')
            chunks.emplace_back();
        else
            chunks.back() += static_cast<char>(data[i]);
    }
    if (auto bytes = game::DecodePictureText(chunks, numberOfElements)) {
        // Whatever decodes encodes back to the same bytes.
        std::vector<std::string> again = game::EncodePictureText(*bytes);
        auto round = game::DecodePictureText(again, static_cast<int>(again.size()));
        if (!round || *round != *bytes) __builtin_trap();
    }
    return 0;
}
