#pragma once
// Small value types of the interface toolkit: alignments, axes, widget modes and the four-sided
// offsets used for padding and slice borders. Each enum reads from templates by constant name.
#include <string_view>

#include "engine/core/Reflection.h"

namespace bb {

// Where content sits inside a rectangle (nine positions).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// 0 left, 0.5 centre, 1 right; and 0 bottom, 0.5 middle, 1 top.
float AnchorX(TextAnchor anchor);
float AnchorY(TextAnchor anchor);

enum class Axis { Horizontal = 0, Vertical = 1 };

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a horizontal/vertical fill starts (Left/Bottom) and where the radial one starts.
enum class FillOrigin { Left, Right, Bottom, Top };

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink, ConstantPixelSize };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FitMode { Unconstrained, MinSize, PreferredSize };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

bool ParseEnumName(std::string_view text, TextAnchor& value);
bool ParseEnumName(std::string_view text, Axis& value);
bool ParseEnumName(std::string_view text, ImageType& value);
bool ParseEnumName(std::string_view text, FillMethod& value);
bool ParseEnumName(std::string_view text, FillOrigin& value);
bool ParseEnumName(std::string_view text, ScreenMatchMode& value);
bool ParseEnumName(std::string_view text, HorizontalWrapMode& value);
bool ParseEnumName(std::string_view text, VerticalWrapMode& value);
bool ParseEnumName(std::string_view text, FitMode& value);
bool ParseEnumName(std::string_view text, GridConstraint& value);
bool ParseEnumName(std::string_view text, GridCorner& value);
bool ParseEnumName(std::string_view text, SliderDirection& value);
bool ParseEnumName(std::string_view text, MovementType& value);
bool ParseEnumName(std::string_view text, ContentType& value);

// Four sides in canvas units: padding of layout groups, slice borders of images.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// Written as [left, right, top, bottom], one number for all four sides, or {"left": .., "top": ..}.
template <>
struct FieldCodec<RectOffset> {
    static void Read(RectOffset& v, const Json& j, LoadContext& ctx);
    static Json Write(const RectOffset& v) { return Json::array({v.left, v.right, v.top, v.bottom}); }
};

}  // namespace bb
