// People and other skin-and-cloth figures: skin, hair, faces and the clothes baked into each kind.
#include <cmath>

#include "tools/spritegen/Noise.h"
#include "tools/spritegen/PartArt.h"
#include "tools/spritegen/Silhouettes.h"

namespace spritegen {

namespace {

// Draws one body part at a time for skin-and-cloth figures, each on its own canvas. DrawFleshPart
// picks a drawing function by part. That function asks LookOf for the kind's colours and clothing,
// fills a silhouette, recolours areas of it as cloth, adds small marks and returns the rendered
// picture. Paint holds the cloth effects that several parts share, and it finds its pixels by tone
// index, so cloth has to be laid down before camouflage or holes are cut into it. No state passes
// between parts: whatever must match across them comes from the same look, the layout and the
// kind's seed.
enum class Sleeve { None, Short, Long };
// Selects the branch in DrawHair. Hair, Tuft and Sparse share one scalp outline, Bald keeps a
// fringe at the back, and Helmet and Hood cover the head with cloth in the shirt colour.
enum class HeadWear { Hair, Helmet, Hood, Bald, Tuft, Sparse };
// Reaches beyond the eyes and mouth: Masked also swaps the belt buckle for a sash knot and adds a
// chest fold, Brute adds forearm hair, and Undead adds stitches on the forehead.
enum class Face { Normal, Stern, Child, Undead, Masked, Brute };

// Everything that sets one kind apart from another, apart from the silhouettes and a few tests on
// the kind in DrawFoot. The five colours without a default here are set by LookOf before its
// switch.
struct Look {
    Rgba skin;
    Rgba hair;
    Rgba shirt;
    Sleeve sleeve = Sleeve::Short;
    Rgba pants;
    // Measured from the thigh's joint to its tip. Any value above 0 also leaves the shin bare and
    // gives it a sock.
    double shorts = 0;  // 0: long trousers; else the fraction of the thigh covered
    Rgba shoes;
    double boots = 0;  // fraction of the shin covered by boots
    // Alpha 0 means no belt; DrawBodyDown tests the alpha, not the colour.
    Rgba belt = Rgb(0, 0, 0, 0);
    HeadWear headWear = HeadWear::Hair;
    Face face = Face::Normal;
    bool camo = false;
    // Also replaces the shirt colour on the arms and covers most of the lower body.
    bool coat = false;  // a long open coat over the shirt (the doctor's)
    bool beard = false;
    bool glasses = false;
    // Frays cloth ends, opens holes to the skin, shortens the trouser legs on the shins and adds
    // wounds to the chest.
    bool torn = false;
    bool stripe = false;
    // Has no alpha test of its own. It is read where a stripe, coat, helmet or masked face calls
    // for it, so a look that turns one of those on must set it too.
    Rgba accent = Rgb(0, 0, 0, 0);  // stripe, sash, tie or helmet band
    // Alpha 0 leaves the hands bare.
    Rgba wrap = Rgb(0, 0, 0, 0);    // cloth wrapped around the hands
};

// Starts from a common look and lets each case override just what differs, so changing a value
// above the switch affects the kinds that don't set it themselves. The kid, for example, keeps the
// default skin and short sleeves.
Look LookOf(Kind kind) {
    Look l;
    l.skin = Rgb(238, 188, 148);
    l.hair = Rgb(104, 66, 40);
    l.shirt = Rgb(66, 132, 214);
    l.pants = Rgb(52, 70, 120);
    l.shoes = Rgb(88, 58, 40);
    switch (kind) {
        case Kind::Soldier:
            l.skin = Rgb(214, 160, 118);
            l.shirt = Rgb(112, 128, 72);
            l.sleeve = Sleeve::Long;
            l.pants = Rgb(104, 118, 66);
            l.shoes = Rgb(48, 42, 38);
            l.boots = 0.35;
            l.belt = Rgb(86, 70, 44);
            l.headWear = HeadWear::Helmet;
            l.face = Face::Stern;
            l.camo = true;
            l.accent = Rgb(92, 104, 58);
            break;
        case Kind::Doctor:
            l.hair = Rgb(150, 140, 132);
            l.shirt = Rgb(150, 196, 224);
            l.sleeve = Sleeve::Long;
            l.pants = Rgb(84, 92, 108);
            l.shoes = Rgb(60, 44, 36);
            l.coat = true;
            l.glasses = true;
            l.accent = Rgb(200, 50, 60);
            break;
        case Kind::Ninja:
            l.shirt = Rgb(58, 60, 84);
            l.sleeve = Sleeve::Long;
            l.pants = Rgb(58, 60, 84);
            l.shoes = Rgb(40, 40, 54);
            l.boots = 0.3;
            l.headWear = HeadWear::Hood;
            l.face = Face::Masked;
            l.accent = Rgb(196, 36, 44);
            l.belt = Rgb(196, 36, 44);
            l.wrap = Rgb(84, 86, 110);
            break;
        case Kind::Zombie:
            l.skin = Rgb(142, 166, 122);
            l.hair = Rgb(58, 54, 44);
            l.shirt = Rgb(138, 112, 84);
            l.pants = Rgb(70, 76, 96);
            l.shoes = Rgb(120, 146, 104);  // bare feet
            l.headWear = HeadWear::Sparse;
            l.face = Face::Undead;
            l.torn = true;
            break;
        case Kind::Giant:
            l.skin = Rgb(206, 150, 110);
            l.hair = Rgb(120, 66, 34);
            l.shirt = Rgb(92, 96, 80);
            l.sleeve = Sleeve::None;
            l.pants = Rgb(112, 80, 52);
            l.shoes = Rgb(66, 46, 34);
            l.boots = 0.3;
            l.belt = Rgb(56, 40, 30);
            l.headWear = HeadWear::Bald;
            l.face = Face::Brute;
            l.beard = true;
            break;
        case Kind::Kid:
            l.hair = Rgb(214, 124, 50);
            l.shirt = Rgb(228, 70, 60);
            l.pants = Rgb(60, 110, 190);
            l.shorts = 0.6;
            l.shoes = Rgb(238, 238, 240);
            l.headWear = HeadWear::Tuft;
            l.face = Face::Child;
            l.stripe = true;
            l.accent = Rgb(250, 206, 70);
            break;
        // Kinds without a case of their own wear the common look plus a belt.
        default:
            l.belt = Rgb(70, 50, 36);
            break;
    }
    return l;
}

// Rounds down for negative values as well, where a plain cast would round towards zero: -0.5 gives
// -1, not 0.
int Floor(double v) {
    return static_cast<int>(std::floor(v));
}

// A cloth tone; camouflage and rags add their own patches.
struct Paint {
    // Both references are borrowed, so the canvas and the look must outlive the Paint.
    Canvas& c;
    const Look& look;
    // Callers offset this per part so that the patches on neighbouring parts don't repeat the same
    // pattern.
    uint32_t seed;

    int ClothTone(Rgba colour) { return c.AddTone(Tone::From(colour)); }

    // Repaints only pixels that still carry the base tone, so it must run after the cloth is in
    // place, and skin or trim in other tones stays untouched. Noise above 0.64 gives the dark
    // patch, below 0.26 the light one, and anything between keeps the base.
    void Camo(int base) {
        if (!look.camo) return;
        const int td = c.AddTone(Tone::Flat(Rgb(76, 92, 50)));
        const int tl = c.AddTone(Tone::Flat(Rgb(150, 148, 96)));
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x) {
                if (c.ToneAt(x, y) != base) continue;
                const double n = SmoothNoise(x, y, 3.2, seed);
                if (n > 0.64)
                    c.RecolourPixel(x, y, td);
                else if (n < 0.26)
                    c.RecolourPixel(x, y, tl);
            }
        }
    }

    // Torn clothes show skin through ragged holes.
    void Rags(int cloth, int skin) {
        // Tests the given cloth tone alone, so pixels already recoloured as something else, such
        // as a belt, get no holes.
        if (!look.torn) return;
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x) {
                if (c.ToneAt(x, y) == cloth && SmoothNoise(x, y, 2.6, seed + 7) > 0.7)
                    c.RecolourPixel(x, y, skin);
            }
        }
    }

    // A sleeve or trouser end with a frayed edge when torn.
    bool CoveredAbove(int x, int y, double endY) const {
        double end = endY;
        // The noise is sampled with y fixed at 0, so a whole column shares one shift and the edge
        // looks ragged without leaving loose pixels. A noise value of 0.25 moves the end up by 1
        // pixel, 0.75 moves it down by 1.
        if (look.torn) end += (Noise(x, 0, seed + 3) - 0.5) * 4.0;
        // Compares the pixel's centre. With an end of 6.5, row 5 is covered (5.5 < 6.5) and row 6
        // is not.
        return y + 0.5 < end;
    }

    // Covers from the top row of the picture, not from the joint, so the rounded end above the
    // joint is clothed too.
    void CoverDown(int cloth, double endY) {
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x) {
                if (CoveredAbove(x, y, endY)) c.RecolourPixel(x, y, cloth);
            }
        }
    }
};

// The skin index is needed only for the hood, which covers the face and then has to open an eye
// slit again.
void DrawHair(Canvas& c, const Look& look, int skin, uint32_t seed) {
    const int w = c.Width();
    const int h = c.Height();
    const Shape cranium = CraniumShape(w, h);
    const int hair = c.AddTone(Tone::From(look.hair));
    auto onScalp = [&](double x, double y) {
        // The figure faces right, so small x is the back of the head. Hair reaches furthest down
        // there, to 0.64 of the height, and gets shorter in steps towards the face; the last term
        // adds a lock over the forehead.
        return y < h * 0.27 || (x < w * 0.40 && y < h * 0.55) || (x < w * 0.30 && y < h * 0.64) ||
               (y < h * 0.33 && x > w * 0.42 && x < w * 0.66);
    };
    switch (look.headWear) {
        case HeadWear::Hair:
            c.Recolour(Intersect(cranium, onScalp), hair);
            break;
        case HeadWear::Tuft:
            c.Recolour(Intersect(cranium, onScalp), hair);
            // The tuft rises to the top edge of the picture, so it is filled as a new shape
            // instead of recoloured from the skull.
            c.Fill(Polygon({{w * 0.42, 3.5}, {w * 0.50, 0.0}, {w * 0.62, 3.5}}), hair);
            break;
        case HeadWear::Sparse:
            c.Recolour(Intersect(cranium,
                                 [&](double x, double y) {
                                     // Noise thins the normal scalp area, leaving bare patches
                                     // where it is 0.38 or less.
                                     return onScalp(x, y) && SmoothNoise(x, y, 2.2, seed) > 0.38;
                                 }),
                       hair);
            break;
        case HeadWear::Bald:
            // A fringe of short hair round the back.
            c.Recolour(
                Intersect(cranium,
                          [&](double x, double y) { return x < w * 0.34 && y > h * 0.3 && y < h * 0.58; }),
                hair);
            break;
        case HeadWear::Helmet: {
            const int helmet = c.AddTone(Tone::From(look.shirt, true));
            // The ellipse alone would reach down to 0.8 of the height; the box cuts it off at 0.36
            // to leave just the dome. The rounded bar below becomes the rim and overlaps the cut.
            c.Fill(Intersect(Ellipse({w * 0.47, h * 0.40}, w * 0.5 - 1.0, h * 0.40), Box(0, 0, w, h * 0.36)),
                   helmet);
            c.Fill(RoundBox(1, h * 0.30, w - 2, h * 0.40, 1.5), helmet);
            const int band = c.AddTone(Tone::From(look.accent));
            c.Recolour(Box(0, h * 0.25, w, h * 0.30), band);
            // The band already has its own tone, so the camouflage skips it and it stays plain.
            Paint{c, look, seed}.Camo(helmet);
            // Chin strap.
            c.MarkLine({w * 0.36, h * 0.42}, {w * 0.46, h * 0.72}, Tone::From(look.accent).outline);
            break;
        }
        case HeadWear::Hood: {
            const int cloth = c.AddTone(Tone::From(look.shirt));
            c.Recolour([](double, double) { return true; }, cloth);
            // The knot's tails behind the head.
            c.Fill(Polygon({{1, h * 0.30}, {w * 0.22, h * 0.26}, {w * 0.22, h * 0.40}, {1, h * 0.50}}),
                   cloth);
            // Must use the same height fraction as DrawEyes. The slit runs from one row above the
            // eyes to their second row, and starts left of the near eye.
            const int eyeY = Floor(h * 0.42);
            c.Recolour(Box(w * 0.50, eyeY - 1, w, eyeY + 2), skin);
            break;
        }
    }
}

// Both eyes sit on the right-hand part of the head because it is seen turned to the right. The
// undead and child faces return early, so brows and glasses apply to the other faces only, and the
// masked face stops before them as well.
void DrawEyes(Canvas& c, const Look& look, const Tone& skinTone) {
    const int w = c.Width();
    const int h = c.Height();
    const int ey = Floor(h * 0.42);
    // For a head 22 wide, the near eye starts at 12 (12.54 rounded down) and the far eye at 16
    // (16.94 rounded down).
    const int nearX = Floor(w * 0.57);
    const int farX = Floor(w * 0.77);
    const Rgba white = Rgb(250, 250, 246);
    const Rgba pupil = Rgb(34, 26, 30);
    const Rgba brow = Scale(look.hair, 0.6);
    switch (look.face) {
        case Face::Undead:
            c.Mark(nearX, ey, Rgb(236, 232, 190));
            c.Mark(nearX + 1, ey, Rgb(236, 232, 190));
            c.Mark(nearX, ey + 1, Rgb(200, 200, 160));
            c.Mark(nearX + 1, ey + 1, Rgb(200, 200, 160));
            // The far eye differs from the near one on purpose of effect: red on top, with skin
            // shade below, so it looks half closed.
            c.Mark(farX, ey, Rgb(210, 40, 30));
            c.Mark(farX + 1, ey, Rgb(120, 20, 20));
            c.Mark(farX, ey + 1, skinTone.shade);
            c.Mark(farX + 1, ey + 1, skinTone.shade);
            c.MarkLine({nearX - 1.0, ey - 2.0}, {nearX + 1.0, ey - 1.0}, skinTone.outline);
            return;
        case Face::Child:
            // Three rows tall instead of two, with a single white pixel at the top left as a
            // highlight.
            for (int x : {nearX, farX}) {
                c.Mark(x, ey - 1, white);
                c.Mark(x, ey, pupil);
                c.Mark(x + 1, ey - 1, pupil);
                c.Mark(x + 1, ey, pupil);
                c.Mark(x, ey + 1, pupil);
                c.Mark(x + 1, ey + 1, pupil);
            }
            c.Mark(nearX - 1, ey + 3, Rgb(240, 150, 140));
            c.Mark(farX + 2, ey + 3, Rgb(240, 150, 140));
            return;
        default:
            break;
    }
    // Each eye is two by two pixels, white on the left and pupil on the right, which makes the
    // figure look the way it faces.
    for (int x : {nearX, farX}) {
        c.Mark(x, ey, white);
        c.Mark(x, ey + 1, white);
        c.Mark(x + 1, ey, pupil);
        c.Mark(x + 1, ey + 1, pupil);
    }
    if (look.face == Face::Masked) return;
    const int browY = ey - 2;
    if (look.face == Face::Stern || look.face == Face::Brute) {
        // The brows slope down towards each other for a frown. Brute then gets one line right
        // across, joining them.
        c.MarkLine(nearX - 1, browY - 1, nearX + 1, browY, brow);
        c.MarkLine(farX + 1, browY - 1, farX, browY, brow);
        if (look.face == Face::Brute) {
            c.MarkLine(nearX - 1, browY, farX + 1, browY, brow);
        }
    } else {
        c.MarkLine(nearX - 1, browY, nearX + 1, browY, brow);
        c.MarkLine(farX, browY, farX + 1, browY, brow);
    }
    if (look.glasses) {
        const Rgba frame = Rgb(60, 60, 70);
        // Each frame is a ring four pixels square around a two-by-two eye. With eyes at 12 and 16
        // the frames cover 11 to 14 and 15 to 18, so they just touch; eyes closer than 4 pixels
        // would make them overlap.
        for (int x : {nearX, farX}) {
            c.Mark(x - 1, ey - 1, frame);
            c.Mark(x + 2, ey - 1, frame);
            for (int i = x - 1; i <= x + 2; ++i) {
                c.Mark(i, ey - 1, frame);
                c.Mark(i, ey + 2, frame);
            }
            c.Mark(x - 1, ey, frame);
            c.Mark(x - 1, ey + 1, frame);
            c.Mark(x + 2, ey, frame);
            c.Mark(x + 2, ey + 1, frame);
        }
        c.MarkLine(nearX - 4, ey, nearX - 2, ey, frame);  // the arm to the ear
    }
}

// Runs after the beard is laid down, because the mouth at 0.62 of the height falls inside the
// beard's band of 0.56 to 0.8.
void DrawMouth(Canvas& c, const Look& look, const Tone& skinTone) {
    const int w = c.Width();
    const int h = c.Height();
    const int my = Floor(h * 0.62);
    const int x0 = Floor(w * 0.64);
    const int x1 = Floor(w * 0.80);
    const Rgba lip = Mix(skinTone.outline, skinTone.shade, 0.35);
    switch (look.face) {
        case Face::Masked:
            return;
        case Face::Undead:
            for (int x = x0; x <= x1 + 1; ++x) {
                c.Mark(x, my, Rgb(50, 20, 24));
                // Teeth fall on odd columns and gaps on even ones, going by the picture's own x,
                // so the pattern doesn't depend on where the mouth starts.
                c.Mark(x, my + 1, (x % 2) ? Rgb(230, 224, 190) : Rgb(50, 20, 24));
            }
            c.Mark(x0 - 1, my, lip);
            return;
        case Face::Stern:
        case Face::Brute:
            c.MarkLine(x0, my, x1, my, lip);
            return;
        case Face::Child:
            c.MarkLine(x0 + 1, my, x1, my, lip);
            c.Mark(x0 + 1, my + 1, Rgb(200, 80, 90));
            c.Mark(x0 + 2, my + 1, Rgb(200, 80, 90));
            return;
        default:
            c.MarkLine(x0 + 1, my, x1, my, lip);
            // One pixel above the back end of the line turns the corner up into a slight smile.
            c.Mark(x0, my - 1, lip);
            return;
    }
}

// Works from the skin outwards: head and neck, ear, beard, then hair or headgear, then eyes and
// mouth.
bb::Image DrawHead(const KindInfo& kind, const BodyLayout& layout) {
    const PartLayout& p = layout[Part::Head];
    const Look look = LookOf(kind.kind);
    Canvas c(p.w, p.h);
    const Tone skinTone = Tone::From(look.skin);
    const int skin = c.AddTone(skinTone);
    c.Fill(HeadShape(p.w, p.h), skin);
    // Shade under the chin where the neck leaves the head.
    Tone neckTone = skinTone;
    neckTone.base = skinTone.shade;
    neckTone.seam = false;
    const int neck = c.AddTone(neckTone);
    // Subtracting the jaw keeps the darker tone off the chin where the two shapes overlap.
    c.Recolour(Minus(NeckShape(p.w, p.h), JawShape(p.w, p.h)), neck);
    // The ear.
    const double ex = p.w * 0.40;
    const double ey = p.h * 0.49;
    c.MarkShape(Ellipse({ex, ey}, 1.3, 2.0), skinTone.shade);
    c.Mark(Floor(ex), Floor(ey), skinTone.outline);
    if (look.beard) {
        const int beard = c.AddTone(Tone::From(look.hair));
        c.Recolour([&](double x, double y) { return y > p.h * 0.56 && x > p.w * 0.34 && y < p.h * 0.8; },
                   beard);
        // The sideburn. It starts at 0.34 of the width, where the bald fringe from DrawHair ends,
        // so beard and fringe meet.
        c.Recolour([&](double x, double y) { return x > p.w * 0.34 && x < p.w * 0.46 && y > p.h * 0.42; },
                   beard);
    }
    DrawHair(c, look, skin, kind.seed);
    DrawEyes(c, look, skinTone);
    DrawMouth(c, look, skinTone);
    if (look.face == Face::Undead) {
        // Stitches across the brow.
        const int sy = Floor(p.h * 0.24);
        c.MarkLine({p.w * 0.44, double(sy)}, {p.w * 0.70, sy + 1.0}, Rgb(70, 40, 40));
        // Every second column gets a stitch above the line. A head 22 wide gives x = 10.56, 12.56
        // and 14.56, so three stitches at 10, 12 and 14.
        for (double x = p.w * 0.48; x < p.w * 0.70; x += 2) c.Mark(Floor(x), sy - 1, Rgb(70, 40, 40));
    }
    return c.Render();
}

// The whole torso starts as skin and is then clothed, so anything the cloth leaves out, such as
// bare shoulders, needs no drawing of its own. The collar is cut after the camouflage and rags,
// and the coat goes over the shirt.
bb::Image DrawBodyUp(const KindInfo& kind, const BodyLayout& layout) {
    const PartLayout& p = layout[Part::BodyUp];
    const Look look = LookOf(kind.kind);
    Canvas c(p.w, p.h);
    c.SetShadeDepth(4);
    const int skin = c.AddTone(Tone::From(look.skin));
    c.Fill(BodyUpShape(p.w, p.h), skin);
    Paint paint{c, look, kind.seed};
    const int shirt = paint.ClothTone(look.shirt);
    if (look.sleeve == Sleeve::None) {
        // A vest: bare shoulders.
        c.Recolour(Union(Box(p.w * 0.28, 0, p.w * 0.82, p.h), Box(0, p.h * 0.28, p.w, p.h)), shirt);
    } else {
        c.Recolour([](double, double) { return true; }, shirt);
    }
    paint.Camo(shirt);
    paint.Rags(shirt, skin);
    const double neckX = p.w / 2.0 + 0.5;
    // An open collar at the neck.
    c.Recolour(Polygon({{neckX - 3, 0}, {neckX + 4, 0}, {neckX + 1.5, 4.5}}), skin);
    if (look.coat) {
        // An open white coat: the shirt and tie show down the front (the right edge, the facing side).
        const int coat = c.AddTone(Tone::From(Rgb(238, 242, 246), true));
        const double w = p.w;
        const double h = p.h;
        // The opening is 7 pixels wide at the top and narrows by 0.12 per row, to 4 pixels at row
        // 25. Below 0.78 of the height the coat is closed.
        c.Recolour([&](double x, double y) { return x < w - 7 + y * 0.12 || y > h * 0.78; }, coat);
        // Coloured after the coat, so the tie stays whole even where the narrowing opening would
        // cut into it.
        const int tie = c.AddTone(Tone::From(look.accent));
        c.Recolour(
            Polygon({{w - 4.5, 3}, {w - 2.5, 3}, {w - 2, h * 0.62}, {w - 3.5, h * 0.7}, {w - 5, h * 0.62}}),
            tie);
        // The stethoscope round the neck, its chest piece hanging at the front.
        const Rgba tube = Rgb(70, 74, 86);
        c.MarkLine({w - 7, 1}, {w - 6, h * 0.45}, tube);
        c.MarkShape(Circle({w - 6, h * 0.5}, 1.3), Rgb(186, 192, 204));
        // The breast pocket with a pen, at the back where the arm does not hide it.
        c.MarkLine({2, h * 0.42}, {5, h * 0.42}, Rgb(190, 196, 206));
        c.Mark(3, Floor(h * 0.42) - 1, Rgb(60, 90, 200));
    }
    if (look.stripe) {
        const int stripe = c.AddTone(Tone::From(look.accent));
        c.Recolour(Box(0, p.h * 0.40, p.w, p.h * 0.54), stripe);
    }
    if (look.face == Face::Masked) {
        // The wrap crosses the chest.
        const Rgba fold = Tone::From(look.shirt).shade;
        c.MarkLine({neckX - 2, 2}, {p.w - 3.0, p.h * 0.6}, fold);
    }
    if (look.torn) {
        // Old wounds.
        c.MarkShape(Ellipse({p.w * 0.62, p.h * 0.60}, 1.6, 1.0), Rgb(110, 50, 44));
        c.Mark(Floor(p.w * 0.62), Floor(p.h * 0.60), Rgb(150, 40, 36));
    }
    return c.Render();
}

// Here the trousers come first and the shirt, coat and belt are laid over them, so no skin shows
// except through holes in torn trousers.
bb::Image DrawBodyDown(const KindInfo& kind, const BodyLayout& layout) {
    const PartLayout& p = layout[Part::BodyDown];
    const Look look = LookOf(kind.kind);
    Canvas c(p.w, p.h);
    c.SetShadeDepth(4);
    Paint paint{c, look, kind.seed + 11};
    const int pants = paint.ClothTone(look.pants);
    c.Fill(BodyDownShape(p.w, p.h), pants);
    paint.Camo(pants);
    // The shirt hangs over the waist.
    const int shirt = paint.ClothTone(look.shirt);
    if (look.coat) {
        const int coat = c.AddTone(Tone::From(Rgb(238, 242, 246), true));
        c.Recolour(Box(0, 0, p.w, p.h * 0.72), coat);
        c.MarkLine({p.w * 0.62, 1}, {p.w * 0.66, p.h * 0.7}, Rgb(196, 204, 214));
    } else if (look.sleeve != Sleeve::None || look.torn) {
        // CoveredAbove expects whole pixel indices and adds the half pixel itself, hence the
        // rounding down.
        c.Recolour([&](double x, double y) { return paint.CoveredAbove(Floor(x), Floor(y), 6.5); }, shirt);
    }
    // The belt sits just below the upper body's hem, the buckle at the front.
    if (look.belt.a != 0) {
        const int belt = c.AddTone(Tone::From(look.belt));
        // Starts at 6, half a pixel above the shirt's end at 6.5, so no strip of trousers shows
        // between the two.
        c.Recolour(Box(0, 6, p.w, 8.5), belt);
        if (look.face != Face::Masked) c.MarkShape(Box(p.w - 5, 6, p.w - 3, 8), Rgb(210, 190, 110));
    }
    if (look.face == Face::Masked) {
        // The sash knot.
        const int sash = c.AddTone(Tone::From(look.accent));
        c.Fill(Polygon({{1, 7}, {5, 7}, {3, 13}, {1, 12}}), sash);
    }
    // Passes the trouser tone, so the shirt tail over the waist gets no holes.
    paint.Rags(pants, c.AddTone(Tone::From(look.skin)));
    // The crotch seam.
    c.MarkLine({p.w * 0.5 + 1, p.h * 0.62}, {p.w * 0.5 + 1, p.h - 2.0}, Tone::From(look.pants).shade);
    return c.Render();
}

// Draws both arm sections. Long sleeves cover the upper arm fully and the forearm down to the
// wrist, short ones cover part of the upper arm, and without sleeves the skin fill is left as it
// is.
bb::Image DrawArm(const KindInfo& kind, const BodyLayout& layout, Part part) {
    const PartLayout& p = layout[part];
    const Look look = LookOf(kind.kind);
    Canvas c(p.w, p.h);
    const int skin = c.AddTone(Tone::From(look.skin));
    c.Fill(LimbShape(p), skin);
    // Mixing in the part number gives left and right arms, and upper and lower sections, different
    // patches.
    Paint paint{c, look, kind.seed + static_cast<uint32_t>(part) * 13};
    const bool upper = IsArmUp(part);
    Rgba cloth = look.coat ? Rgb(238, 242, 246) : look.shirt;
    const int sleeve = c.AddTone(Tone::From(cloth, look.coat));
    if (look.sleeve == Sleeve::Long) {
        if (upper) {
            c.Recolour([](double, double) { return true; }, sleeve);
        } else {
            // Stops half a pixel short of the tip, and the cuff then takes the last two pixels of
            // that length.
            paint.CoverDown(sleeve, p.tip.y - 0.5);
            // A cuff at the wrist.
            Tone cuffTone = Tone::From(cloth);
            const int cuff = c.AddTone(cuffTone);
            c.Recolour(Box(0, p.tip.y - 2.5, p.w, p.tip.y - 0.5), cuff);
        }
    } else if (look.sleeve == Sleeve::Short && upper) {
        // With the joint at 4 and the tip at 24, the sleeve ends at 4 + 20 * 0.55 = 15, so row 14
        // is the last one covered.
        paint.CoverDown(sleeve, p.joint.y + (p.tip.y - p.joint.y) * 0.55);
    }
    paint.Camo(sleeve);
    if (upper || look.sleeve == Sleeve::Long) paint.Rags(sleeve, skin);
    // A mark on every third row from the joint to the tip: for 4 to 24 that is 4, 7, 10 and so on
    // up to 22.
    if (look.face == Face::Brute && !upper) {
        // Arm hair.
        for (int y = Floor(p.joint.y); y < p.tip.y; y += 3)
            c.Mark(Floor(p.w * 0.4), y, Tone::From(look.skin).shade);
    }
    return c.Render();
}

bb::Image DrawHand(const KindInfo& kind, const BodyLayout& layout, Part part) {
    const PartLayout& p = layout[part];
    const Look look = LookOf(kind.kind);
    Canvas c(p.w, p.h);
    c.SetShadeDepth(2);
    const Tone skinTone = Tone::From(look.skin);
    const int skin = c.AddTone(skinTone);
    c.Fill(HandShape(p.w, p.h), skin);
    // Recolours the hand before the crease colour is read below, so the finger lines match the
    // wrap when there is one.
    if (look.wrap.a != 0) c.Recolour([](double, double) { return true; }, c.AddTone(Tone::From(look.wrap)));
    // Fingers curled towards the facing side, the thumb in front.
    const Rgba crease = c.ToneOf(c.ToneAt(p.w / 2, p.h / 2)).shade;
    // For a hand 12 high the lines fall on rows 5, 7 and 9; the bottom two rows stay clear.
    for (int y = Floor(p.h * 0.45); y < p.h - 2; y += 2)
        c.MarkLine({p.w * 0.35, double(y)}, {p.w - 3.0, double(y)}, crease);
    c.Mark(p.w - 3, Floor(p.h * 0.3), crease);
    return c.Render();
}

// Trousers go on first, then camouflage and holes, then boots or socks, so the footwear stays
// unpatched and unbroken.
bb::Image DrawLeg(const KindInfo& kind, const BodyLayout& layout, Part part) {
    const PartLayout& p = layout[part];
    const Look look = LookOf(kind.kind);
    Canvas c(p.w, p.h);
    const int skin = c.AddTone(Tone::From(look.skin));
    c.Fill(LimbShape(p), skin);
    Paint paint{c, look, kind.seed + static_cast<uint32_t>(part) * 17};
    const int pants = paint.ClothTone(look.pants);
    const bool upper = IsLegUp(part);
    // Shorts cover part of the thigh and leave the shin to the sock. Torn trousers cover the thigh
    // fully and the shin to about 0.6 of its length. All other legs are covered completely.
    if (look.shorts > 0) {
        if (upper) paint.CoverDown(pants, p.joint.y + (p.tip.y - p.joint.y) * look.shorts);
    } else if (look.torn && !upper) {
        paint.CoverDown(pants, p.joint.y + (p.tip.y - p.joint.y) * 0.6);
    } else {
        c.Recolour([](double, double) { return true; }, pants);
    }
    paint.Camo(pants);
    paint.Rags(pants, skin);
    if (!upper && look.boots > 0) {
        const int boot = c.AddTone(Tone::From(look.shoes));
        // Measured up from the ankle: joint 4, tip 24 and boots 0.35 put the top at 24 - 7 = 17.
        // The box runs to the picture's bottom edge, so the rounded end below the tip is covered
        // too.
        c.Recolour(Box(0, p.tip.y - (p.tip.y - p.joint.y) * look.boots, p.w, p.h), boot);
        c.MarkLine({1, p.tip.y - (p.tip.y - p.joint.y) * look.boots + 1},
                   {p.w - 1.0, p.tip.y - (p.tip.y - p.joint.y) * look.boots + 1},
                   Tone::From(look.shoes).light);
    }
    if (!upper && look.shorts > 0) {
        // Socks.
        const int sock = c.AddTone(Tone::From(Rgb(244, 244, 236)));
        c.Recolour(Box(0, p.tip.y - 2, p.w, p.h), sock);
    }
    // Left out on camouflaged and torn legs and on shorts, which should not look pressed.
    if (upper && look.shorts == 0 && !look.camo && !look.torn) {
        // The front crease of the trousers.
        c.MarkLine({p.w * 0.5 + 1, p.joint.y + 2}, {p.w * 0.5 + 1, p.tip.y}, Tone::From(look.pants).shade);
    }
    return c.Render();
}

// Tests the kind directly for bare feet and for the kid's coloured soles and laces, so a new kind
// gets a plain shoe with a sole unless it is added here.
bb::Image DrawFoot(const KindInfo& kind, const BodyLayout& layout, Part part) {
    const PartLayout& p = layout[part];
    const Look look = LookOf(kind.kind);
    Canvas c(p.w, p.h);
    c.SetShadeDepth(2);
    const Tone shoeTone = Tone::From(look.shoes, true);
    const int shoe = c.AddTone(shoeTone);
    c.Fill(FootShape(p), shoe);
    if (kind.kind == Kind::Zombie) {
        // Bare toes.
        for (int x = p.w - 5; x < p.w - 1; x += 2) c.Mark(x, p.h - 3, shoeTone.shade);
        return c.Render();
    }
    // The sole.
    Tone soleTone = Tone::From(Scale(look.shoes, 0.55));
    if (kind.kind == Kind::Kid) soleTone = Tone::From(Rgb(220, 60, 60));
    const int sole = c.AddTone(soleTone);
    // The sole takes the bottom three pixels of the picture, whatever the foot's size.
    c.Recolour(Box(0, p.h - 3, p.w, p.h), sole);
    if (kind.kind == Kind::Kid) {
        c.MarkLine({p.w * 0.45, 3}, {p.w * 0.65, 4}, Rgb(60, 110, 190));  // laces
    }
    return c.Render();
}

}  // namespace

// The final return takes whatever the tests above did not match, so a new kind of part needs its
// own test before it or it will be drawn as a foot.
bb::Image DrawFleshPart(const KindInfo& kind, const BodyLayout& layout, Part part) {
    if (part == Part::Head) return DrawHead(kind, layout);
    if (part == Part::BodyUp) return DrawBodyUp(kind, layout);
    if (part == Part::BodyDown) return DrawBodyDown(kind, layout);
    if (IsArmUp(part) || IsArmDown(part)) return DrawArm(kind, layout, part);
    if (IsHand(part)) return DrawHand(kind, layout, part);
    if (IsLegUp(part) || IsLegDown(part)) return DrawLeg(kind, layout, part);
    return DrawFoot(kind, layout, part);
}

}  // namespace spritegen
