// Writes the pictures of the breakable objects and the plain hand items:
//   objectart OUT_DIR [--stamp FILE]
// For every object OUT_DIR/Objects/NAME.png (intact) and NAME_0..NAME_3.png, its four quarters
// (top-left, top-right, bottom-left, bottom-right) that become the loose pieces when it breaks;
// for every toy OUT_DIR/Objects/NAME.png, and for every house one picture of its parts together;
// for every item (hand items, melee weapons, firearms and their bullets) OUT_DIR/Items/NAME.png with
// a side file giving its pixels per unit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Png.h"

namespace {

using bb::Image;
using Rgba = Image::Rgba;

// Pseudo-random value from 0 up to but not including 1, fixed by x, y and seed alone, so repeated
// runs paint identical pictures. The painters pass divided coordinates when neighbouring texels
// should share one value, and a separate seed for each effect so that their patterns do not line
// up.
float Hash(int x, int y, uint32_t seed) {
    // The casts to unsigned come before the multiplications so that overflow wraps, which is well
    // defined; the same products in signed int would be undefined behaviour.
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The upper half is folded into the lower one and 16 bits are kept. The largest result is
    // 65535 / 65536, so 1.0 cannot come out.
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.0f;
}

// Scales the brightness and leaves alpha as it is, so glass and ice stay see-through when shaded.
// Factors above 1 are allowed because the clamp stops at 255; the cast drops the fraction, so 196
// at 0.8 gives 156.
Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// Blends all four channels, alpha included. y - x is computed as int, so a channel that falls from
// a to b works too. t is not clamped and must stay within 0..1, or a channel can leave the byte
// range before the cast.
Rgba Mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Paints one texel: (x, y) from the top-left, (w, h) the picture's size.
using Painter = std::function<Rgba(int x, int y, int w, int h)>;

// True within t texels of any side. Painters that test it last let the outline win over everything
// painted before.
bool Edge(int x, int y, int w, int h, int t = 1) {
    return x < t || y < t || x >= w - t || y >= h - t;
}

// Picks rim, diagonal brace or plain boards in that order of priority, then lets dark seams and
// the outline override the choice, and finally lays grain over the result.
Rgba Crate(int x, int y, int w, int h) {
    const Rgba wood{196, 142, 82, 255}, dark{112, 72, 38, 255};
    // A fifth of the width goes to the two sides of the rim together: a crate 50 wide gets 5
    // texels on each side. The minimum of 3 keeps the rim visible on narrow pictures.
    const int frame = std::max(3, w / 10);
    const bool rim = Edge(x, y, w, h, frame);
    // Distance from the line between the top-left and bottom-right corners, multiplied out to
    // avoid division. For 50 x 50 it reduces to |x - y| <= 3, a band 7 texels wide in each row.
    const bool brace = !rim && std::abs(x * h - y * w) <= 3 * w;
    // Counting starts below the rim, so with a frame of 5 and a height of 50 the seams fall on
    // rows 5, 15, 25 and 35. The brace hides them where it crosses.
    const bool seam = !rim && !brace && (y - frame) % 10 == 0;
    Rgba c = rim ? Shade(wood, 0.8f) : brace ? Shade(wood, 1.08f) : wood;
    if (seam || Edge(x, y, w, h)) c = dark;
    // Dividing x by 3 gives runs of three texels the same shade, which reads as horizontal wood
    // grain. The factor lies between 0.9 and 1.1.
    return Shade(c, 0.9f + 0.2f * Hash(x / 3, y, 1));
}

// Each later line overrides the earlier ones: round shading, then hoops, then the lid, then the
// outline.
Rgba Barrel(int x, int y, int w, int h) {
    const Rgba blue{52, 104, 178, 255};
    const float u = (x + 0.5f) / w * 2 - 1;  // -1..1 across
    // The square of u makes the middle brightest, at about 1.15, and darkens both sides evenly
    // towards 0.7, so the flat picture looks like a cylinder.
    Rgba c = Shade(blue, 1.15f - 0.45f * u * u);
    // Two hoops of three rows each. At a height of 50 the integer divisions give centres 12 and
    // 37, so rows 11 to 13 and 36 to 38 are dark.
    if (std::abs(y - h / 4) <= 1 || std::abs(y - 3 * h / 4) <= 1) c = Shade(blue, 0.6f);
    if (y < 3) c = Shade(blue, 0.75f);
    if (Edge(x, y, w, h)) c = Shade(blue, 0.45f);
    return c;
}

Rgba Glass(int x, int y, int w, int h) {
    Rgba c{168, 214, 232, 130};
    // Slanted glints two texels wide, repeating every 17 along x + y. The limits on x keep them
    // off the frame and one texel away from it: in a pane 10 wide they can appear only in columns
    // 3 to 6.
    if ((x + y) % 17 < 2 && x > 2 && x < w - 3) c = {240, 250, 255, 190};
    if (Edge(x, y, w, h, 2)) c = {120, 150, 165, 255};
    return c;
}

// Bricks are 20 x 10 texels including their mortar line, and odd rows are shifted by half a brick
// to give the usual bond.
Rgba Bricks(int x, int y, int w, int h) {
    const Rgba brick{168, 74, 52, 255}, mortar{196, 186, 170, 255};
    const int row = y / 10;
    const int offset = row % 2 ? 10 : 0;
    // Mortar returns before the edge test, so joints run right out to the border and only brick
    // texels get the dark outline. Row 0 is therefore a full line of mortar.
    if (y % 10 == 0 || (x + offset) % 20 == 0) return Shade(mortar, 0.9f + 0.15f * Hash(x, y, 3));
    // The hash takes the brick's column and row rather than the texel, so one brick has one tone.
    // The finer noise per texel is added at the end.
    Rgba c = Shade(brick, 0.85f + 0.25f * Hash((x + offset) / 20, row, 4));
    if (Edge(x, y, w, h)) c = Shade(brick, 0.5f);
    return Shade(c, 0.95f + 0.1f * Hash(x, y, 5));
}

Rgba Concrete(int x, int y, int w, int h) {
    const Rgba grey{150, 150, 146, 255};
    // Halved coordinates make blotches of 2 x 2 texels. The next line uses another seed on full
    // coordinates to turn roughly three texels in a hundred into dark pits.
    Rgba c = Shade(grey, 0.85f + 0.25f * Hash(x / 2, y / 2, 6));
    if (Hash(x, y, 7) > 0.97f) c = Shade(grey, 0.6f);
    if (Edge(x, y, w, h)) c = Shade(grey, 0.55f);
    return c;
}

Rgba Metal(int x, int y, int w, int h) {
    const Rgba steel{132, 142, 154, 255};
    // The sine is scaled to at most 0.06 either way, giving faint horizontal bands. With the noise
    // the factor stays between 0.84 and 1.01.
    Rgba c = Shade(steel, 0.9f + 0.2f * std::sin(y * 0.7f) * 0.3f + 0.05f * Hash(x, y, 8));
    // Rivets are 2 x 2 texels, 20 apart, in one row near the top and one near the bottom. On a
    // beam 16 high they cover rows 3, 4, 11 and 12; a post 10 wide has room for a single column of
    // them, at x 5 and 6.
    const bool rivet = (x % 20 == 5 || x % 20 == 6) && (y == 3 || y == 4 || y == h - 5 || y == h - 4);
    if (rivet) c = Shade(steel, 0.55f);
    if (Edge(x, y, w, h)) c = Shade(steel, 0.5f);
    return c;
}

Rgba Ice(int x, int y, int w, int h) {
    // The colour and opacity drift from the top-left to the bottom-right corner. The divisor is a
    // float because an integer division would give 0 for every texel, and it keeps t below 1.
    Rgba c = Mix(Rgba{196, 232, 248, 220}, Rgba{120, 186, 224, 230}, (x + y) / float(w + h));
    // Two straight cracks. The first starts at the left side at row 5 and drops one row for every
    // two columns; the second starts at a third of the width and falls steeply, three rows per
    // column.
    if (std::abs(x - 2 * y + 10) < 2 || std::abs(3 * x - y - w) < 2) c = {236, 248, 255, 240};
    if (Edge(x, y, w, h)) c = {92, 150, 190, 255};
    return c;
}

Rgba Planks(int x, int y, int w, int h) {
    const Rgba wood{172, 118, 70, 255};
    // Five texels in a row share a shade and each row has its own, so the grain is horizontal even
    // when this painter draws a tall shed wall.
    Rgba c = Shade(wood, 0.88f + 0.2f * Hash(x / 5, y, 9));
    if (Edge(x, y, w, h)) c = Shade(wood, 0.5f);
    return c;
}

// A table: a thick top over two legs; the rest is clear.
Rgba Table(int x, int y, int w, int h) {
    const Rgba wood{150, 96, 56, 255};
    // For the 70 x 40 table the top is 10 rows deep and a leg is 7 wide, so the legs cover columns
    // 7 to 13 and 56 to 62, each inset from its side by its own width.
    const int top = h / 4, leg = std::max(4, w / 10);
    const bool isTop = y < top;
    const bool isLeg = (x >= leg && x < 2 * leg) || (x >= w - 2 * leg && x < w - leg);
    if (!isTop && !isLeg) return {};
    Rgba c = Shade(wood, 0.9f + 0.2f * Hash(x / 4, y, 10));
    // Only the table top is outlined. Row top - 1 is its underside, which also separates the top
    // from the legs.
    if (y == 0 || y == top - 1 || (isTop && (x == 0 || x == w - 1))) c = Shade(wood, 0.55f);
    return c;
}


// ---- Toys: whole pictures, clear outside their shapes ----

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaling each distance by its radius turns the ellipse into a unit circle; points exactly on
    // the border count as inside. Both radii must be above zero because they are divisors.
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

Rgba Ball(int x, int y, int w, int h) {
    // The radius comes from the width alone, so the picture has to be square for the ball to fit.
    // Taking off half a texel keeps the outline within the picture.
    const float cx = w / 2.0f, cy = h / 2.0f, r = w / 2.0f - 0.5f;
    // Shapes are tested at the texel's centre, which keeps them symmetric about the middle of the
    // picture.
    const float px = x + 0.5f, py = y + 0.5f;
    if (!InEllipse(px, py, cx, cy, r, r)) return {};
    const bool stripe = std::abs((px - cx) + (py - cy) * 0.4f) < r * 0.22f;
    Rgba c = stripe ? Rgba{246, 246, 240, 255} : Rgba{214, 52, 48, 255};
    // Lit from the upper left.
    const float light = 1.15f - 0.35f * ((px - cx) + (py - cy)) / (2 * r);
    // The light factor runs from about 1.4 at the upper left to 0.9 at the lower right. Shade
    // clamps the pale stripe at 255 on the lit side.
    c = Shade(c, light);
    // Texels inside the ball but outside a circle 1.2 smaller form the dark outline, so it follows
    // the curve where Edge could not.
    if (!InEllipse(px, py, cx, cy, r - 1.2f, r - 1.2f)) c = Shade(c, 0.55f);
    return c;
}

Rgba BeachBall(int x, int y, int w, int h) {
    const float cx = w / 2.0f, cy = h / 2.0f, r = w / 2.0f - 0.5f;
    const float px = x + 0.5f, py = y + 0.5f;
    if (!InEllipse(px, py, cx, cy, r, r)) return {};
    // White sits between the coloured segments, so the list must keep an even length or two
    // neighbours would share a colour where the circle closes.
    const Rgba segments[] = {{232, 60, 60, 255}, {250, 250, 246, 255}, {252, 204, 48, 255},
                             {250, 250, 246, 255}, {52, 120, 220, 255}, {250, 250, 246, 255}};
    // atan2 gives -pi..pi; adding pi moves the range to 0..2 pi, with zero pointing left, so that
    // it can serve as an index.
    const float angle = std::atan2(py - cy, px - cx) + 3.14159265f;
    // Straight up gives a quarter turn, 0.25 * 6 = 1.5, so segment 1. The remainder covers a full
    // turn, which would otherwise give index 6, one past the end.
    Rgba c = segments[static_cast<int>(angle / (2 * 3.14159265f) * 6) % 6];
    if (InEllipse(px, py, cx, cy, r * 0.18f, r * 0.18f)) c = {250, 250, 246, 255};
    c = Shade(c, 1.1f - 0.3f * ((px - cx) + (py - cy)) / (2 * r));
    if (!InEllipse(px, py, cx, cy, r - 1.2f, r - 1.2f)) c = Shade(c, 0.6f);
    return c;
}

// The order of the tests is the layering: the eye lies over the head, the bill shows only where
// the head does not cover it, and body and head merge into one yellow shape.
Rgba RubberDuck(int x, int y, int w, int h) {
    const float px = x + 0.5f, py = y + 0.5f;
    const Rgba yellow{250, 212, 52, 255}, beak{240, 128, 36, 255};
    const bool body = InEllipse(px, py, w * 0.45f, h * 0.68f, w * 0.44f, h * 0.3f);
    const bool head = InEllipse(px, py, w * 0.66f, h * 0.3f, w * 0.2f, h * 0.24f);
    const bool bill = InEllipse(px, py, w * 0.9f, h * 0.36f, w * 0.1f, h * 0.07f);
    // The eye has a fixed radius in texels while the other parts scale with the picture, so it has
    // to be adjusted by hand if the duck's size changes.
    if (InEllipse(px, py, w * 0.7f, h * 0.25f, 1.6f, 1.6f)) return {24, 24, 28, 255};
    if (bill && !head) return beak;
    if (!body && !head) return {};
    // Brighter towards the top: the factor falls from about 1.1 in the first row to about 0.9 in
    // the last.
    Rgba c = Shade(yellow, 0.9f + 0.2f * (1 - py / h));
    if (body && InEllipse(px, py, w * 0.4f, h * 0.62f, w * 0.2f, h * 0.12f)) c = Shade(yellow, 0.82f);  // the wing
    return c;
}

Rgba ToyBlock(int x, int y, int w, int h) {
    const Rgba blue{56, 112, 208, 255};
    if (Edge(x, y, w, h)) return Shade(blue, 0.5f);
    // The outline has already returned, so this leaves a rim three texels wide inside it. Whatever
    // passes this line lies on the face, so lx and ly start at 0.
    if (Edge(x, y, w, h, 4)) return Shade(blue, 1.0f + 0.1f * Hash(x, y, 20));
    // A raised letter "A" on a pale face.
    const int lx = x - 4, ly = y - 4, lw = w - 8, lh = h - 8;
    // Position on the face as fractions from 0 to 1, so the letter scales with the block.
    const float u = (lx + 0.5f) / lw, v = (ly + 0.5f) / lh;
    // The distance of a stroke from the centre grows with v, which makes the two legs spread
    // downwards from one point. Halfway down, at v = 0.5, they are centred on u = 0.3 and u = 0.7.
    const bool leg = std::abs(std::abs(u - 0.5f) - v * 0.4f) < 0.08f && v > 0.12f && v < 0.88f;
    // At v = 0.6 the legs are centred 0.24 away from the middle, the same as the reach of the bar,
    // so it ends inside the strokes and does not stick out.
    const bool bar = std::abs(v - 0.6f) < 0.06f && std::abs(u - 0.5f) < 0.24f;
    return leg || bar ? Rgba{214, 48, 48, 255} : Rgba{240, 232, 210, 255};
}

Rgba TeddyBear(int x, int y, int w, int h) {
    const float px = x + 0.5f, py = y + 0.5f;
    const Rgba fur{150, 96, 54, 255}, light{204, 160, 112, 255};
    const float cx = w / 2.0f;
    // Eyes and nose come first because they lie on the head; tested later they would be covered by
    // fur. Their sizes are in texels and do not scale with the picture.
    if (InEllipse(px, py, cx - 3, h * 0.2f, 1.3f, 1.3f) || InEllipse(px, py, cx + 3, h * 0.2f, 1.3f, 1.3f))
        return {20, 16, 14, 255};  // eyes
    if (InEllipse(px, py, cx, h * 0.27f, 1.6f, 1.1f)) return {30, 22, 18, 255};  // nose
    const bool head = InEllipse(px, py, cx, h * 0.22f, w * 0.26f, h * 0.18f);
    const bool ears = InEllipse(px, py, cx - w * 0.22f, h * 0.07f, w * 0.1f, h * 0.07f) ||
                      InEllipse(px, py, cx + w * 0.22f, h * 0.07f, w * 0.1f, h * 0.07f);
    const bool body = InEllipse(px, py, cx, h * 0.6f, w * 0.3f, h * 0.24f);
    const bool arms = InEllipse(px, py, cx - w * 0.34f, h * 0.52f, w * 0.13f, h * 0.1f) ||
                      InEllipse(px, py, cx + w * 0.34f, h * 0.52f, w * 0.13f, h * 0.1f);
    const bool legs = InEllipse(px, py, cx - w * 0.2f, h * 0.86f, w * 0.15f, h * 0.11f) ||
                      InEllipse(px, py, cx + w * 0.2f, h * 0.86f, w * 0.15f, h * 0.11f);
    // All the parts share one fur colour, so overlaps need no order; a texel is clear only when it
    // is outside every one of them.
    if (!head && !ears && !body && !arms && !legs) return {};
    // The muzzle and the tummy. They only choose the colour of texels already known to belong to
    // the bear, so they cannot widen its outline.
    const bool pale = InEllipse(px, py, cx, h * 0.27f, w * 0.11f, h * 0.06f) ||
                      InEllipse(px, py, cx, h * 0.62f, w * 0.17f, h * 0.14f);
    return Shade(pale ? light : fur, 0.9f + 0.15f * Hash(x / 2, y / 2, 21));
}

// ---- Houses: built of breakable parts; the icon shows them standing together ----

struct HousePart {
    // Must equal the name of an entry in main's objects table; main stops with an error when it
    // finds no match.
    const char* object;  // a breakable object's picture
    int x, y;            // its top-left corner in the house picture, texels from the bottom-centre
};

// Parts are painted in list order, so a later one covers an earlier one where they overlap. The
// size must hold every part completely, because main does not clip them when it copies their
// texels.
struct HouseArt {
    const char* name;
    int width, height;
    std::vector<HousePart> parts;
};

// Keep in step with the layouts in tools/content/gen_objects.py (HOUSES).
const std::vector<HouseArt>& Houses() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Heights add up from the ground: the shed's walls are 94 high and start at y 94, and the
    // roof, 10 high, has its top at 104, the height of the picture.
    static const std::vector<HouseArt> houses = {
        {"WoodenShed", 140, 104, {{"ShedWall", -56, 94}, {"ShedWall", 44, 94}, {"ShedRoof", -65, 104}}},
        {"BrickHouse", 170, 116, {{"BrickWall", -70, 100}, {"BrickWall", 50, 100}, {"ConcreteSlab", -75, 116}}},
        {"Watchtower", 110, 134, {{"SteelPost", -45, 124}, {"SteelPost", 35, 124}, {"WoodenPlank", -50, 134}}},
    };
    return houses;
}

// Calls the painter once for each texel. Painters keep no state and see only the position and
// size, so painting an object again gives the same picture.
Image Paint(int w, int h, const Painter& p) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, p(x, y, w, h));
    return img;
}

// Copies a rectangle without clipping, so the caller must keep x0 + w and y0 + h within the
// source.
Image Crop(const Image& src, int x0, int y0, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.SetPixel(x, y, src.GetPixel(x0 + x, y0 + y));
    return out;
}

struct ObjectArt {
    const char* name;
    // A box 50 texels wide is one unit wide. Changing a size here also affects the houses that use
    // the part, whose positions are typed in by hand.
    int width, height;  // texels at 50 per world unit
    Painter painter;
};

struct ItemArt {
    const char* name;
    // Rows may differ in length, as ItemPicture stretches each one by itself; both ends of a row
    // keep their texels and only the middle grows.
    std::vector<std::string> rows;  // '.' clear, letters from the palette
};

// Capital and small letters are different colours. A new letter needs its own case, since '.'
// depends on the default returning a clear texel.
Rgba Palette(char c) {
    switch (c) {
        case 'S':
            return {200, 206, 214, 255};  // steel
        case 's':
            return {120, 128, 138, 255};  // steel edge
        case 'H':
            return {70, 44, 30, 255};  // dark handle
        case 'W':
            return {206, 160, 100, 255};  // light wood
        case 'w':
            return {150, 104, 60, 255};  // wood edge
        case 'T':
            return {220, 60, 50, 255};  // tape
        case 'C':
            return {190, 150, 100, 255};  // cardboard
        case 'c':
            return {130, 96, 60, 255};  // cardboard edge
        case 'K':
            return {54, 58, 64, 255};  // gunmetal
        case 'k':
            return {28, 30, 34, 255};  // black polymer
        case 'G':
            return {112, 118, 126, 255};  // light gunmetal
        case 'B':
            return {126, 78, 40, 255};  // walnut stock
        case 'b':
            return {84, 50, 26, 255};  // walnut edge
        case 'L':
            return {90, 200, 255, 255};  // laser glow
        case 'P':
            return {228, 232, 240, 255};  // white plastic
        case 'Y':
            return {214, 170, 60, 255};  // brass
        case 'O':
            return {150, 96, 50, 255};  // olive-brown furniture
        case 'R':
            return {196, 40, 36, 255};  // red paint
        case 'r':
            return {120, 22, 20, 255};  // red paint edge
        case 'F':
            return {255, 150, 40, 255};  // fire gem
        case 'f':
            return {255, 230, 120, 255};  // fire gem glint
        case 'I':
            return {110, 210, 255, 255};  // ice gem
        case 'i':
            return {230, 250, 255, 255};  // ice gem glint
        case 'g':
            return {80, 110, 50, 255};  // olive green
        case 'V':
            return {90, 70, 120, 255};  // speaker cone
        case 'A':
            return {236, 122, 32, 255};  // motor housing orange
        case 'a':
            return {162, 72, 18, 255};  // housing edge
        default:
            return {};
    }
}

// Each row is stretched to the item's width by repeating its middle texel, so the shapes stay short.
Image ItemPicture(const ItemArt& art, int width) {
    const int h = static_cast<int>(art.rows.size());
    Image img(width, h);
    for (int y = 0; y < h; ++y) {
        const std::string& row = art.rows[y];
        const int n = static_cast<int>(row.size());
        for (int x = 0; x < width; ++x) {
            const int head = n / 2, tail = n - head;
            // The first half of the row is copied at the left, the second half at the right, and
            // texel n / 2 fills the gap. A 14-letter knife row at width 50 puts letters 0 to 6 in
            // columns 0 to 6, letters 7 to 13 in columns 43 to 49, and letter 7 in all the columns
            // between.
            const int i = x < head ? x : x >= width - tail ? n - (width - x) : head;
            img.SetPixel(x, y, Palette(row[static_cast<size_t>(i)]));
        }
    }
    return img;
}

// A picture drawn texel for texel: every design texel becomes a scale x scale block.
Image BlockPicture(const std::vector<std::string>& rows, int scale) {
    const int h = static_cast<int>(rows.size());
    size_t widest = 0;
    // The longest row sets the width, so rows need not be padded: the bullet has rows of 10 and 11
    // letters and comes out 11 wide.
    for (const std::string& row : rows) widest = std::max(widest, row.size());
    const int w = static_cast<int>(widest);
    Image img(w * scale, h * scale);
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            const std::string& row = rows[static_cast<size_t>(y / scale)];
            const size_t i = static_cast<size_t>(x / scale);
            // Past the end of a short row the texel is clear. The test also keeps the index within
            // the string.
            img.SetPixel(x, y, Palette(i < row.size() ? row[i] : '.'));
        }
    return img;
}

struct BlockArt {
    const char* name;
    // Texels per design texel, at least 1 since BlockPicture divides by it. All these pictures are
    // saved at 100 texels per unit, so a design texel measures 1/50 unit at scale 2 and 1/100 at
    // scale 1, which allows finer detail for small things such as the pellet.
    int scale;
    std::vector<std::string> rows;
};

// The firearms (muzzle to the right, grip below the back) and the bullets, at 2 texels per design
// texel (50 design texels per world unit).
const std::vector<BlockArt>& Guns() {
    // The name becomes the file name in Items, so it must differ from those in ShapedBlades and
    // from the stretched items in main; otherwise two pictures would go to the same path.
    static const std::vector<BlockArt> guns = {
        {"Glock", 2,
         {".KKKKKKKKKKKKKKKK", ".KGGGGGGGGGGGGGGK", ".KKKKKKKKKKKKKKKK", ".kkkkkkkkkkkkkk..",
          ".kkkk.k..k.......", ".kkkk..kk........", ".kkkk............", "kkkk.............",
          "kkkk.............", "kkkk............."}},
        {"M4A1", 2,
         {"..........KKK.........................", "..........K.K.........................",
          "kkk....KKKKKKKKKKKKKKKKKK.............", "kkkkkkkKGGGGGGGGGGGGGGKKKKKKKKKKKKKKKK",
          "kkkkkkkKKKKKKKKKKKKKKKKKKkkkkkkk......", "kkk.....kkk..kkkk.kkkkkk..............",
          "........kkk...kk..kkkk................", ".......kkk.........kkk................",
          ".......kkk............................"}},
        {"Remington870", 2,
         {".............................................", "bbbb..KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "BBBBBBKGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGK", "BBBBBBKKKKKKKKKKbbbbbbbbbbbbbbbKKKKKKKKKKKKKK",
          "BBBBB...kk.k....BBBBBBBBBBBBBBB..............", "bbbb....kkk..................................",
          "bbb.........................................."}},
        {"M40S", 2,
         {"..........kkkkkkkkkkkk...............................",
          "..........kGGGGGGGGGGk...............................",
          "...........kk....kk..................................",
          "OOOO...OOOOOOOOOOOOOOOOOOKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "OOOOOOOOOOOOOOOOOOOOOOOOOOGGGGGGGGGGGGGGGGGGGGGGGGGGK",
          "OOOOOOOOOOOOkkOOOOOOOOOOOOKKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "OOOO....OO.kk.OOOOOOOOOO.............................",
          "ooo.....OO..........................................."}},
        {"LaserPistol", 2,
         {"..PPPPPPPPPPPPK..", ".PPPPPPPPPPPPPKLL", ".PLLLLLLLLLLLPKLL", ".PPPPPPPPPPPPPK..",
          ".kkkk.k..k.......", ".kkkk..kk........", ".kkkk............", "kkkk.............",
          "kkkk............."}},
        {"AK47", 2,
         {"...........................KK...........", "bbb.....KKKKKKKKKKKKKKKKKKKK.............",
          "BBBBBBBKGGGGGGGGGGGGGGKKKKKKKKKKKKKKKKKKK", "BBBBBBBKKKKKKKKKKKKKKKBBBBBBBBBKKkkkkk...",
          "BBBBB...kkk.KKKK.....BBBBBBBBB..........", "bbb.....kkk..KKKK........................",
          "........kkk...KKKK.......................", ".......kkk.....KKKK......................",
          ".......kkk......KKK......................", "................KK......................."}},
        {"Minigun", 2,
         {".............kkkkk..................................",
          "......KKKKKKKKKKKKKKKKKKKK..........................",
          "kkkk..KGGGGGGGGGGGGGGGGGGKGGGGGGGGGGGGGGGGGGGGGGGGGK",
          "kkkkkkKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "kkkkkkKGGGGGGGGGGGGGGGGGGKGGGGGGGGGGGGGGGGGGGGGGGGGK",
          "kkkk..KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "......KGGGGGGGGGGGGGGGGGGKGGGGGGGGGGGGGGGGGGGGGGGGGK",
          "......KKKKKKKKKKKKKKKKKKKK..........................",
          ".......YYYYYYYYYY...kkk.............................",
          ".......YYYYYYYYYY...kkk.............................",
          ".......YYYYYYYYYY..kkk.............................."}},
        {"Flamethrower", 2,
         {"......rrrrrrrrrr.........................", ".....rRRRRRRRRRRr........................",
          ".....rRRRRRRRRRRr..KKKKKKKKKKKKKKKKKKKKKK", "kkk..rRRRRRRRRRRrKKGGGGGGGGGGGGGGGGGGGGGFF",
          "kkkkkrRRRRRRRRRRrKKKKKKKKKKKKKKKKKKKKKKKFF", "kkk..rRRRRRRRRRRr...kk.k.................",
          ".....rRRRRRRRRRRr...kkk..................", "......rrrrrrrrrr...kkk..................."}},
        {"SonicBlaster", 2,
         {"..............KKKKKKKKKKK", ".............KVVVVVVVVVVK", "KKKKKKKKKKKKKVVVkkkkkVVVK",
          "KGGGGGGGGGGGKVVkkGGGkkVVK", "KGGGGGGGGGGGKVVkGGkGGkVVK", "KGGGGGGGGGGGKVVkkGGGkkVVK",
          "KKKKKKKKKKKKKVVVkkkkkVVVK", ".kkkk.k..k...KVVVVVVVVVVK", ".kkkk..kk.....KKKKKKKKKKK",
          ".kkkk....................", "kkkk.....................", "kkkk....................."}},
        {"FireStaff", 2,
         {"................................................fFF.....", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwYYFFFFf...",
          "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYFFFFFF..", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwYYFFFFf...",
          "................................................FFF....."}},
        {"IceStaff", 2,
         {"................................................iII.....", "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHSSIIIIi...",
          "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbSSIIIIII..", "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHSSIIIIi...",
          "................................................III....."}},
        {"ThrowingKnife", 2,
         {"......ssssssss......", "HHHHsSSSSSSSSSSSss..", "HHHHsSSSSSSSSSSSSSSs", "HHHHsSSSSSSSSSSSss..",
          "......ssssssss......"}},
        {"Javelin", 2,
         {"..........................................................ss..",
          "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwSSSSs",
          "..........................................................ss.."}},
        {"GrenadeLauncher", 2,
         {"...................................", "bbbb....KKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "BBBBBBBKGGGGGGGGGGGGGGGGGGGGGGGGGGK", "BBBBBBBKG.........................K",
          "BBBBBBBKGGGGGGGGGGGGGGGGGGGGGGGGGGK", "BBBBB..KKKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "bbb.....kkk.k........kkkk..........", "........kkkk.........kkkk..........",
          ".......kkk.........................", ".......kkk........................."}},
        {"HomingRocket", 2,
         {"..R..", ".RRR.", ".RRR.", "RRRRR", "RrRrR", "PPPPP", "PPPPP", "PKKKP", "PPPPP", "PPPPP", "PPPPP",
          "PPPPP", "PPPPP", "PPPPP", "PPPPP", "PPPPP", "PPPPP", "PPPPP", "PPPPP", "PPPPP", "PPPPP", "PPPPP",
          "RPPPR", "RRPRR", "RR.RR", "R...R", ".kkk.", ".kkk."}},
        {"Crossbow", 2,
         {"....................s.........", "...................sS.........", "..................sS..........",
          ".................sS...........", "bbbbbbbbbbbbbbbbSSbbbbbbbbbbGG", "BBBBBBBBBBBBBBBBSSBBBBBBBBBBGG",
          "bbbbbbbbkkkkbbbbSSbbbbbbbbbbGG", "........kkk......sS...........", "........kk........sS..........",
          "...................sS.........", "....................s........."}},
        {"ThrownKnife", 1,
         {"..........ssssssssss..........", "HHHHHHHHHsSSSSSSSSSSSSSSSss...", "HHHHHHHHHsSSSSSSSSSSSSSSSSSSss",
          "HHHHHHHHHsSSSSSSSSSSSSSSSSSSss", "HHHHHHHHHsSSSSSSSSSSSSSSSss...", "..........ssssssssss.........."}},
        {"ThrownJavelin", 2,
         {"wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwSSSs", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwSSSs"}},
        {"Bolt", 1,
         {"RR..................................s...", "RRRwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwSSSs",
          "RRRwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwSSSs", "RR..................................s..."}},
        {"LauncherGrenade", 1,
         {"..gggggg..", ".gggggggg.", "gggggggYYY", "ggggggggYY", "ggggggggYY", "gggggggYYY", ".gggggggg.",
          "..gggggg.."}},
        {"Bullet", 1, {"YYYYYYYYYY", "YYYYYYYYYYY", "YYYYYYYYYYY", "YYYYYYYYYY"}},
        {"Pellet", 1, {".GG.", "GGGG", "GGGG", ".GG."}},
    };
    return guns;
}

}  // namespace

// Hand weapons whose shapes do not stretch from one column: the trident's prongs, the katana's guard
// and curved tip, the chainsaw's motor and chain. Same scale as the firearms; the tip is on the right.
const std::vector<BlockArt>& ShapedBlades() {
    // These go through BlockPicture like the firearms. ItemPicture would repeat one middle letter
    // along the whole length and lose the alternating teeth of the chain and the wrapping of the
    // grip.
    static const std::vector<BlockArt> blades = {
        {"Trident", 2,
         {"......................................................sSSSSSSSSSSs....",
          "......................................................sS..............",
          "bwwwwwwwwwwwwwwwHHHHHHHHHHwwwwwwwwwwwwwwwwwwwwwwwwwwYYsSSSSSSSSSSSSs..",
          "bWWWWWWWWWWWWWWWHHHHHHHHHHWWWWWWWWWWWWWWWWWWWWWWWWWWYYsSSSSSSSSSSSSSSs",
          "bwwwwwwwwwwwwwwwHHHHHHHHHHwwwwwwwwwwwwwwwwwwwwwwwwwwYYsSSSSSSSSSSSSs..",
          "......................................................sS..............",
          "......................................................sSSSSSSSSSSs...."}},
        {"Katana", 2,
         {"kHkHkHkHkHkHkKKsssssssssssssssssssssssssssssssssssssssssss..",
          "HkHkHkHkHkHkHKKSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSs",
          "kHkHkHkHkHkHkKKPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP....."}},
        {"Chainsaw", 2,
         {"...kkkkkkkkkk................................", "..k..........k...............................",
          "aAAAAAAAAAAAAAAAa............................", "aAAAAAkkkAAAAAAAKSkSkSkSkSkSkSkSkSkSkSkSkSkS.",
          "aAAAAAkkkAAAAAAAKGGGGGGGGGGGGGGGGGGGGGGGGGGGS", "aAAAAAAAAAAAAAAAKGGGGGGGGGGGGGGGGGGGGGGGGGGGS",
          "aAAAAAAAAAAAAAAAKSkSkSkSkSkSkSkSkSkSkSkSkSkS.", "aaaaaaaaaaaaaaaaa............................",
          "..kk........kk..............................."}},
    };
    return blades;
}

// Returns 2 for wrong arguments, 1 as soon as a picture cannot be saved or a house part is
// unknown, and 0 when everything is written. Pictures saved before a failure stay on disk.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // Exactly one argument, or three with --stamp in the middle. Once this has passed, argc == 4
    // alone tells that a stamp file was asked for.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::fprintf(stderr, "usage: objectart OUT_DIR [--stamp FILE]\n");
        return 2;
    }
    const fs::path out = argv[1];
    // With an error code the calls do not throw. It is not examined here; a folder that could not
    // be made shows up as a failure of the first save into it.
    std::error_code ec;
    fs::create_directories(out / "Objects", ec);
    fs::create_directories(out / "Items", ec);
    // Breakable objects, each saved whole and in quarters. The house parts belong here too,
    // because the houses look up their pictures by name in this table.
    const ObjectArt objects[] = {
        {"WoodenBox", 50, 50, Crate},   {"PlasticBarrel", 36, 50, Barrel},   {"GlassPane", 10, 60, Glass},
        {"BrickBlock", 80, 60, Bricks}, {"ConcreteBlock", 50, 50, Concrete}, {"MetalBeam", 80, 16, Metal},
        {"IceBlock", 50, 50, Ice},      {"WoodenPlank", 100, 10, Planks},    {"WoodenTable", 70, 40, Table},
        // The houses' parts.
        {"ShedWall", 12, 94, Planks},   {"ShedRoof", 130, 10, Planks},       {"BrickWall", 20, 100, Bricks},
        {"ConcreteSlab", 150, 16, Concrete}, {"SteelPost", 10, 124, Metal},
    };
    // Toys use the same painters' interface but are saved only whole, without quarters.
    const ObjectArt toys[] = {
        {"Ball", 30, 30, Ball},         {"BeachBall", 44, 44, BeachBall},    {"RubberDuck", 36, 32, RubberDuck},
        {"ToyBlock", 26, 26, ToyBlock}, {"TeddyBear", 40, 50, TeddyBear},
    };
    int written = 0;
    // Every picture goes through this, so the count in the stamp is complete. It reports the
    // failing path itself, and callers only have to return 1.
    auto save = [&](const fs::path& file, const Image& img) {
        if (!bb::SavePngFile(file, img)) {
            std::fprintf(stderr, "objectart: cannot write %s\n", file.c_str());
            return false;
        }
        ++written;
        return true;
    };
    for (const ObjectArt& o : objects) {
        const Image whole = Paint(o.width, o.height, o.painter);
        if (!save(out / "Objects" / (std::string(o.name) + ".png"), whole)) return 1;
        // Halves round down, and the right and bottom pieces take the rest, so an odd size would
        // lose no row or column.
        const int hw = o.width / 2, hh = o.height / 2;
        // Piece i is in the right column when i is odd and in the bottom row when i is 2 or 3. The
        // 100 x 10 plank gives four pieces of 50 x 5 starting at (0, 0), (50, 0), (0, 5) and (50,
        // 5).
        const int xs[] = {0, hw, 0, hw}, ys[] = {0, 0, hh, hh};
        for (int i = 0; i < 4; ++i) {
            const Image piece =
                Crop(whole, xs[i], ys[i], i % 2 ? o.width - hw : hw, i < 2 ? hh : o.height - hh);
            if (!save(out / "Objects" / (std::string(o.name) + "_" + std::to_string(i) + ".png"), piece))
                return 1;
        }
    }
    for (const ObjectArt& o : toys)
        if (!save(out / "Objects" / (std::string(o.name) + ".png"), Paint(o.width, o.height, o.painter))) return 1;
    for (const HouseArt& house : Houses()) {
        Image icon(house.width, house.height);
        for (const HousePart& part : house.parts) {
            // The names are compared as std::string because == on two const char pointers would
            // compare addresses, not letters.
            const ObjectArt* art = nullptr;
            for (const ObjectArt& o : objects)
                if (std::string(o.name) == part.object) art = &o;
            if (!art) {
                std::fprintf(stderr, "objectart: house %s has no part %s\n", house.name, part.object);
                return 1;
            }
            const Image picture = Paint(art->width, art->height, art->painter);
            // Turns the part's position, measured from the bottom centre with y upwards, into a
            // top-left corner. For the shed's left wall: 140 / 2 - 56 = 14 and 104 - 94 = 10.
            // Clear texels are skipped in the copy so that a part does not wipe out what lies
            // behind it.
            const int left = house.width / 2 + part.x, top = house.height - part.y;
            for (int y = 0; y < art->height; ++y)
                for (int x = 0; x < art->width; ++x)
                    if (picture.GetPixel(x, y).a > 0) icon.SetPixel(left + x, top + y, picture.GetPixel(x, y));
        }
        if (!save(out / "Objects" / (std::string(house.name) + ".png"), icon)) return 1;
    }
    // Items at 100 texels per world unit.
    const ItemArt knife{
        "Knife", {"..........sss.", "HHHHHsSSSSSSSs", "HHHHHsSSSSSSs.", "HHHHHsSSSSSs..", "....ssss......"}};
    const ItemArt bat{"BaseballBat",
                      {"....wwwwwww.", "HHwWWWWWWWWw", "HHwWWWWWWWWw", "HHwWWWWWWWWw", "....wwwwwww."}};
    const ItemArt box{"CardboardBox", {"cccccc", "cCCTCc", "cCCTCc", "cCCTCc", "cCCTCc", "cccccc"}};
    const ItemArt sword{"Sword", {"....YY.........", "HHHHYYSSSSSSSSs", "HHHHYYSSSSSSSSS", "....YY........."}};
    const ItemArt axe{"Axe", {"............sSSs", "...........sSSSS", "HHwwwwwwwwwwSSSS", "HHwwwwwwwwwwSSSS",
                              "...........sSSSS", "............sSSs"}};
    const struct {
        const ItemArt* art;
        int width;
        int height;
    } items[] = {{&knife, 50, 0}, {&bat, 90, 0}, {&box, 40, 0}, {&sword, 110, 0}, {&axe, 80, 0}};
    for (const auto& item : items) {
        // This stretches the width only, so the height is still one texel per row; the branches
        // below deal with the height.
        Image img = ItemPicture(*item.art, item.width);
        // The box is square: its rows are stretched downwards as well.
        if (std::string(item.art->name) == "CardboardBox") {
            // The first two rows repeat the top edge and the last two the bottom edge, row 5.
            // Those between cycle through rows 1 to 4, which are identical, so the cycle leaves no
            // visible pattern.
            Image tall(item.width, item.width);
            for (int y = 0; y < item.width; ++y)
                for (int x = 0; x < item.width; ++x)
                    tall.SetPixel(x, y, img.GetPixel(x, y < 2 ? 0 : y >= item.width - 2 ? 5 : 1 + (y % 4)));
            img = std::move(tall);
        } else {
            // Each row is doubled: the knife's 5 rows become 10 texels, so at 100 texels per unit
            // it measures 0.5 by 0.1.
            Image tall(item.width, img.height * 2);
            for (int y = 0; y < tall.height; ++y)
                for (int x = 0; x < item.width; ++x) tall.SetPixel(x, y, img.GetPixel(x, y / 2));
            img = std::move(tall);
        }
        const fs::path file = out / "Items" / (std::string(item.art->name) + ".png");
        if (!save(file, img)) return 1;
        // The side file is written only after its picture was saved. replace_extension changes the
        // path it is called on, so it works on a copy of the const file.
        std::ofstream(fs::path(file).replace_extension(".json")) << "{\"pixelsPerUnit\": 100}\n";
    }
    // Shaped weapons are drawn at their final size, so they need neither a width nor the doubling
    // of rows used above.
    for (const BlockArt& blade : ShapedBlades()) {
        const fs::path file = out / "Items" / (std::string(blade.name) + ".png");
        if (!save(file, BlockPicture(blade.rows, blade.scale))) return 1;
        std::ofstream(fs::path(file).replace_extension(".json")) << "{\"pixelsPerUnit\": 100}\n";
    }
    for (const BlockArt& gun : Guns()) {
        const fs::path file = out / "Items" / (std::string(gun.name) + ".png");
        if (!save(file, BlockPicture(gun.rows, gun.scale))) return 1;
        std::ofstream(fs::path(file).replace_extension(".json")) << "{\"pixelsPerUnit\": 100}\n";
    }
    // Written last, and each failure returns earlier, so a fresh stamp means that all the pictures
    // were saved. The number counts pictures, quarters included, but not the side files.
    if (argc == 4) std::ofstream(argv[3]) << written << " pictures\n";
    return 0;
}
