#pragma once
// Body-part sizes and joints of each figure kind, in picture pixels at 50 pixels per world unit.
#include <array>
#include <cstddef>
#include <string_view>

#include "tools/spritegen/Canvas.h"

namespace spritegen {

inline constexpr int kPixelsPerUnit = 50;

enum class Part {
    Head,
    BodyUp,
    BodyDown,
    ArmUpR,
    ArmDownR,
    HandR,
    ArmUpL,
    ArmDownL,
    HandL,
    LegUpR,
    LegDownR,
    FootR,
    LegUpL,
    LegDownL,
    FootL,
};
inline constexpr std::size_t kPartCount = 15;
inline constexpr std::array<Part, kPartCount> kAllParts = {
    Part::Head,     Part::BodyUp, Part::BodyDown, Part::ArmUpR,   Part::ArmDownR,
    Part::HandR,    Part::ArmUpL, Part::ArmDownL, Part::HandL,    Part::LegUpR,
    Part::LegDownR, Part::FootR,  Part::LegUpL,   Part::LegDownL, Part::FootL};

std::string_view PartName(Part part);
bool IsFarSide(Part part);  // the left limbs, drawn behind the body

// Proportions a kind is built from (all in pixels; limb lengths are joint to joint).
struct BodyPlan {
    int headW, headH;
    int upW, upH;
    int downW, downH;
    int armW, armUp, armDown, hand;
    int legUpW, legDownW, legUp, legDown;
    int footW, footH;
};

struct PartLayout {
    Part part;
    int w = 0;
    int h = 0;
    Vec joint;  // where the joint to the parent sits, picture pixels (x right, y down)
    Vec tip;    // a limb's far joint (elbow, wrist, knee, ankle); the joint itself elsewhere
    bool hasParent = false;
    Part parent = Part::BodyUp;
    Vec anchor;     // the joint position in the parent's picture pixels
    int order = 0;  // drawing order: far limbs first, near limbs last
};

struct BodyLayout {
    std::array<PartLayout, kPartCount> parts;
    const PartLayout& operator[](Part p) const { return parts[static_cast<std::size_t>(p)]; }
    PartLayout& operator[](Part p) { return parts[static_cast<std::size_t>(p)]; }
};

BodyLayout MakeLayout(const BodyPlan& plan);

// Pivot as fractions of the picture, x from the left and y from the bottom (y up, as in the world).
Vec PivotOf(const PartLayout& part);
// The joint relative to the parent's pivot, world units, y up.
Vec AnchorInParent(const BodyLayout& layout, const PartLayout& part);

}  // namespace spritegen
