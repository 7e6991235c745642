/*
 * Declares the part outlines and a set of tests that group Part values by limb section, whichever
 * side they are on. Limb and foot outlines take the whole PartLayout because they depend on its
 * joints; the others need just a size.
 */
#pragma once
// The outline shapes of the human-like parts; clothes reuse them so they cover their part exactly.
#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/Layout.h"

namespace spritegen {

Shape CraniumShape(int w, int h);
Shape JawShape(int w, int h);
Shape NeckShape(int w, int h);
Shape NoseShape(int w, int h);
Shape HeadShape(int w, int h);
Shape BodyUpShape(int w, int h);
Shape BodyDownShape(int w, int h);
Shape LimbShape(const PartLayout& part);
Shape HandShape(int w, int h);
Shape FootShape(const PartLayout& foot);

// A part that fails this and the five tests below is the head or one of the two trunk parts.
inline bool IsArmUp(Part p) {
    return p == Part::ArmUpR || p == Part::ArmUpL;
}
inline bool IsArmDown(Part p) {
    return p == Part::ArmDownR || p == Part::ArmDownL;
}
inline bool IsHand(Part p) {
    return p == Part::HandR || p == Part::HandL;
}
inline bool IsLegUp(Part p) {
    return p == Part::LegUpR || p == Part::LegUpL;
}
inline bool IsLegDown(Part p) {
    return p == Part::LegDownR || p == Part::LegDownL;
}
inline bool IsFoot(Part p) {
    return p == Part::FootR || p == Part::FootL;
}

}  // namespace spritegen
