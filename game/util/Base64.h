#pragma once
// Bytes as text (RFC 4648 base64 with padding) for JSON documents.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// Nothing when the text is not base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace game
