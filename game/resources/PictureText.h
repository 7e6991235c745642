#pragma once
// The stored text form of a picture: the PNG bytes written as XML item elements, cut into chunks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// Longest chunk of picture text.
inline constexpr std::size_t kPictureTextChunkSize = 200000;

// "<root> <item>137</item> <item>80</item> ... </root>" cut into chunks of at most 200000 characters,
// none empty.
std::vector<std::string> EncodePictureText(std::span<const uint8_t> pngBytes);

// The bytes held by the first numberOfElements chunks (clamped to those present). Text that is not XML,
// holds no item or an item that is not a decimal integer gives nothing; each value keeps its low 8 bits.
std::optional<std::vector<uint8_t>> DecodePictureText(const std::vector<std::string>& chunks,
                                                      int numberOfElements);

// Where the text of the given length is cut: the end index of every chunk but the last.
std::vector<std::size_t> PictureTextCuts(std::size_t length);

}  // namespace game
