/*
 * Reads enum constants and four-sided offsets from template values and turns anchors into
 * fractions. The enum overloads share one lookup that casts a name's position in its table to the
 * enum, so the tables must list the names in the order of the declarations in the header. The type
 * of the output argument picks the table.
 */
#include "engine/ui/UiEnums.h"

#include <array>

namespace bb {

namespace {
// The comparison is exact, including case, and the value is left untouched when no name fits. N
// has to equal the number of names given: a spare slot would hold a null pointer, which must not
// be compared with a string_view.
template <class E, size_t N>
bool ParseFrom(const std::array<const char*, N>& names, std::string_view text, E& value) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            value = static_cast<E>(i);
            return true;
        }
    return false;
}
}  // namespace

// The anchors run row by row in threes, so the remainder is the column: MiddleRight is 5, 5 % 3 is
// 2, and the result is 1.
float AnchorX(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3 * 0.5f;
}
// The integer division gives the row from the top before it is scaled: LowerCenter is 7, 7 / 3 is
// 2, and 1 - 2 * 0.5 is 0.
float AnchorY(TextAnchor anchor) {
    return 1.0f - static_cast<int>(anchor) / 3 * 0.5f;
}

bool ParseEnumName(std::string_view text, TextAnchor& value) {
    static constexpr std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
    return ParseFrom(names, text, value);
}
bool ParseEnumName(std::string_view text, Axis& value) {
    return ParseFrom(std::array<const char*, 2>{"Horizontal", "Vertical"}, text, value);
}
bool ParseEnumName(std::string_view text, ImageType& value) {
    return ParseFrom(std::array<const char*, 3>{"Simple", "Sliced", "Filled"}, text, value);
}
bool ParseEnumName(std::string_view text, FillMethod& value) {
    return ParseFrom(std::array<const char*, 3>{"Horizontal", "Vertical", "Radial360"}, text, value);
}
// UiImage's radial fill indexes its table of start angles by this same order, so a change here has
// to reach that table too.
bool ParseEnumName(std::string_view text, FillOrigin& value) {
    return ParseFrom(std::array<const char*, 4>{"Left", "Right", "Bottom", "Top"}, text, value);
}
bool ParseEnumName(std::string_view text, ScreenMatchMode& value) {
    return ParseFrom(
        std::array<const char*, 4>{"MatchWidthOrHeight", "Expand", "Shrink", "ConstantPixelSize"}, text,
        value);
}
bool ParseEnumName(std::string_view text, HorizontalWrapMode& value) {
    return ParseFrom(std::array<const char*, 2>{"Wrap", "Overflow"}, text, value);
}
bool ParseEnumName(std::string_view text, VerticalWrapMode& value) {
    return ParseFrom(std::array<const char*, 2>{"Truncate", "Overflow"}, text, value);
}
bool ParseEnumName(std::string_view text, FitMode& value) {
    return ParseFrom(std::array<const char*, 3>{"Unconstrained", "MinSize", "PreferredSize"}, text, value);
}
bool ParseEnumName(std::string_view text, GridConstraint& value) {
    return ParseFrom(std::array<const char*, 3>{"Flexible", "FixedColumnCount", "FixedRowCount"}, text,
                     value);
}
bool ParseEnumName(std::string_view text, GridCorner& value) {
    return ParseFrom(std::array<const char*, 4>{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}, text,
                     value);
}
bool ParseEnumName(std::string_view text, SliderDirection& value) {
    return ParseFrom(std::array<const char*, 4>{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"},
                     text, value);
}
bool ParseEnumName(std::string_view text, MovementType& value) {
    return ParseFrom(std::array<const char*, 3>{"Unrestricted", "Elastic", "Clamped"}, text, value);
}
bool ParseEnumName(std::string_view text, ContentType& value) {
    return ParseFrom(std::array<const char*, 4>{"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric"},
                     text, value);
}

void FieldCodec<RectOffset>::Read(RectOffset& v, const Json& j, LoadContext& ctx) {
    // An array element that is not a number counts as 0.
    auto number = [](const Json& e) { return e.is_number() ? e.get<float>() : 0.0f; };
    if (j.is_number()) {
        float s = j.get<float>();
        v = {s, s, s, s};
    } else if (j.is_array() && j.size() == 4) {
        v = {number(j[0]), number(j[1]), number(j[2]), number(j[3])};
    } else if (j.is_object()) {
        // Missing keys keep the value already there: {"left": 5} read over 1, 2, 3, 4 gives 5, 2,
        // 3, 4.
        v = {j.value("left", v.left), j.value("right", v.right), j.value("top", v.top),
             j.value("bottom", v.bottom)};
    } else {
        // Also reached by arrays that do not have four elements; the offsets stay as they were.
        ctx.Error("expected [left, right, top, bottom], got " + JsonExcerpt(j));
    }
}

}  // namespace bb
