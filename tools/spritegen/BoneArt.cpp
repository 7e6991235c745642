// The skeleton: bare bones on transparency, a grinning skull.
#include <cmath>

#include "tools/spritegen/PartArt.h"
#include "tools/spritegen/Silhouettes.h"

namespace spritegen {

namespace {

const Rgba kBone = Rgb(234, 228, 206);
const Rgba kHollow = Rgb(64, 54, 50);

int Floor(double v) {
    return static_cast<int>(std::floor(v));
}

Canvas BoneCanvas(const PartLayout& p, int& bone) {
    Canvas c(p.w, p.h);
    c.SetShadeDepth(2);  // bones are thin: a deep shade band would grey them all over
    bone = c.AddTone(Tone::From(kBone));
    return c;
}

bb::Image Skull(const PartLayout& p) {
    int bone = 0;
    Canvas c = BoneCanvas(p, bone);
    const double w = p.w;
    const double h = p.h;
    const Tone tone = Tone::From(kBone);
    c.Fill(Capsule({w * 0.46, h * 0.78}, {w * 0.46, h - 2.5}, 1.6), bone);  // the top of the spine
    c.Fill(Ellipse({w * 0.48, h * 0.40}, w * 0.5 - 1.8, h * 0.36), bone);
    c.Fill(RoundBox(w * 0.42, h * 0.45, w - 1.5, h * 0.72, 2), bone);     // cheeks and upper teeth
    c.Fill(RoundBox(w * 0.46, h * 0.70, w * 0.88, h * 0.88, 1.5), bone);  // the jaw
    c.Fill(Box(w * 0.42, h * 0.55, w * 0.56, h * 0.88), bone);            // the jaw's hinge
    // A big eye socket, the nose hole, a row of teeth, and a crack in the crown.
    const Vec eye{w * 0.68, h * 0.43};
    c.MarkShape(Ellipse(eye, 2.7, 2.5), kHollow);
    c.Mark(Floor(eye.x) - 1, Floor(eye.y) - 1, Rgb(110, 94, 90));
    c.MarkShape(Polygon({{w * 0.86, h * 0.55}, {w * 0.92, h * 0.64}, {w * 0.82, h * 0.64}}), kHollow);
    const int ty = Floor(h * 0.72);
    for (int x = Floor(w * 0.56); x < w * 0.88; ++x) {
        c.Mark(x, ty, kHollow);
        if (x % 2 == 0) {
            c.Mark(x, ty - 1, tone.shade);
            c.Mark(x, ty + 1, tone.shade);
        }
    }
    c.MarkLine({w * 0.50, h * 0.56}, {w * 0.62, h * 0.58}, tone.shade);  // cheekbone
    c.MarkLine({w * 0.32, 2}, {w * 0.38, h * 0.16}, tone.outline);
    c.MarkLine({w * 0.38, h * 0.16}, {w * 0.34, h * 0.24}, tone.outline);
    return c.Render();
}

bb::Image Ribs(const PartLayout& p) {
    int bone = 0;
    Canvas c = BoneCanvas(p, bone);
    const double w = p.w;
    const double h = p.h;
    const double spine = w * 0.45;
    c.Fill(Capsule({spine, 2}, {spine, h - 2}, 1.7), bone);
    c.Fill(Capsule({spine, 3}, {w - 3.5, 3}, 1.6), bone);  // collarbone and shoulder
    for (int i = 0; i < 4; ++i) {
        const double y = 7.5 + i * 4.5;
        const double front = w - 2.5 - i * 1.5;  // the lower ribs are shorter
        c.Fill(Capsule({spine, y}, {front, y + 1.5}, 1.5), bone);
    }
    return c.Render();
}

bb::Image Pelvis(const PartLayout& p) {
    int bone = 0;
    Canvas c = BoneCanvas(p, bone);
    const double w = p.w;
    const double h = p.h;
    c.Fill(Capsule({w * 0.45, 1.5}, {w * 0.45, h * 0.5}, 1.7), bone);  // the lower spine
    // The hip blade flaring up at the back, the pubic bone reaching forward and down.
    c.Fill(Polygon({{1.5, h * 0.32},
                    {w * 0.55, h * 0.38},
                    {w - 2, h * 0.62},
                    {w - 3, h - 1.5},
                    {w * 0.45, h - 1.5},
                    {w * 0.2, h * 0.7}}),
           bone);
    c.MarkShape(Ellipse({w * 0.62, h * 0.72}, 1.6, 1.6), kHollow);
    c.MarkLine({w * 0.2, h * 0.5}, {w * 0.5, h * 0.52}, Tone::From(kBone).shade);
    return c.Render();
}

// A long bone: a shaft with a knob at each end.
bb::Image LongBone(const PartLayout& p) {
    int bone = 0;
    Canvas c = BoneCanvas(p, bone);
    const double knob = (p.w - 2) / 2.0 - 0.7;
    c.Fill(Capsule(p.joint, p.tip, 1.6), bone);
    c.Fill(Ellipse(p.joint, knob, knob * 0.85), bone);
    c.Fill(Ellipse(p.tip, knob, knob * 0.85), bone);
    return c.Render();
}

bb::Image HandBones(const PartLayout& p) {
    int bone = 0;
    Canvas c = BoneCanvas(p, bone);
    const double w = p.w;
    const double h = p.h;
    c.Fill(RoundBox(1.5, 1, w - 1.5, h * 0.55, 1.5), bone);
    for (double x = 1.5; x < w - 2; x += 2) c.Fill(RoundBox(x, h * 0.4, x + 1.5, h - 1, 0.5), bone);
    return c.Render();
}

bb::Image FootBones(const PartLayout& p) {
    int bone = 0;
    Canvas c = BoneCanvas(p, bone);
    c.Fill(Circle({p.joint.x - 0.5, p.h - 4.0}, 2.8), bone);  // the heel
    c.Fill(Circle(p.joint, 2.2), bone);
    c.Fill(RoundBox(1, p.h - 4.5, p.w - 1, p.h - 1, 1.5), bone);
    for (int x = Floor(p.w * 0.55); x < p.w - 2; x += 2) c.Mark(x, p.h - 3, Tone::From(kBone).shade);
    return c.Render();
}

}  // namespace

bb::Image DrawBonePart(const KindInfo&, const BodyLayout& layout, Part part) {
    const PartLayout& p = layout[part];
    if (part == Part::Head) return Skull(p);
    if (part == Part::BodyUp) return Ribs(p);
    if (part == Part::BodyDown) return Pelvis(p);
    if (IsHand(part)) return HandBones(p);
    if (IsFoot(part)) return FootBones(p);
    return LongBone(p);
}

}  // namespace spritegen
