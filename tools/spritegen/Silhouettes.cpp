/*
 * Builds the outlines from simple shapes, joined with Union where one is not enough, in the pixel
 * coordinates of the part's own picture. Heads, trunks and hands follow from width and height
 * alone, while limbs and feet also read the joints in PartLayout, so outline and skeleton agree.
 */
#include "tools/spritegen/Silhouettes.h"

namespace spritegen {

// Heads look to the right (the figure's facing): the face, chin and nose are on the right side.
Shape CraniumShape(int w, int h) {
    return Ellipse({w * 0.47, h * 0.42}, w * 0.5 - 1.6, h * 0.42 - 0.4);
}
Shape JawShape(int w, int h) {
    return RoundBox(w * 0.30, h * 0.42, w * 0.88, h * 0.80, 4);
}
Shape NeckShape(int w, int h) {
    return Box(w * 0.36, h * 0.70, w * 0.62, h - 1);
}
Shape NoseShape(int w, int h) {
    return Circle({w * 0.90, h * 0.50}, 1.5);
}

Shape HeadShape(int w, int h) {
    return Union(Union(CraniumShape(w, h), JawShape(w, h)), Union(NeckShape(w, h), NoseShape(w, h)));
}

Shape BodyUpShape(int w, int h) {
    return Union(RoundBox(1, 1, w - 1, h * 0.62, 5), RoundBox(2, h * 0.35, w - 2, h - 1, 3.5));
}

Shape BodyDownShape(int w, int h) {
    return Union(RoundBox(1, 1, w - 1, h * 0.7, 3), RoundBox(1.5, h * 0.3, w - 1.5, h - 1, 4));
}

Shape LimbShape(const PartLayout& part) {
    // Takes off the two frame pixels that the layout added: a picture 10 wide gives a radius of 4.
    return Capsule(part.joint, part.tip, (part.w - 2) / 2.0);
}

Shape HandShape(int w, int h) {
    return RoundBox(1, 1, w - 1, h - 1, (w - 2) * 0.42);
}

Shape FootShape(const PartLayout& foot) {
    const double w = foot.w;
    const double h = foot.h;
    const double ankleHalf = foot.joint.x - 1;
    // In an adult foot, 15 wide with the ankle at x = 5.5, the ankle box ends at x = 10.5 and the
    // sole at 14.
    return Union(RoundBox(1, 1, foot.joint.x + ankleHalf + 0.5, h - 1, 3),
                 RoundBox(1, h * 0.35, w - 1, h - 1, (h - 2) * 0.45));
}

}  // namespace spritegen
