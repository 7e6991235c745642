/*
 * Feeds the JSON helpers hostile nesting, malformed text and oversized values. Parsing must fail
 * with an error that names its source, not with a crash or a parser exception of another type.
 * Excerpts must stay short whatever the value's size.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace bb {
namespace {

// Repeats the opening text, adds the core and closes as often: Nested("[", "]", 2) gives [[0]].
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& core = "0") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += core;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonText, RefusesDeepNestingNamingTheSource) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"lists", Nested("[", "]", 100000)},
        {"objects", Nested("{\"a\":", "}", 100000)},
        {"mixed", Nested("[{\"k\":", "}]", 60000)},
        {"unclosed", std::string(200000, '[')},
        {"one level too deep", Nested("[", "]", kMaxJsonDepth + 1)},
        {"deep inside a script", "{\"steps\": [{\"frames\": " + Nested("[", "]", 5000) + "}]}"},
    };
    // Another exception type would escape this catch and fail the test, so the loop also checks
    // what kind of error is raised.
    for (const Case& c : cases) {
        try {
            (void)ParseJsonText<nlohmann::ordered_json>(c.text, "script deep.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const JsonTextError& e) {
            EXPECT_EQ(e.Source(), "script deep.json") << c.what;
            EXPECT_NE(std::string(e.what()).find("script deep.json: "), std::string::npos) << e.what();
            EXPECT_NE(e.Problem().find("nested deeper than"), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(JsonText, AcceptsNestingUpToTheLimitAndIgnoresBracketsInTexts) {
    EXPECT_NO_THROW((void)ParseJsonText(Nested("[", "]", kMaxJsonDepth), "t"));
    // The escaped quote must not end the text, or the two brackets after it would count as
    // nesting. The value holds 1000 brackets, the quote and 2 more brackets: 1003 characters.
    nlohmann::json j = ParseJsonText("{\"a\": \"" + std::string(1000, '[') + "\\\"[[\"}", "t");
    EXPECT_EQ(j["a"].get<std::string>().size(), 1003u);
}

TEST(JsonText, EveryParserFailureIsAJsonTextError) {
    const char* bad[] = {
        R"({"steps": [{"frames": 1e999}]})",  // overflows a double
        "-1e400",
        "{\"a\": ",
        "",
        "\xff\xfe",
        "[1, 2,]",
        "\"\\ud800\"",  // a lone surrogate
    };
    for (const char* text : bad) {
        EXPECT_THROW((void)ParseJsonText(text, "x"), JsonTextError) << text;
        EXPECT_THROW((void)ParseJsonText<nlohmann::ordered_json>(text, "x"), JsonTextError) << text;
        std::string error;
        EXPECT_FALSE(TryParseJsonText(text, "Config/Test", &error)) << text;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // message's prefix.
        EXPECT_EQ(error.rfind("Config/Test: invalid JSON", 0), 0u) << error;
    }
}

TEST(JsonText, ExcerptIsShortAndFlat) {
    nlohmann::ordered_json deep = nlohmann::ordered_json::array();
    nlohmann::ordered_json* at = &deep;
    // Indexing turns a null element into a list, so each round goes one level deeper and 200 lists
    // enclose the final value.
    for (int i = 0; i < 200; ++i) at = &(*at)[0];
    *at = 1;
    // The outermost container is written out and containers inside it shrink to a marker, so depth
    // adds no length.
    EXPECT_EQ(JsonExcerpt(deep), "[[...]]");
    EXPECT_EQ(JsonExcerpt(nlohmann::json{{"a", 1}, {"b", {1, 2}}}), R"({"a": 1, "b": [...]})");
    EXPECT_EQ(JsonExcerpt(nlohmann::json::array()), "[]");
    EXPECT_EQ(JsonExcerpt(nlohmann::json(3.5)), "3.5");
    std::string longText(100000, 'x');
    EXPECT_LE(JsonExcerpt(nlohmann::json(longText)).size(), 64u);
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 10000; ++i) many.push_back(i);
    std::string shown = JsonExcerpt(many);
    EXPECT_LE(shown.size(), 64u);
    EXPECT_EQ(shown.rfind("[0, 1, 2", 0), 0u) << shown;
    // The last six characters show that a long list is cut between elements and still closed with
    // its bracket.
    EXPECT_EQ(shown.substr(shown.size() - 6), ", ...]") << shown;
}

}  // namespace
}  // namespace bb
