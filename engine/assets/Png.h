#pragma once
// PNG files to and from RGBA pictures.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"

namespace bb {

// The bytes of a PNG file (8-bit RGBA). An empty or inconsistent picture gives no bytes and a log line.
std::vector<uint8_t> EncodePng(const Image& image);

// Any PNG colour type and bit depth, converted to 8-bit RGBA (palette transparency applied).
// Bytes that are not a readable PNG give nothing and a log line.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes);

// Width and height from a PNG's header, read without decoding any pixel; nothing when the bytes do
// not start a readable PNG.
std::optional<std::pair<int, int>> ReadPngSize(std::span<const uint8_t> bytes);

// A PNG reduced to at most maxSide pixels on its longer side: a larger picture becomes maxSide by the
// proportional size of the other side (truncated, at least 1), picked nearest-neighbour. The picture
// is decoded row by row and only the rows it keeps are held, so a huge picture costs little memory.
std::optional<Image> DecodePngFitting(std::span<const uint8_t> bytes, int maxSide);

std::optional<Image> LoadPngFile(const std::filesystem::path& path);

// Writes through a temporary file renamed into place, so a failed save leaves any old file whole.
bool SavePngFile(const std::filesystem::path& path, const Image& image);

}  // namespace bb
