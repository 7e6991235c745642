// Cost of storing a player picture as text: PNG plus the item text both ways, against PNG alone.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/assets/Png.h"
#include "game/resources/PictureText.h"

namespace {

// A 64x64 picture with gradients, hard edges and some noise, like a painted body part.
bb::Image MakePicture() {
    bb::Image image(64, 64);
    uint32_t noise = 12345;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, and the start value is fixed, so every run
            // draws the same noise and encodes the same picture.
            noise = noise * 1664525u + 1013904223u;
            // A disc of radius 26 around (32, 32): at y = 32, x = 57 gives 625 < 676 and is
            // inside, while x = 58 gives exactly 676 and is outside.
            bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 26 * 26;
            // The top four noise bits add 0 to 15, so blue inside the disc stays within 200 to
            // 215; outside it is a flat 40 with zero alpha.
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 4 + (noise >> 29)), static_cast<uint8_t>(y * 4),
                            static_cast<uint8_t>(inside ? 200 + (noise >> 28) : 40),
                            static_cast<uint8_t>(inside ? 255 : 0)});
        }
    }
    return image;
}

const bb::Image& Picture() {
    // Built on the first call and then shared by reference, so the benchmarks all work on
    // identical pixels.
    static const bb::Image picture = MakePicture();
    return picture;
}

void BM_PngOnly(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<uint8_t> png = bb::EncodePng(Picture());
        std::optional<bb::Image> back = bb::DecodePng(png);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_PngOnly);

void BM_PngWithPictureText(benchmark::State& state) {
    std::size_t pngSize = 0;
    std::size_t textSize = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = bb::EncodePng(Picture());
        std::vector<std::string> chunks = game::EncodePictureText(png);
        std::optional<std::vector<uint8_t>> bytes =
            game::DecodePictureText(chunks, static_cast<int>(chunks.size()));
        // A failed text decode becomes an empty picture here, so the check below catches a failure
        // in either decoder.
        std::optional<bb::Image> back = bytes ? bb::DecodePng(*bytes) : std::nullopt;
        if (!back || *back != Picture()) state.SkipWithError("round trip changed the picture");
        pngSize = png.size();
        // Starts again each pass, so the counter reports the characters of one picture rather than
        // a sum over iterations.
        textSize = 0;
        for (const std::string& chunk : chunks) textSize += chunk.size();
    }
    state.counters["png_bytes"] = static_cast<double>(pngSize);
    state.counters["text_chars"] = static_cast<double>(textSize);
}
BENCHMARK(BM_PngWithPictureText);

void BM_EncodePictureTextOnly(benchmark::State& state) {
    // Encoded before the loop, so only the conversion to text is timed.
    const std::vector<uint8_t> png = bb::EncodePng(Picture());
    for (auto _ : state) benchmark::DoNotOptimize(game::EncodePictureText(png));
}
BENCHMARK(BM_EncodePictureTextOnly);

void BM_DecodePictureTextOnly(benchmark::State& state) {
    // Both encodings happen before the loop, leaving only the text decoding in the measured time.
    const std::vector<std::string> chunks = game::EncodePictureText(bb::EncodePng(Picture()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::DecodePictureText(chunks, static_cast<int>(chunks.size())));
    }
}
BENCHMARK(BM_DecodePictureTextOnly);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        // The names must match the functions registered above. BM_PngOnly both encodes and
        // decodes, so the two ratios below are relative to a full PNG round trip.
        r.PrintRatio("(png + picture text) / png", "BM_PngWithPictureText", "BM_PngOnly");
        r.PrintRatio("picture text encode / png", "BM_EncodePictureTextOnly", "BM_PngOnly");
        r.PrintRatio("picture text decode / png", "BM_DecodePictureTextOnly", "BM_PngOnly");
    });
}
