// The robot: grey armour plates over dark joints, rivets, a visor with glowing eyes.
#include <cmath>

#include "tools/spritegen/PartArt.h"
#include "tools/spritegen/Silhouettes.h"

namespace spritegen {

namespace {

const Rgba kMetal = Rgb(166, 174, 186);
const Rgba kJoint = Rgb(82, 88, 102);
const Rgba kGlow = Rgb(120, 236, 255);

// Marks go on whole pixels while the proportions give fractions: 22 * 0.58 = 12.76 becomes column
// 12.
int Floor(double v) {
    return static_cast<int>(std::floor(v));
}

// Gives a part's canvas the robot's two tones and draws its small details. The ints plate and
// joint are what AddTone returned, for use in Fill and Recolour; plateTone is a separate copy of
// the plate tone, from which Rivet and Seam mix their colours. The canvas is held by reference, so
// it must outlive this object.
struct Metal {
    Canvas& c;
    int plate;
    int joint;
    Tone plateTone;

    explicit Metal(Canvas& canvas)
        : c(canvas),
          plate(canvas.AddTone(Tone::From(kMetal, true))),
          joint(canvas.AddTone(Tone::From(kJoint))),
          plateTone(Tone::From(kMetal, true)) {}

    // A rivet: a bright dome with its shadow below right.
    void Rivet(int x, int y) {
        c.Mark(x, y, plateTone.light);
        // This pixel lies one right and one down of the given point, so a rivet needs that much
        // room inside its plate.
        c.Mark(x + 1, y + 1, Mix(plateTone.shade, plateTone.outline, 0.4));
    }
    void Seam(Vec a, Vec b) { c.MarkLine(a, b, Mix(plateTone.shade, plateTone.outline, 0.35)); }
};

// Places most features by fractions of the picture, so they follow the plan's head size; the
// examples below use kRobot's 22 by 24. The visor and mouth lie to the right, the way the figure
// faces.
bb::Image Head(const PartLayout& p) {
    Canvas c(p.w, p.h);
    Metal m(c);
    const double w = p.w;
    const double h = p.h;
    // Starts two pixels above the plate's lower edge at h - 5, so no gap opens between neck and
    // head.
    c.Fill(Box(w * 0.38, h - 7, w * 0.62, h - 1), m.joint);  // neck
    c.Fill(RoundBox(1, 4, w - 1, h - 5, 3), m.plate);
    // Antenna with its red light.
    c.Fill(Box(w * 0.30, 1.5, w * 0.30 + 1, 4.5), m.joint);
    c.Fill(Circle({w * 0.30 + 0.5, 2.0}, 1.2), c.AddTone(Tone::From(Rgb(236, 60, 50))));
    // The visor.
    const int glass = c.AddTone(Tone::From(Rgb(34, 44, 58)));
    c.Fill(RoundBox(w * 0.46, h * 0.30, w - 1, h * 0.52, 1.5), glass);
    const int ey = Floor(h * 0.40);
    // The eyes start at columns 12 and 17 for a width of 22; each is two by two pixels with a
    // dimmer lower row.
    for (int x : {Floor(w * 0.58), Floor(w * 0.80)}) {
        c.Mark(x, ey, kGlow);
        c.Mark(x + 1, ey, kGlow);
        c.Mark(x, ey + 1, Mix(kGlow, Rgb(34, 44, 58), 0.4));
        c.Mark(x + 1, ey + 1, Mix(kGlow, Rgb(34, 44, 58), 0.4));
    }
    // Mouth grille and the ear bolt.
    for (int x = Floor(w * 0.62); x < w - 3; x += 2) m.Seam({double(x), h * 0.60}, {double(x), h * 0.70});
    c.MarkShape(Circle({w * 0.32, h * 0.45}, 2.2), Tone::From(kJoint).base);
    c.Mark(Floor(w * 0.32), Floor(h * 0.45), Tone::From(kJoint).light);
    // Ridges on every other row of the neck: 18, 20 and 22 for a height of 24.
    for (int y = Floor(h - 6); y < h - 1; y += 2)
        c.MarkLine({w * 0.38, double(y)}, {w * 0.62, double(y)}, Tone::From(kJoint).shade);
    m.Rivet(3, 6);
    m.Rivet(3, Floor(h - 8));
    m.Seam({3, h * 0.56}, {w * 0.40, h * 0.56});
    return c.Render();
}

// On the robot's 20 by 24 trunk, the seams frame a panel from x = 4 to 16 and y = 4 to 17, which
// ends two pixels above the waist ring at y = 19.
bb::Image BodyUp(const PartLayout& p) {
    Canvas c(p.w, p.h);
    c.SetShadeDepth(4);
    Metal m(c);
    const double w = p.w;
    const double h = p.h;
    c.Fill(RoundBox(1, 1, w - 1, h - 1, 3), m.plate);
    c.Fill(Box(2, h - 5, w - 2, h - 1), m.joint);  // the waist ring
    // Chest panel, its status light at the front, cooling vents at the back.
    m.Seam({4, 4}, {w - 4, 4});
    m.Seam({4, 4}, {4, h - 7});
    m.Seam({w - 4, 4}, {w - 4, h - 7});
    m.Seam({4, h - 7}, {w - 4, h - 7});
    c.MarkShape(Box(w - 7, 7, w - 5, 9), Rgb(110, 240, 140));
    c.Mark(Floor(w - 7), 7, Rgb(220, 255, 220));
    // Rows 9, 11 and 13 for a height of 24; stopping before h - 9 keeps the vents clear of the
    // rivet at h - 8.
    for (int y = 9; y < h - 9; y += 2) c.MarkLine({2, double(y)}, {3, double(y)}, Tone::From(kMetal).outline);
    m.Rivet(2, 2);
    m.Rivet(Floor(w - 4), 2);
    m.Rivet(2, Floor(h - 8));
    m.Rivet(Floor(w - 4), Floor(h - 8));
    return c.Render();
}

bb::Image BodyDown(const PartLayout& p) {
    Canvas c(p.w, p.h);
    c.SetShadeDepth(4);
    Metal m(c);
    const double w = p.w;
    const double h = p.h;
    c.Fill(RoundBox(1, 1, w - 1, h - 1, 3), m.plate);
    // These six rows are centred on the joint, which MakeLayout puts at y = 3, so the dark band
    // lies where the part turns.
    c.Recolour(Box(0, 0, w, 6), m.joint);
    m.Seam({w * 0.5 + 1, 8}, {w * 0.5 + 1, h - 2});
    m.Rivet(3, 8);
    m.Rivet(Floor(w - 5), 8);
    return c.Render();
}

// A limb: a dark core whose round ends show as joints, with an armour plate between them.
bb::Image Limb(const PartLayout& p, bool upper) {
    Canvas c(p.w, p.h);
    Metal m(c);
    c.Fill(LimbShape(p), m.joint);
    const double inset = upper ? 0.0 : 0.5;
    // The plate reaches one pixel past each joint centre. In an upper arm with centres at y = 5
    // and 19 it covers 4 to 20, leaving three pixels of dark cap at each end. Lower limbs get a
    // plate half a pixel narrower on each side.
    c.Fill(RoundBox(1 + inset, p.joint.y - 1, p.w - 1 - inset, p.tip.y + 1, 2), m.plate);
    m.Rivet(2, Floor(p.joint.y));
    m.Rivet(p.w - 4, Floor(p.joint.y));
    m.Seam({2, p.tip.y - 3}, {p.w - 2.0, p.tip.y - 3});
    if (upper) m.Seam({p.w * 0.5, p.joint.y + 3}, {p.w * 0.5, p.tip.y - 5});
    return c.Render();
}

bb::Image Hand(const PartLayout& p) {
    Canvas c(p.w, p.h);
    c.SetShadeDepth(2);
    Metal m(c);
    const double w = p.w;
    const double h = p.h;
    c.Fill(RoundBox(1, 1, w - 1, h * 0.6, 1.5), m.joint);
    // A two-finger gripper.
    c.Fill(RoundBox(1, h * 0.4, 4, h - 1, 1), m.plate);
    // In a hand 11 wide the fingers cover x = 1 to 4 and 7 to 10, which leaves a gap of three
    // pixels.
    c.Fill(RoundBox(w - 4, h * 0.4, w - 1, h - 1, 1), m.plate);
    return c.Render();
}

bb::Image Foot(const PartLayout& p) {
    Canvas c(p.w, p.h);
    c.SetShadeDepth(2);
    Metal m(c);
    c.Fill(FootShape(p), m.plate);
    c.Recolour(Box(0, p.h - 3, p.w, p.h), m.joint);
    m.Rivet(Floor(p.w * 0.6), 3);
    return c.Render();
}

}  // namespace

bb::Image DrawRobotPart(const KindInfo&, const BodyLayout& layout, Part part) {
    const PartLayout& p = layout[part];
    if (part == Part::Head) return Head(p);
    if (part == Part::BodyUp) return BodyUp(p);
    if (part == Part::BodyDown) return BodyDown(p);
    if (IsHand(part)) return Hand(p);
    if (IsFoot(part)) return Foot(p);
    // Head, trunk, hands and feet have returned by now, so the part was laid out as a limb and has
    // the tip that Limb() reads.
    return Limb(p, IsArmUp(part) || IsLegUp(part));
}

}  // namespace spritegen
