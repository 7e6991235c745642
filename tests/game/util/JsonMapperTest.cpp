/*
 * Checks the mapping between C++ structs and JSON text. The sample types list their members once
 * in a Describe template, which the mapper uses for writing and for reading. The tests cover the
 * written order and kinds, defaults for absent keys, the meaning of null, and full round trips.
 * The failure tests expect JsonMapError to carry the key path of the offending value, or the byte
 * position when the text is not valid JSON.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/util/Enums.h"
#include "game/util/JsonMapper.h"
#include "game/util/OrderedMap.h"

namespace game {
namespace {

// The nested object of the samples. X starts at 1.5 rather than 0, so a test can tell a kept
// default from a zeroed member.
struct Inner {
    std::string CodeName;
    float X = 1.5f;

    // Self can be deduced as const or non-const and V as any visitor, so one list of names serves
    // both directions. A member left out here would be neither written nor read.
    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("CodeName", self.CodeName);
        v.Field("X", self.X);
    }
    bool operator==(const Inner&) const = default;
};

// Holds a member of each kind the mapper is tested with. The non-zero starting values let the
// tests see whether an absent key left its member alone.
struct Sample {
    std::string Name = "default";
    int Count = 7;
    float Ratio = 0.25f;
    bool Flag = true;
    std::vector<Inner> Items;
    OrderedMap<std::string, Inner> ByKey;
    std::optional<Inner> Maybe;
    TabType Tab = TabType::UNIT;
    Json Anything;

    std::string Derived() const { return "d:" + Name; }

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        // An accessor hands over a computed value through a callable, so there is nothing to
        // assign to: it is written, but a key of that name is ignored on reading.
        v.Accessor("Derived", [&] { return self.Derived(); });
        v.Accessor("DerivedTab", [&] { return self.Tab; });
        v.Field("Name", self.Name);
        v.Field("Count", self.Count);
        v.Field("Ratio", self.Ratio);
        v.Field("Flag", self.Flag);
        v.Field("Items", self.Items);
        v.Field("ByKey", self.ByKey);
        v.Field("Maybe", self.Maybe);
        v.Field("Tab", self.Tab);
        v.Field("Anything", self.Anything);
    }
    // The defaulted comparison covers every member and compares floats exactly, so the round-trip
    // test also demands that no float changes in the last digit.
    bool operator==(const Sample&) const = default;
};

// Collects the keys in iteration order, which lets a test compare the order of the output and not
// just its content.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

TEST(JsonMapperTest, WritesAccessorsThenFieldsAsJsonKinds) {
    Sample sample;
    sample.Ratio = 0.1f;
    sample.Tab = TabType::RANGE;
    // b goes in before a on purpose: output sorted by key would fail the order check below.
    sample.ByKey.insert_or_assign("b", Inner{"B", 2});
    sample.ByKey.insert_or_assign("a", Inner{"A", 3});
    const Json json = WriteJson(sample);

    EXPECT_EQ(Keys(json), (std::vector<std::string>{"Derived", "DerivedTab", "Name", "Count", "Ratio", "Flag",
                                                    "Items", "ByKey", "Maybe", "Tab", "Anything"}));
    EXPECT_EQ(json["Derived"], "d:default");
    // Enums are written as their number, RANGE being 3, both from an accessor and from a field.
    EXPECT_EQ(json["DerivedTab"], 3);
    EXPECT_EQ(json["Tab"], 3);
    EXPECT_TRUE(json["Maybe"].is_null());
    EXPECT_TRUE(json["Items"].is_array());
    EXPECT_EQ(Keys(json["ByKey"]), (std::vector<std::string>{"b", "a"}));
    // Floats are written as their shortest decimal, not as the widened double.
    EXPECT_EQ(json["Ratio"].dump(), "0.1");
}

TEST(JsonMapperTest, ReadsByNameKeepingDefaultsAndSkippingUnknownAndAccessorKeys) {
    // Mixes accepted variations: 3.0 counts as an integer because it has no fraction, an integer
    // is fine for a float, and an enum may come as a name in any case. Name and Flag are left out
    // to test the defaults.
    const Sample read = ReadJsonText<Sample>(R"({
        "Derived": "ignored", "DerivedTab": 9, "Unknown": {"deep": [1, 2]},
        "Count": 3.0, "Ratio": 2, "Items": [{"CodeName": "one"}, {"X": 4}],
        "ByKey": {"z": {"X": 1}, "y": null}, "Maybe": {"CodeName": "m"}, "Tab": "melee",
        "Anything": {"free": [true]}
    })");
    EXPECT_EQ(read.Name, "default");  // absent: constructor value
    EXPECT_TRUE(read.Flag);
    EXPECT_EQ(read.Count, 3);
    EXPECT_FLOAT_EQ(read.Ratio, 2.0f);
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[0], (Inner{"one", 1.5f}));
    EXPECT_EQ(read.Items[1], (Inner{"", 4.0f}));
    ASSERT_EQ(read.ByKey.size(), 2u);
    EXPECT_EQ(read.ByKey.begin()->first, "z");
    // A null map value still creates its key, with a default-constructed Inner. This differs from
    // a null for the whole map, which leaves it empty.
    EXPECT_EQ(read.ByKey.at("y"), Inner{});
    EXPECT_EQ(read.Maybe, (Inner{"m", 1.5f}));
    EXPECT_EQ(read.Tab, TabType::MELEE);
    EXPECT_EQ(read.Anything, Json::parse(R"({"free": [true]})"));
}

TEST(JsonMapperTest, NullMeansEmptyForTextsListsMapsAndOptionals) {
    const Sample read =
        ReadJsonText<Sample>(R"({"Name": null, "Items": null, "ByKey": null, "Maybe": null, "Tab": 99})");
    // An explicit null clears the text, whereas an absent key would have kept "default".
    EXPECT_EQ(read.Name, "");
    EXPECT_TRUE(read.Items.empty());
    EXPECT_TRUE(read.ByKey.empty());
    EXPECT_FALSE(read.Maybe.has_value());
    // A JSON number is stored in the enum without being matched to a constant, so 99 survives as
    // it is.
    EXPECT_EQ(static_cast<int>(read.Tab), 99);
}

TEST(JsonMapperTest, RoundTripKeepsEverything) {
    Sample sample;
    // Accented letters and quotes make the writer encode and escape, and the reader undo it.
    sample.Name = "névé \"quoted\"";
    sample.Count = -12;
    sample.Ratio = 1e-3f;
    sample.Flag = false;
    sample.Items = {Inner{"a", 0.3f}, Inner{"b", -7}};
    // k2 precedes k1 so that the equality check, which for this map depends on order, also catches
    // a reordering.
    sample.ByKey.insert_or_assign("k2", Inner{"x", 9});
    sample.ByKey.insert_or_assign("k1", Inner{"y", 8});
    sample.Maybe = Inner{"opt", 2};
    sample.Tab = TabType::CUSTOMIZES;
    sample.Anything = Json::parse(R"([1, "two", {"three": 3}])");
    EXPECT_EQ(ReadJsonText<Sample>(WriteJsonText(sample)), sample);
}

// One failing input with the key path the error must report and a fragment its message must
// contain.
struct ErrorCase {
    std::string text;
    std::string path;
    std::string problem;
};

TEST(JsonMapperTest, WrongKindsNameTheKeyPath) {
    // The path joins keys with dots and puts a zero-based index in brackets, so the second list
    // element gives Items[1].X. An error at the root has an empty path. 3000000000 is a whole
    // number but exceeds 2147483647, the largest 32-bit int, hence the range error and not a kind
    // error.
    const std::vector<ErrorCase> cases = {
        {R"({"Count": "seven"})", "Count", "expected an integer, found a text"},
        {R"({"Count": 1.5})", "Count", "expected an integer, found 1.5"},
        {R"({"Count": 3000000000})", "Count", "out of range"},
        {R"({"Flag": 1})", "Flag", "expected true or false, found 1"},
        {R"({"Ratio": "0.5"})", "Ratio", "expected a number"},
        {R"({"Ratio": null})", "Ratio", "expected a number, found null"},
        {R"({"Name": 5})", "Name", "expected a text, found 5"},
        {R"({"Items": {}})", "Items", "expected a list, found an object"},
        {R"({"Items": [{"X": 1}, {"X": "no"}]})", "Items[1].X", "expected a number"},
        {R"({"ByKey": {"k": {"CodeName": []}}})", "ByKey.k.CodeName", "expected a text, found a list"},
        {R"({"ByKey": [1]})", "ByKey", "expected an object"},
        {R"({"Maybe": 4})", "Maybe", "expected an object, found 4"},
        {R"({"Tab": true})", "Tab", "expected an integer"},
        {R"([1, 2])", "", "expected an object, found a list"},
    };
    for (const auto& c : cases) {
        try {
            ReadJsonText<Sample>(c.text);
            // ADD_FAILURE records the failure and carries on, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonMapError& error) {
            EXPECT_EQ(error.Path(), c.path) << c.text;
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
            // At the root there is no path to quote in the message, so this check applies to the
            // other cases only.
            if (!c.path.empty()) {
                EXPECT_NE(std::string(error.what()).find('"' + c.path + '"'), std::string::npos)
                    << error.what();
            }
        }
    }
}

// TypeMod throws for an unknown name instead of falling back to NONE, which makes this struct
// suitable for testing how the mapper passes such an error on.
struct WithType {
    TypeMod Type = TypeMod::LIVING;
    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("Type", self.Type);
    }
};

TEST(JsonMapperTest, EnumNamesWithoutNoneThatMatchNothingAreMappingErrors) {
    EXPECT_EQ(ReadJsonText<WithType>(R"({"Type": "monster"})").Type, TypeMod::MONSTER);
    try {
        ReadJsonText<WithType>(R"({"Type": "Dragons"})");
        ADD_FAILURE() << "no error";
    } catch (const JsonMapError& error) {
        // The enum parser knows nothing of keys, so the mapper has to add the path while keeping
        // the enum's name in the message.
        EXPECT_EQ(error.Path(), "Type");
        EXPECT_NE(std::string(error.what()).find("TypeMod"), std::string::npos) << error.what();
    }
}

TEST(JsonMapperTest, SyntaxErrorsGiveTheBytePosition) {
    try {
        ParseJsonText("{\"Count\": 1,\n \"Name\": tru}");
        ADD_FAILURE() << "no error";
    } catch (const JsonMapError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("invalid JSON at byte 26"), std::string::npos) << message;
        EXPECT_NE(message.find("line 2"), std::string::npos) << message;
        // The JSON library's own message prefix must not show through.
        EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
    }
    EXPECT_THROW(ParseJsonText(""), JsonMapError);
}

TEST(JsonMapperTest, InvalidUtf8IsReplacedWhenWriting) {
    Sample sample;
    // The byte 0xff never occurs in valid UTF-8. Writing must neither throw nor pass it through,
    // because the result has to parse again.
    sample.Name = std::string("bad\xff");
    const std::string text = WriteJsonText(sample);
    EXPECT_NO_THROW(ParseJsonText(text));
}

}  // namespace
}  // namespace game
