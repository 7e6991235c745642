// The wooden dummy: a faceless jointed mannequin with wood grain and ball joints.
#include <cmath>

#include "tools/spritegen/Noise.h"
#include "tools/spritegen/PartArt.h"
#include "tools/spritegen/Silhouettes.h"

namespace spritegen {

namespace {

const Rgba kWood = Rgb(212, 162, 104);
const Rgba kGrain = Rgb(184, 132, 80);
const Rgba kBall = Rgb(176, 122, 72);

// Binds the wood palette to one canvas: building it registers the three tones, and the stored ids
// then serve Fill and ToneAt on that same canvas. It holds the canvas by reference, so it must not
// outlive it.
struct Wood {
    Canvas& c;
    uint32_t seed;
    int wood;
    int grain;
    int ball;

    Wood(Canvas& canvas, uint32_t s)
        : c(canvas),
          seed(s),
          wood(canvas.AddTone(Tone::From(kWood))),
          grain(canvas.AddTone(Tone::Flat(kGrain))),
          ball(canvas.AddTone(Tone::From(kBall, true))) {}

    // Wavy grain running along the piece (down it when `along_y`), with the odd knot.
    void Grain(bool alongY) {
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x) {
                // Only pixels still in the plain wood tone take grain, so pegs and empty pixels
                // stay as they are.
                if (c.ToneAt(x, y) != wood) continue;
                const double a = alongY ? x : y;
                const double b = alongY ? y : x;
                // The bands repeat along a and run along b. The sine sways them by 1.2 pixels with
                // a period of about 18, and seed % 7 shifts its phase.
                const double v = a + 1.2 * std::sin(b * 0.35 + seed % 7) + SmoothNoise(x, y, 5, seed) * 2.0;
                // One pixel in four becomes grain: v = 4.5 gives 0.5 and is coloured, v = 6.5
                // gives 2.5 and is not. fmod keeps the sign of its input and the sine alone can
                // take v to -1.2, hence the + 100.
                if (std::fmod(v + 100.0, 4.0) < 1.0) c.RecolourPixel(x, y, grain);
            }
        }
    }
};

bb::Image Head(const PartLayout& p, uint32_t seed) {
    Canvas c(p.w, p.h);
    Wood wd(c, seed);
    const double w = p.w;
    const double h = p.h;
    c.Fill(Box(w * 0.38, h * 0.7, w * 0.62, h - 1), wd.ball);  // the neck peg
    const Vec centre{w * 0.5, h * 0.42};
    c.Fill(Ellipse(centre, w * 0.5 - 1.1, h * 0.42 - 0.2), wd.wood);
    // Growth rings round a point behind the head.
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            if (c.ToneAt(x, y) != wd.wood) continue;
            // Rings centre on a point near the upper left; scaling y by 0.8 makes them taller than
            // wide.
            const double d = std::hypot(x + 0.5 - w * 0.15, (y + 0.5 - h * 0.2) * 0.8);
            if (std::fmod(d + SmoothNoise(x, y, 4, seed) * 1.5, 4.0) < 1.0) c.RecolourPixel(x, y, wd.grain);
        }
    }
    return c.Render();
}

bb::Image Torso(const PartLayout& p, uint32_t seed, bool upper) {
    Canvas c(p.w, p.h);
    c.SetShadeDepth(4);
    Wood wd(c, seed);
    const double w = p.w;
    const double h = p.h;
    if (upper) {
        // A broad chest and a narrower waist, overlapping between 0.3 and 0.6 of the height.
        c.Fill(Union(RoundBox(1, 1, w - 1, h * 0.6, 5), RoundBox(3, h * 0.3, w - 3, h - 1, 3)), wd.wood);
    } else {
        c.Fill(Box(w * 0.3, 1, w * 0.7, 6), wd.ball);  // the waist peg
        c.Fill(RoundBox(1, 4, w - 1, h - 1, 4), wd.wood);
    }
    wd.Grain(true);
    // A knot.
    c.MarkShape(Ellipse({w * 0.7, h * 0.35}, 1.2, 1.8), Tone::From(kBall).shade);
    return c.Render();
}

bb::Image Limb(const PartLayout& p, uint32_t seed) {
    Canvas c(p.w, p.h);
    Wood wd(c, seed);
    // Leaves a pixel free on each side. For a width of 12 the ball's radius is 5 and the limb's 4,
    // so the joint bulges.
    const double r = (p.w - 2) / 2.0;
    c.Fill(Capsule(p.joint, p.tip, r - 1.0), wd.wood);
    wd.Grain(true);
    c.Fill(Circle(p.joint, r), wd.ball);  // the ball joint at the top of the piece
    return c.Render();
}

bb::Image Hand(const PartLayout& p, uint32_t seed) {
    Canvas c(p.w, p.h);
    c.SetShadeDepth(2);
    Wood wd(c, seed);
    c.Fill(RoundBox(1.5, 1, p.w - 1.5, p.h - 1, 2.5), wd.wood);
    wd.Grain(true);
    return c.Render();
}

bb::Image Foot(const PartLayout& p, uint32_t seed) {
    Canvas c(p.w, p.h);
    c.SetShadeDepth(2);
    Wood wd(c, seed);
    c.Fill(FootShape(p), wd.wood);
    wd.Grain(false);
    return c.Render();
}

}  // namespace

bb::Image DrawWoodPart(const KindInfo& kind, const BodyLayout& layout, Part part) {
    const PartLayout& p = layout[part];
    // Parts get seeds 31 apart, so their grain differs yet repeats from run to run. Parts matched
    // by no test below are drawn as limbs, which need a joint and a tip.
    const uint32_t seed = kind.seed + static_cast<uint32_t>(part) * 31;
    if (part == Part::Head) return Head(p, seed);
    if (part == Part::BodyUp || part == Part::BodyDown) return Torso(p, seed, part == Part::BodyUp);
    if (IsHand(part)) return Hand(p, seed);
    if (IsFoot(part)) return Foot(p, seed);
    return Limb(p, seed);
}

}  // namespace spritegen
