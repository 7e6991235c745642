/*
 * Checks the text form in which picture bytes are stored: one item element per byte inside a root
 * element, separated by single spaces and cut into chunks of limited size. Encoding is compared
 * with the folded output of pugixml, the cut positions with fixed numbers and a formula, and
 * decoding with the bytes that went in. The later tests feed the decoder unusual but valid text,
 * then broken text that must give no result and one log line per failure. The chunks carry no
 * markers of their own, so they have to be joined in order before the text can be read.
 */
#include "game/resources/PictureText.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Png.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using Bytes = std::vector<uint8_t>;
// The largest number of characters in one chunk. The literal numbers in the tests below are worked
// out for 200000 and have to change along with it.
constexpr std::size_t kLimit = kPictureTextChunkSize;

// Keeps expected decode warnings out of the test output.
class QuietLog {
public:
    // The former sink is kept so that the destructor can put it back. The lambda holds this, so
    // the object must not move; count is declared first and is therefore 0 before the sink is in
    // place.
    QuietLog() : previous_(bb::SetLogSink([this](bb::LogLevel, std::string_view) { ++count; })) {}
    ~QuietLog() { bb::SetLogSink(std::move(previous_)); }
    int count = 0;

private:
    bb::LogSink previous_;
};

// The reference form: the XML writer's indented output with every whitespace run folded to one space.
// The writer ends the document with a line break, which the stored text does not carry.
std::string WrittenThenFolded(const Bytes& bytes, const char* indent) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    // The cast makes the byte a decimal number in the text, so 137 is written as three digits and
    // not as a character.
    for (uint8_t byte : bytes) root.append_child("item").text().set(static_cast<unsigned>(byte));
    std::ostringstream written;
    document.save(written, indent, pugi::format_indent | pugi::format_no_declaration);
    std::string folded;
    for (char c : written.str()) {
        // These are the four characters XML counts as white space; a run of them adds one space,
        // because later ones find a space already at the end.
        bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!space) {
            folded += c;
        } else if (folded.empty() || folded.back() != ' ') {
            folded += ' ';
        }
    }
    while (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return folded;
}

std::string Joined(const std::vector<std::string>& chunks) {
    std::string text;
    for (const std::string& chunk : chunks) text += chunk;
    return text;
}

// A byte sequence whose text is exactly the given length: 17 characters per 255, 15 per 5.
Bytes BytesForTextLength(std::size_t length) {
    // An item with its leading space takes 15 characters plus one for each digit after the first,
    // hence 17 for 255 and 15 for 5.
    const std::size_t body = length - 14;  // "<root>" and " </root>"
    // Finds how many long items leave a rest divisible by 15. For 200000 the body is 199986, and 3
    // long items leave 199935, which is 13329 short ones. Fewer than 15 long items are ever
    // needed, so any length from 252 up works; much shorter ones could make the unsigned
    // subtraction wrap.
    std::size_t wide = 0;
    while ((body - 17 * wide) % 15 != 0) ++wide;
    Bytes bytes(wide, 255);
    bytes.insert(bytes.end(), (body - 17 * wide) / 15, 5);
    return bytes;
}

TEST(PictureTextTest, ExactTextOfATinySequence) {
    EXPECT_EQ(EncodePictureText(Bytes{137, 80, 0, 255}),
              std::vector<std::string>{
                  "<root> <item>137</item> <item>80</item> <item>0</item> <item>255</item> </root>"});
}

TEST(PictureTextTest, EqualsTheXmlWriterOutputFolded) {
    Bytes everyValue(256);
    // Covers all byte values and so items with one, two and three digits.
    for (int i = 0; i < 256; ++i) everyValue[i] = static_cast<uint8_t>(255 - i);
    const Bytes png = bb::EncodePng(bb::Image(2, 2));
    for (const Bytes& bytes : {everyValue, png, Bytes{7}, Bytes{}}) {
        // The stored form must not depend on how the reference was indented, since folding turns
        // tabs and double spaces into the same single space.
        for (const char* indent : {"\t", "  "}) {
            EXPECT_EQ(EncodePictureText(bytes), std::vector<std::string>{WrittenThenFolded(bytes, indent)});
        }
    }
}

TEST(PictureTextTest, ChunkCutsFollowTheGrowingTextAndNeverOverflow) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> cuts;
    };
    const Case cases[] = {
        {0, {}},
        {199999, {}},
        {200000, {}},  // a break at the very end would only add an empty chunk
        {200001, {200000}},
        {399999, {200000}},
        {400000, {200000, 399999}},
        {599999, {200000, 399999}},                  // last chunk exactly 200000: fits
        {799999, {200000, 399999, 599998, 799997}},  // the counted breaks leave 200001 at the end
        {800000, {200000, 399999, 599998, 799997}},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureTextCuts(c.length), c.cuts) << c.length;

    // Tries lengths around each multiple of the limit, where the number of chunks changes and an
    // off-by-one would show.
    for (std::size_t k = 1; k <= 60; ++k) {
        for (std::size_t length : {k * kLimit - 1, k * kLimit, k * kLimit + 1, (k + 1) * kLimit - 2}) {
            std::vector<std::size_t> cuts = PictureTextCuts(length);
            // The number of breaks that follow from the length alone. For 799999 that is 3, which
            // ends at 599998 and leaves 200001 characters, so one further cut is needed; this is
            // why the position formula is checked just for the counted ones.
            std::size_t counted = length < 2 * kLimit ? 1 : length / kLimit;
            std::size_t begin = 0;
            for (std::size_t i = 0; i < cuts.size(); ++i) {
                if (i < counted) {
                    // The first chunk is full and each later counted one is a character shorter,
                    // giving 200000, 399999 and 599998.
                    EXPECT_EQ(cuts[i], kLimit * (i + 1) - i) << length;
                }
                EXPECT_GT(cuts[i], begin) << length;
                EXPECT_LE(cuts[i] - begin, kLimit) << length;
                begin = cuts[i];
            }
            // The last chunk must hold something: a text of exactly 200000 gets no cut, as one at
            // its end would leave an empty chunk.
            EXPECT_GT(length - begin, 0u) << length;
            EXPECT_LE(length - begin, kLimit) << length;
        }
    }
}

TEST(PictureTextTest, ShortTextIsOneChunkAndLongTextSeveral) {
    struct Case {
        std::size_t textLength;
        std::vector<std::size_t> chunkSizes;
    };
    // The sizes follow from the cuts: 510014 is cut at 200000 and 399999, which leaves 110015.
    const Case cases[] = {
        {187014, {187014}},
        {200000, {200000}},
        {510014, {200000, 199999, 110015}},
        {799999, {200000, 199999, 199999, 199999, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textLength);
        const Bytes bytes = BytesForTextLength(c.textLength);
        const std::vector<std::string> chunks = EncodePictureText(bytes);
        std::vector<std::size_t> sizes;
        for (const std::string& chunk : chunks) sizes.push_back(chunk.size());
        EXPECT_EQ(sizes, c.chunkSizes);
        EXPECT_EQ(Joined(chunks), WrittenThenFolded(bytes, "\t"));
        EXPECT_EQ(DecodePictureText(chunks, static_cast<int>(chunks.size())), bytes);
    }
}

TEST(PictureTextTest, RoundTripGivesTheIdenticalBytes) {
    bb::Image image(64, 64);
    // A fixed seed gives the same noise on each run. Noise hardly compresses, so the PNG stays
    // large; at 15 or more characters per byte, about 13333 bytes are enough to pass one chunk.
    std::mt19937 random(7);
    for (uint8_t& channel : image.pixels) channel = static_cast<uint8_t>(random());
    const Bytes png = bb::EncodePng(image);
    ASSERT_FALSE(png.empty());
    const std::vector<std::string> chunks = EncodePictureText(png);
    ASSERT_GE(chunks.size(), 2u) << "a noisy 64x64 picture takes more than one chunk";

    std::optional<Bytes> decoded = DecodePictureText(chunks, static_cast<int>(chunks.size()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, png);
    EXPECT_EQ(bb::DecodePng(*decoded), image);
    EXPECT_EQ(DecodePictureText(chunks, 1000), png) << "a count past the chunks is clamped";
    // A trailing line break takes the text off the direct reading path and through the XML parser.
    EXPECT_EQ(DecodePictureText({Joined(chunks) + "\n"}, 1), png);
}

TEST(PictureTextTest, ReadsItemsAnywhereInDocumentOrderKeepingLowBits) {
    struct Case {
        std::vector<std::string> chunks;
        Bytes bytes;
    };
    // Items count at any depth, other elements are skipped, and a tag may be split between chunks.
    // Numbers keep their low eight bits, so 256 gives 0, 257 gives 1 and -1 gives 255. The
    // reference &#52; stands for the digit 4, which makes the last case 42.
    const Case cases[] = {
        {{"<a><item>1</item><b><item>2</item></b><item>3</item></a>"}, {1, 2, 3}},
        {{"<root><item>256</item><item>257</item><item>-1</item><item> 7 </item><item>+8</item></root>"},
         {0, 1, 255, 7, 8}},
        {{"<root> <it", "em>5</item> <other>9</other> </root>"}, {5}},
        {{"<root><item>&#52;2</item></root>"}, {42}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodePictureText(c.chunks, static_cast<int>(c.chunks.size())), c.bytes) << c.chunks[0];
    }

    // The same bytes written with line breaks and indentation, or with a declaration, read the same.
    const Bytes bytes{0, 9, 10, 99, 100, 255, 137, 80};
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    for (uint8_t byte : bytes) root.append_child("item").text().set(static_cast<unsigned>(byte));
    // The three forms are indented with a declaration, without any white space, and indented
    // without a declaration.
    for (unsigned flags :
         {pugi::format_indent, pugi::format_raw, pugi::format_indent | pugi::format_no_declaration}) {
        std::ostringstream written;
        document.save(written, "\t", flags);
        EXPECT_EQ(DecodePictureText({written.str()}, 1), bytes) << written.str();
    }
}

TEST(PictureTextTest, GarbageDecodesToNothing) {
    QuietLog log;
    const Bytes png = bb::EncodePng(bb::Image(40, 40));
    std::vector<std::string> chunks = EncodePictureText(png);
    chunks.push_back("");
    std::string nul("<root><item>1</item>\0</root>", 27);
    // The number is how many chunks to read, so good text with a count of 0 or below fails too.
    // One bad item is enough to reject the whole text, and there is no partial result.
    const std::vector<std::pair<std::vector<std::string>, int>> cases{
        {{}, 0},
        {chunks, 0},
        {chunks, -3},
        {{""}, 1},
        {{"not xml at all"}, 1},
        {{"<root><item>12</item>"}, 1},
        {{"<root><item>12</item></root>", "<extra/>"}, 2},
        {{"<root />"}, 1},
        {{"<root><item>abc</item></root>"}, 1},
        {{"<root><item></item></root>"}, 1},
        {{"<root><item>1.5</item></root>"}, 1},
        {{"<root><item>0x10</item></root>"}, 1},
        {{"<root><item>+-1</item></root>"}, 1},
        {{"<root><item>99999999999</item></root>"}, 1},
        {{nul}, 1},
        {{std::string(5000, '<')}, 1},
    };
    for (const auto& [garbage, count] : cases) {
        EXPECT_FALSE(DecodePictureText(garbage, count)) << (garbage.empty() ? "" : garbage[0].substr(0, 40));
    }
    // Must stay ahead of the random rounds below, which may log through the same sink and raise
    // the count.
    EXPECT_EQ(log.count, static_cast<int>(cases.size())) << "every failure says why";

    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 300, '\0');
        // Draws from 23 characters that make up tags, numbers and character references, so the
        // random text gets further into the parser than arbitrary bytes would.
        for (char& c : text) c = "<>/item 0123456789&;#x\n"[random() % 23];
        DecodePictureText({text}, 1);  // must not crash; the result does not matter
    }
}

}  // namespace
}  // namespace game
