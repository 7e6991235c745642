#include "game/resources/PictureText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"

namespace game {

namespace {

constexpr std::string_view kOpen = "<root>";
constexpr std::string_view kClose = " </root>";
constexpr std::string_view kEmpty = "<root />";

// " <item>N</item>" for every byte value, so encoding is a run of copies.
struct ItemText {
    std::array<char, 20> text{};  // the longest, " <item>255</item>", takes 17
    std::size_t size = 0;
};

const std::array<ItemText, 256>& ItemTexts() {
    static const std::array<ItemText, 256> table = [] {
        std::array<ItemText, 256> items{};
        for (int value = 0; value < 256; ++value) {
            std::string text = " <item>" + std::to_string(value) + "</item>";
            std::memcpy(items[value].text.data(), text.data(), text.size());
            items[value].size = text.size();
        }
        return items;
    }();
    return table;
}

// The whole picture text in one line, the same as the XML writer's indented output with every
// whitespace run folded to one space.
std::string FoldedText(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::string(kEmpty);
    const auto& items = ItemTexts();
    std::size_t length = kOpen.size() + kClose.size();
    for (uint8_t byte : bytes) length += items[byte].size;
    std::string text(length, '\0');
    char* out = text.data();
    out = std::copy(kOpen.begin(), kOpen.end(), out);
    for (uint8_t byte : bytes) out = std::copy_n(items[byte].text.data(), items[byte].size, out);
    std::copy(kClose.begin(), kClose.end(), out);
    return text;
}

std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A decimal int with optional sign and surrounding whitespace, as the stored text has always been read.
std::optional<int> ParseDecimal(std::string_view text) {
    text = TrimSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<uint8_t>> DecodeFailure(const std::string& why) {
    bb::LogWarning("cannot decode picture text: " + why);
    return std::nullopt;
}

// The parser accepts fragments; a picture text is a document with a single root element.
int RootElementCount(const pugi::xml_document& document) {
    int count = 0;
    for (pugi::xml_node node : document.children()) count += node.type() == pugi::node_element ? 1 : 0;
    return count;
}

// Every element named "item" in document order, depth first.
std::optional<std::vector<uint8_t>> ReadItems(const pugi::xml_document& document) {
    std::vector<uint8_t> bytes;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && std::strcmp(node.name(), "item") == 0) {
            std::optional<int> value = ParseDecimal(node.text().get());
            if (!value) return DecodeFailure("item " + std::to_string(bytes.size()) + " is not a number");
            bytes.push_back(static_cast<uint8_t>(static_cast<unsigned>(*value) & 0xFFu));
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
    return bytes;
}

// The exact form EncodePictureText writes, read without building a document: start-up decodes every
// stored picture. Anything else gives nothing here and goes through the XML parser.
std::optional<std::vector<uint8_t>> ReadWrittenForm(std::string_view text) {
    constexpr std::string_view kItemOpen = " <item>";
    constexpr std::string_view kItemClose = "</item>";
    if (!text.starts_with(kOpen) || !text.ends_with(kClose)) return std::nullopt;
    std::string_view body = text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
    std::vector<uint8_t> bytes;
    bytes.reserve(body.size() / (kItemOpen.size() + kItemClose.size() + 1));
    while (!body.empty()) {
        if (!body.starts_with(kItemOpen)) return std::nullopt;
        body.remove_prefix(kItemOpen.size());
        unsigned value = 0;
        std::size_t digits = 0;
        for (; digits < 3 && digits < body.size() && body[digits] >= '0' && body[digits] <= '9'; ++digits) {
            value = value * 10 + static_cast<unsigned>(body[digits] - '0');
        }
        if (digits == 0 || !body.substr(digits).starts_with(kItemClose)) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(value & 0xFFu));
        body.remove_prefix(digits + kItemClose.size());
    }
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadAnyXml(std::string& text) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer_inplace(text.data(), text.size());
    if (!parsed) {
        return DecodeFailure(std::string("not XML (") + parsed.description() + " at offset " +
                             std::to_string(parsed.offset) + ")");
    }
    if (RootElementCount(document) != 1) return DecodeFailure("not one root element");
    std::optional<std::vector<uint8_t>> bytes = ReadItems(document);
    if (bytes && bytes->empty()) return DecodeFailure("no item elements");
    return bytes;
}

}  // namespace

std::vector<std::size_t> PictureTextCuts(std::size_t length) {
    constexpr std::size_t kSize = kPictureTextChunkSize;
    std::vector<std::size_t> cuts;
    std::size_t insertions = length < 2 * kSize ? 1 : length / kSize;
    // The k-th line break goes in at index kSize * k of the text as it grows, so it ends the k-th chunk at
    // kSize * k - (k - 1) of the original text. A break at the very end would only add an empty chunk.
    for (std::size_t k = 1; k <= insertions; ++k) {
        std::size_t cut = kSize * k - (k - 1);
        if (cut >= length) break;
        cuts.push_back(cut);
    }
    // The counted breaks can leave a last chunk over the limit (each chunk after the first is one
    // character short): go on breaking the same way until it fits.
    while (!cuts.empty() && length - cuts.back() > kSize) cuts.push_back(cuts.back() + kSize - 1);
    return cuts;
}

std::vector<std::string> EncodePictureText(std::span<const uint8_t> pngBytes) {
    std::string text = FoldedText(pngBytes);
    std::vector<std::size_t> cuts = PictureTextCuts(text.size());
    if (cuts.empty()) return {std::move(text)};
    std::vector<std::string> chunks;
    chunks.reserve(cuts.size() + 1);
    std::size_t begin = 0;
    for (std::size_t cut : cuts) {
        chunks.emplace_back(text, begin, cut - begin);
        begin = cut;
    }
    chunks.emplace_back(text, begin);
    return chunks;
}

std::optional<std::vector<uint8_t>> DecodePictureText(const std::vector<std::string>& chunks,
                                                      int numberOfElements) {
    std::size_t count = std::min(chunks.size(), static_cast<std::size_t>(std::max(numberOfElements, 0)));
    if (count == 0) return DecodeFailure("no chunks");
    std::size_t length = 0;
    for (std::size_t i = 0; i < count; ++i) length += chunks[i].size();
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < count; ++i) text += chunks[i];

    if (std::optional<std::vector<uint8_t>> bytes = ReadWrittenForm(text)) return bytes;
    return ReadAnyXml(text);
}

}  // namespace game
