/*
 * Turns a BodyPlan's pixel sizes into a skeleton: for each part a picture size, the joint it turns
 * on, the point on its parent where that joint goes, and a drawing order. MakeLayout starts at
 * BodyUp, the only part with no parent, and works outwards, since each lower limb hangs on the tip
 * just computed for the one above. PivotOf and AnchorInParent then convert picture pixels, y down,
 * to picture fractions and world units, y up.
 */
#include "tools/spritegen/Layout.h"

namespace spritegen {

std::string_view PartName(Part part) {
    // Must follow the order of enum Part, whose values index it. The names also serve as picture
    // file names and as keys in parts.json.
    static constexpr std::array<std::string_view, kPartCount> names = {
        "Head",  "BodyUp", "BodyDown", "ArmUpR", "ArmDownR", "HandR",    "ArmUpL", "ArmDownL",
        "HandL", "LegUpR", "LegDownR", "FootR",  "LegUpL",   "LegDownL", "FootL"};
    return names[static_cast<std::size_t>(part)];
}

bool IsFarSide(Part part) {
    switch (part) {
        case Part::ArmUpL:
        case Part::ArmDownL:
        case Part::HandL:
        case Part::LegUpL:
        case Part::LegDownL:
        case Part::FootL:
            return true;
        default:
            return false;
    }
}

namespace {

// A limb picture: a capsule of the given width with a one-pixel empty frame; joints at the cap centres.
PartLayout Limb(Part part, int width, int length) {
    PartLayout p;
    p.part = part;
    // An adult upper arm, width 8 and length 14, gets a 10 by 24 picture with the joint at (5, 5)
    // and the tip at (5, 19), 14 pixels apart.
    p.w = width + 2;
    p.h = length + width + 2;
    p.joint = {p.w / 2.0, 1 + width / 2.0};
    p.tip = {p.w / 2.0, p.h - 1 - width / 2.0};
    return p;
}

// Call this after the child's PartLayout has been assigned, because that assignment resets the
// parent, anchor and order set here.
void Attach(PartLayout& child, Part parent, Vec anchor, int order) {
    child.hasParent = true;
    child.parent = parent;
    child.anchor = anchor;
    child.order = order;
}

}  // namespace

// The drawing orders run from 0 to 14 without gap or duplicate: far arm 0 to 2, far leg 3 to 5,
// near leg 6 to 8, BodyDown 9, BodyUp 10, Head 11, near arm 12 to 14.
BodyLayout MakeLayout(const BodyPlan& b) {
    BodyLayout L;
    auto& up = L[Part::BodyUp];
    up = {Part::BodyUp, b.upW, b.upH, {b.upW / 2.0, b.upH / 2.0}, {}, false, Part::BodyUp, {}, 10};

    auto& head = L[Part::Head];
    head = {Part::Head, b.headW, b.headH, {b.headW / 2.0, b.headH - 3.0}, {}, false, Part::BodyUp, {}, 0};
    Attach(head, Part::BodyUp, {b.upW / 2.0 + 0.5, 2.5}, 11);

    auto& down = L[Part::BodyDown];
    down = {Part::BodyDown, b.downW, b.downH, {b.downW / 2.0, 3.0}, {}, false, Part::BodyUp, {}, 0};
    Attach(down, Part::BodyUp, {b.upW / 2.0, b.upH - 4.0}, 9);

    // Shoulders sit just under the top edge; the near arm a little forward so both arms show.
    const double shoulderY = 1 + b.armW / 2.0;
    struct Side {
        Part armUp, armDown, hand, legUp, legDown, foot;
        // Shoulder and hip offsets from the trunk's middle: the near side a little forward, the far
        // side back so it peeks out when the limbs swing.
        double shoulderDx, hipDx;
        int armOrder, legOrder;
    };
    const Side sides[2] = {
        {Part::ArmUpR, Part::ArmDownR, Part::HandR, Part::LegUpR, Part::LegDownR, Part::FootR, 1, 2, 12, 6},
        {Part::ArmUpL, Part::ArmDownL, Part::HandL, Part::LegUpL, Part::LegDownL, Part::FootL, -3, -2, 0, 3}};
    for (const Side& s : sides) {
        const int armOrder = s.armOrder;
        const int legOrder = s.legOrder;
        auto& au = L[s.armUp];
        au = Limb(s.armUp, b.armW, b.armUp);
        // On an adult trunk 20 wide, the near shoulder lands at x = 11 and the far one at x = 7.
        Attach(au, Part::BodyUp, {b.upW / 2.0 + s.shoulderDx, shoulderY}, armOrder);
        auto& ad = L[s.armDown];
        ad = Limb(s.armDown, b.armW, b.armDown);
        Attach(ad, s.armUp, au.tip, armOrder + 1);
        auto& hand = L[s.hand];
        hand = {s.hand, b.hand + 2, b.hand + 2, {(b.hand + 2) / 2.0, 2.0}, {}, false, Part::BodyUp, {}, 0};
        Attach(hand, s.armDown, ad.tip, armOrder + 2);

        auto& lu = L[s.legUp];
        lu = Limb(s.legUp, b.legUpW, b.legUp);
        Attach(lu, Part::BodyDown, {b.downW / 2.0 + s.hipDx, b.downH - 5.0}, legOrder);
        auto& ld = L[s.legDown];
        ld = Limb(s.legDown, b.legDownW, b.legDown);
        Attach(ld, s.legUp, lu.tip, legOrder + 1);
        auto& foot = L[s.foot];
        // The ankle sits towards the heel: x = 1 + 4 + 0.5 = 5.5 in an adult foot 15 wide, so the
        // toes reach out to the right.
        foot = {s.foot, b.footW, b.footH, {1 + b.legDownW / 2.0 + 0.5, 2.5}, {}, false, Part::BodyUp, {}, 0};
        Attach(foot, s.legDown, ld.tip, legOrder + 2);
    }
    return L;
}

Vec PivotOf(const PartLayout& part) {
    // An adult upper arm's joint (5, 5) in a 10 by 24 picture becomes about (0.5, 0.79).
    return {part.joint.x / part.w, 1.0 - part.joint.y / part.h};
}

Vec AnchorInParent(const BodyLayout& layout, const PartLayout& part) {
    if (!part.hasParent) return {0, 0};
    const PartLayout& parent = layout[part.parent];
    // For an adult elbow, anchor (5, 19) less shoulder joint (5, 5) is 14 pixels down, so y = -14
    // / 50 = -0.28.
    return {(part.anchor.x - parent.joint.x) / kPixelsPerUnit,
            -(part.anchor.y - parent.joint.y) / kPixelsPerUnit};
}

}  // namespace spritegen
