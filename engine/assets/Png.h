#pragma once
// PNG files to and from RGBA pictures.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/Image.h"

namespace bb {

// The bytes of a PNG file (8-bit RGBA). An empty or inconsistent picture gives no bytes and a log line.
std::vector<uint8_t> EncodePng(const Image& image);

// Any PNG colour type and bit depth, converted to 8-bit RGBA (palette transparency applied).
// Bytes that are not a readable PNG give nothing and a log line.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes);

std::optional<Image> LoadPngFile(const std::filesystem::path& path);

// Writes through a temporary file renamed into place, so a failed save leaves any old file whole.
bool SavePngFile(const std::filesystem::path& path, const Image& image);

}  // namespace bb
