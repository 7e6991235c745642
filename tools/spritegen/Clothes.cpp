/*
 * Paints the garments of an outfit in code and fits them to the human figure. Each garment except
 * the hat is drawn on a canvas the size of the body part it covers, so it can be laid over that
 * part pixel for pixel; the hat has its own size and carries an offset instead. DrawOutfit looks
 * up the outfit's palette, hands it to the drawing helpers and collects the pieces. ClothesJson
 * and DressedHuman each call DrawOutfit afresh, one to describe the pieces as text and the other
 * to put them on a drawn body. The helpers share one human layout, which keeps garment and body
 * sizes in step.
 */
#include "tools/spritegen/Clothes.h"

#include <array>
#include <cmath>

#include "tools/spritegen/Figures.h"
#include "tools/spritegen/JsonText.h"
#include "tools/spritegen/Kinds.h"
#include "tools/spritegen/Silhouettes.h"

namespace spritegen {

// The table is indexed by the enum's numeric value, so its order must match Slot exactly and a new
// slot needs an entry at the same position. The names also go into file names and the JSON, so
// renaming one changes the output.
std::string_view SlotName(Slot slot) {
    static constexpr std::array<std::string_view, 8> names = {"Hat",    "Shirt",  "RSleeve", "LSleeve",
                                                              "RPants", "LPants", "RShoe",   "LShoe"};
    return names[static_cast<std::size_t>(slot)];
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<OutfitInfo>& Outfits() {
    static const std::vector<OutfitInfo> outfits = {
        {Outfit::Police, "Police"},
        {Outfit::Chef, "Chef"},
        {Outfit::Sporty, "Sporty"},
        {Outfit::Knight, "Knight"},
        {Outfit::Riot, "Riot"},
    };
    return outfits;
}

// DrawHat uses this to choose a helmet instead of cloth headgear, so a further armoured outfit has
// to be added here as well as to the palette.
bool IsArmour(Outfit outfit) {
    return outfit == Outfit::Knight || outfit == Outfit::Riot;
}

std::string ClothesPiece::FileName() const {
    std::string name(SlotName(slot));
    // Index 0 adds no suffix: the upper right leg gives "RPants" and the lower one, with index 1,
    // gives "RPants1". Names stay distinct as long as no two pieces share both slot and index.
    if (index > 0) name += std::to_string(index);
    return name;
}

namespace {

// ColoursOf fills this by position and the members share one type, so reordering them would still
// compile but swap colours between garments.
struct Colours {
    Rgba hat, hatBand, shirt, shirtLow, trim, pants, shoes, sole;
};

// Sporty leaves the switch and takes the palette at the end, which also serves as the fallback, so
// a new outfit without a case of its own would come out in Sporty's colours.
Colours ColoursOf(Outfit outfit) {
    switch (outfit) {
        case Outfit::Police:
            return {Rgb(36, 48, 96),   Rgb(24, 28, 40), Rgb(120, 160, 220), Rgb(36, 48, 96),
                    Rgb(236, 196, 70), Rgb(36, 48, 96), Rgb(30, 30, 36),    Rgb(18, 18, 22)};
        case Outfit::Chef:
            return {Rgb(248, 248, 244), Rgb(226, 226, 220), Rgb(246, 246, 240), Rgb(246, 246, 240),
                    Rgb(210, 44, 50),   Rgb(40, 40, 44),    Rgb(34, 34, 38),    Rgb(20, 20, 24)};
        case Outfit::Knight:
            return {Rgb(176, 182, 192), Rgb(92, 98, 110),   Rgb(184, 190, 200), Rgb(150, 156, 168),
                    Rgb(214, 172, 62),  Rgb(156, 162, 174), Rgb(128, 134, 146), Rgb(72, 76, 86)};
        case Outfit::Riot:
            return {Rgb(34, 36, 42),    Rgb(64, 68, 78), Rgb(44, 48, 56), Rgb(36, 38, 46),
                    Rgb(196, 200, 210), Rgb(48, 52, 60), Rgb(22, 22, 26), Rgb(10, 10, 12)};
        case Outfit::Sporty:
            break;
    }
    return {Rgb(226, 52, 64),   Rgb(250, 250, 250), Rgb(226, 52, 64),   Rgb(36, 80, 170),
            Rgb(250, 250, 250), Rgb(36, 80, 170),   Rgb(246, 246, 246), Rgb(226, 52, 64)};
}

// Computed once and reused, so the garments and the body in DressedHuman are measured from the
// same layout.
const BodyLayout& HumanLayout() {
    static const BodyLayout layout = MakeLayout(InfoOf(Kind::Human).plan);
    return layout;
}

// Returns the hat picture and writes to `offset` how far its centre lies from the centre of the
// head picture, in pixels with y down. Each of the three branches sets its own offset, because
// each uses a different canvas size.
bb::Image DrawHat(Outfit outfit, const Colours& k, Vec& offset) {
    const PartLayout& head = HumanLayout()[Part::Head];
    const double cx = head.w * 0.47;  // the crown's centre over the skull
    if (IsArmour(outfit)) {
        // A helmet over the top of the head and down the back of the neck.
        const int w = head.w + 2, h = head.h / 2 + 5;
        Canvas c(w, h);
        c.SetShadeDepth(2);
        const int shell = c.AddTone(Tone::From(k.hat, true));
        // The ellipse's centre and vertical radius are both 0.62 of the height, so its top just
        // touches row 0. The box squares off the left 45 percent below 0.6 of the height, which
        // forms the neck guard at the back.
        c.Fill(Union(Ellipse({w / 2.0, h * 0.62}, w / 2.0, h * 0.62), Box(0, h * 0.6, w * 0.45, h)), shell);
        if (outfit == Outfit::Knight) {
            // A crest along the top and a dark eye slit towards the facing side.
            c.MarkLine({w * 0.2, 1}, {w * 0.75, 1}, k.trim);
            c.MarkLine({w * 0.55, h * 0.72}, {w - 1.0, h * 0.72}, Rgb(20, 20, 26));
            for (double x = 3; x < w * 0.5; x += 3) c.Mark(static_cast<int>(x), static_cast<int>(h * 0.55), k.hatBand);
        } else {
            // A clear visor over the face.
            const int visor = c.AddTone(Tone::From(Rgb(120, 168, 206)));
            c.Recolour(Box(w * 0.55, h * 0.5, w, h), visor);
            c.MarkLine({w * 0.55, h * 0.5}, {w - 1.0, h * 0.5}, k.hatBand);
            c.Mark(static_cast<int>(w * 0.8), static_cast<int>(h * 0.62), Rgb(230, 240, 250));
        }
        // Vertically this places the canvas top two pixels above the head picture: half the canvas
        // height is added back, so the top edge sits at -head.h / 2 - 2 whatever h is.
        offset = {cx + 1 - head.w / 2.0, -head.h / 2.0 - 1 + h / 2.0 - 1};
        return c.Render();
    }
    if (outfit == Outfit::Chef) {
        // A tall pleated toque.
        Canvas c(20, 20);
        const int cloth = c.AddTone(Tone::From(k.hat, true));
        c.Fill(Union(Ellipse({10, 7}, 8.5, 6), RoundBox(3, 8, 17, 19, 1.5)), cloth);
        const int band = c.AddTone(Tone::From(k.hatBand));
        c.Recolour(Box(0, 15, 20, 20), band);
        // The pleats stop at y 14, just above the band that begins at 15.
        for (double x : {7.0, 10.5, 14.0}) c.MarkLine({x, 5}, {x, 14}, Tone::From(k.hat).shade);
        // The crown is centred on the 20 pixel canvas, so x needs no correction. With the centre
        // 11 above the head's, the toque runs from 21 above to 1 above the head's middle.
        offset = {cx - head.w / 2.0, -11};
        return c.Render();
    }
    // A peaked cap, the peak towards the facing side.
    Canvas c(25, 13);
    const int crown = c.AddTone(Tone::From(k.hat, true));
    // The ellipse alone would span y 1 to 18; the box keeps what lies above y 10, leaving a dome
    // whose cut edge is then covered by the band at y 8 to 12.
    c.Fill(Intersect(Ellipse({10.5, 9.5}, 9.5, 8.5), Box(0, 0, 25, 10)), crown);
    const int band = c.AddTone(Tone::From(k.hatBand));
    c.Fill(RoundBox(1, 8, 20, 12, 1), band);
    const int peak = c.AddTone(Tone::From(Scale(k.hat, 0.8)));
    c.Fill(Polygon({{15, 9}, {24, 10}, {24, 12}, {15, 12}}), peak);
    if (outfit == Outfit::Police) {
        c.MarkShape(Box(12, 4, 14, 7), k.trim);
        c.Mark(13, 3, k.trim);
    } else {
        c.Mark(10, 2, Tone::From(k.hat).light);
        c.MarkLine({3, 5}, {18, 5}, k.hatBand);
    }
    // The canvas is wider than the crown to make room for the peak: its middle is at x 12.5 but
    // the crown's is at 10.5. Adding 2 therefore puts the crown, not the picture, over cx. The 13
    // rows run from 16 above to 3 above the head's middle.
    offset = {cx + 2 - head.w / 2.0, -9.5};
    return c.Render();
}

// Draws one of the two shirt pieces. The lower one is finished and returned inside the `lower`
// block, so the switch after it deals with the chest alone.
bb::Image DrawShirt(Outfit outfit, const Colours& k, bool lower) {
    const PartLayout& p = HumanLayout()[lower ? Part::BodyDown : Part::BodyUp];
    Canvas c(p.w, p.h);
    c.SetShadeDepth(4);
    const int cloth = c.AddTone(Tone::From(lower ? k.shirtLow : k.shirt, outfit == Outfit::Chef));
    c.Fill(lower ? BodyDownShape(p.w, p.h) : BodyUpShape(p.w, p.h), cloth);
    // Half a pixel right of the middle: on a part 24 wide this is 12.5, the centre of pixel column
    // 12. The chest and belt details are placed relative to it, so they move along if the part's
    // width changes.
    const double mid = p.w / 2.0 + 0.5;
    const Rgba dark = Tone::From(k.shirt).shade;
    if (lower) {
        if (outfit == Outfit::Police) {
            const int belt = c.AddTone(Tone::From(Rgb(24, 24, 28)));
            c.Recolour(Box(0, 3, p.w, 6), belt);
            c.MarkShape(Box(mid + 2, 3, mid + 4, 5), k.trim);
        } else if (outfit == Outfit::Chef) {
            const int apron = c.AddTone(Tone::From(Rgb(236, 236, 230)));
            // Runs from just left of the middle to the right edge, so the apron covers the front,
            // the side the figure faces, and leaves the back in shirt cloth.
            c.Recolour(Box(mid - 4, 0, p.w, p.h), apron);
            c.MarkLine({1, 4}, {p.w - 1.0, 4}, Tone::From(k.shirt).shade);
        } else if (outfit == Outfit::Knight) {
            // A plated skirt: overlapping bands.
            for (double y = 3; y < p.h - 1; y += 4) c.MarkLine({1, y}, {p.w - 1.0, y}, Tone::From(k.shirtLow).shade);
            c.MarkLine({1, 1}, {p.w - 1.0, 1}, k.trim);
        } else if (outfit == Outfit::Riot) {
            const int belt = c.AddTone(Tone::From(Rgb(20, 20, 24)));
            c.Recolour(Box(0, 2, p.w, 5), belt);
            c.MarkShape(Box(mid - 5, 5, mid - 2, 9), Tone::From(k.shirt).light);  // pouches
            c.MarkShape(Box(mid + 2, 5, mid + 5, 9), Tone::From(k.shirt).light);
        } else {
            const int stripe = c.AddTone(Tone::Flat(k.trim));
            c.Recolour(Box(0, 2, p.w, 4), stripe);
        }
        return c.Render();
    }
    switch (outfit) {
        case Outfit::Police: {
            // The open collar, a V seven pixels wide at the neck that closes at y 5.
            c.Recolour(Polygon({{mid - 3, 0}, {mid + 4, 0}, {mid + 0.5, 5}}),
                       c.AddTone(Tone::From(k.shirtLow)));
            // Painted after the collar because the tie starts at y 3, inside the V that reaches
            // down to y 5; the other way round the collar would cover the knot.
            const int tie = c.AddTone(Tone::From(Rgb(30, 36, 70)));
            c.Recolour(
                Polygon({{mid - 0.5, 3}, {mid + 1.5, 3}, {mid + 2, 15}, {mid + 0.5, 17}, {mid - 1, 15}}),
                tie);
            c.MarkShape(Box(mid + 4, 6, mid + 7, 9), k.trim);  // badge
            c.MarkLine({mid - 7, 7}, {mid - 3, 7}, dark);      // pocket
            c.MarkLine({mid - 7, 7}, {mid - 7, 10}, dark);
            c.MarkLine({mid - 3, 7}, {mid - 3, 10}, dark);
            break;
        }
        case Outfit::Chef: {
            const int scarf = c.AddTone(Tone::From(k.trim));
            c.Recolour(Box(mid - 4, 0, mid + 5, 4.5), scarf);
            // Two columns of buttons, each three pixels from the closing line at mid + 1. They
            // start at y 8 to clear the scarf, which ends at 4.5, and stop before the last three
            // rows.
            for (double y = 8; y < p.h - 3; y += 4) {
                c.MarkShape(Circle({mid - 2, y}, 0.8), Rgb(190, 190, 184));
                c.MarkShape(Circle({mid + 4, y}, 0.8), Rgb(190, 190, 184));
            }
            c.MarkLine({mid + 1, 4}, {mid + 1, p.h - 2.0}, Tone::From(k.shirt).shade);
            break;
        }
        case Outfit::Sporty: {
            const int stripe = c.AddTone(Tone::Flat(k.trim));
            c.Recolour(Box(mid - 4, 0, mid + 5, 2.5), stripe);
            c.Recolour(Box(mid - 1, 2, mid + 1, p.h), stripe);
            c.MarkLine({mid - 0.5, 3}, {mid - 0.5, p.h - 2.0}, Rgb(160, 160, 170));  // the zip
            break;
        }
        case Outfit::Knight: {
            // A breastplate: a ridge down the middle, a gilt collar and rivets along the edges.
            c.MarkLine({mid, 3}, {mid, p.h - 3.0}, Tone::From(k.shirt).light);
            c.MarkLine({mid + 1, 3}, {mid + 1, p.h - 3.0}, dark);
            c.Recolour(Box(mid - 4, 0, mid + 5, 2.5), c.AddTone(Tone::From(k.trim)));
            for (double y = 5; y < p.h - 2; y += 4) {
                // Columns 2 and p.w - 3 mirror each other: on a part 24 wide they are 2 and 21,
                // each with two columns outside it.
                c.Mark(2, static_cast<int>(y), dark);
                c.Mark(p.w - 3, static_cast<int>(y), dark);
            }
            break;
        }
        case Outfit::Riot: {
            // A padded vest: shoulder straps and chest pouches.
            const int pad = c.AddTone(Tone::From(Scale(k.shirt, 1.25)));
            c.Recolour(Box(mid - 7, 6, mid - 1, 12), pad);
            c.Recolour(Box(mid + 2, 6, mid + 8, 12), pad);
            c.MarkLine({mid - 6, 0}, {mid - 6, 6}, k.trim);
            c.MarkLine({mid + 6, 0}, {mid + 6, 6}, k.trim);
            break;
        }
    }
    return c.Render();
}

// Draws either half of either arm. `part` selects the layout, IsArmDown decides between cuff and
// shoulder details, and IsFarSide decides the final darkening.
bb::Image DrawSleeve(Outfit outfit, const Colours& k, Part part) {
    const PartLayout& p = HumanLayout()[part];
    Canvas c(p.w, p.h);
    const int cloth = c.AddTone(Tone::From(k.shirt, outfit == Outfit::Chef));
    c.Fill(LimbShape(p), cloth);
    const bool lower = IsArmDown(part);
    if (outfit == Outfit::Sporty) {
        const int stripe = c.AddTone(Tone::Flat(k.trim));
        c.Recolour(Box(p.w / 2.0 - 1, 0, p.w / 2.0 + 1, p.h), stripe);
    }
    if (lower) {
        // Rolled-up chef sleeves and cuffs: the end of the sleeve.
        const double end = outfit == Outfit::Chef ? p.joint.y + (p.tip.y - p.joint.y) * 0.55 : p.tip.y;
        c.Cut(Box(0, end + 0.5, p.w, p.h));
        // The police cuff has the shirt's own colour, so it is set apart by its seam rather than
        // by a contrasting shade.
        const int cuff = c.AddTone(Tone::From(outfit == Outfit::Police ? k.shirt : k.trim));
        c.Recolour(Box(0, end - 2, p.w, end + 1), cuff);
    } else if (outfit == Outfit::Police) {
        c.MarkShape(Box(2, p.joint.y, p.w - 2.0, p.joint.y + 2), k.hat);  // shoulder patch
    }
    if (outfit == Outfit::Knight) {
        // Plates overlapping down the arm; a gauntlet at the wrist.
        for (double y = p.joint.y + 3; y < p.h - 2; y += 4) c.MarkLine({1, y}, {p.w - 1.0, y}, Tone::From(k.shirt).shade);
        // Starts one row above the cuff painted earlier and runs to the bottom of the part, so it
        // replaces the trim colour at the wrist. Moving it before the cuff would bring the trim
        // back.
        if (lower) c.Recolour(Box(0, p.tip.y - 3, p.w, p.h), c.AddTone(Tone::From(k.shoes, true)));
    } else if (outfit == Outfit::Riot) {
        // A hard pad over the shoulder or the elbow.
        const int pad = c.AddTone(Tone::From(Rgb(28, 30, 34), true));
        // On the forearm the pad reaches two pixels past the elbow joint; on the upper arm it
        // reaches five past the shoulder joint.
        c.Recolour(Box(0, 0, p.w, p.joint.y + (lower ? 2 : 5)), pad);
    }
    // Darkened after rendering, so shading, outline and marks dim together. The factor equals the
    // one DrawFigure applies to far-side body parts; changing one alone would make cloth and skin
    // on that side disagree.
    if (IsFarSide(part)) {
        bb::Image img = c.Render();
        Darken(img, 0.8);
        return img;
    }
    return c.Render();
}

bb::Image DrawPants(Outfit outfit, const Colours& k, Part part) {
    const PartLayout& p = HumanLayout()[part];
    Canvas c(p.w, p.h);
    const int cloth = c.AddTone(Tone::From(k.pants));
    c.Fill(LimbShape(p), cloth);
    if (outfit == Outfit::Chef) {
        // Check trousers.
        const int check = c.AddTone(Tone::Flat(Rgb(236, 236, 230)));
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                // Integer halving groups pixels into 2 by 2 squares, and the parity of the sum
                // alternates them: (0, 0) gives 0 and is light, (2, 0) gives 1 and stays dark, (2,
                // 2) gives 2 and is light again.
                if (((x / 2) + (y / 2)) % 2 == 0) c.RecolourPixel(x, y, check);
            }
        }
    } else if (outfit == Outfit::Sporty) {
        const int stripe = c.AddTone(Tone::Flat(k.trim));
        c.Recolour(Box(p.w / 2.0 - 1, 0, p.w / 2.0 + 1, p.h), stripe);
    } else if (outfit == Outfit::Knight) {
        // Greaves: bands, and a round plate over the knee.
        for (double y = p.joint.y + 3; y < p.h - 2; y += 4) c.MarkLine({1, y}, {p.w - 1.0, y}, Tone::From(k.pants).shade);
        // Belongs to the thigh piece, whose tip is the knee; drawing it on the shin piece too
        // would give two plates.
        if (!IsLegDown(part)) c.Recolour(Circle({p.w / 2.0, p.tip.y - 1}, 2.5), c.AddTone(Tone::From(k.trim, true)));
    } else if (outfit == Outfit::Riot) {
        if (IsLegDown(part)) c.Recolour(Box(0, 0, p.w, p.joint.y + 5), c.AddTone(Tone::From(Rgb(28, 30, 34), true)));
    } else {
        // What remains here is Police: a crease one pixel right of the middle, running two pixels
        // past the lower joint.
        c.MarkLine({p.w / 2.0 + 1, p.joint.y}, {p.w / 2.0 + 1, p.tip.y + 2}, Tone::From(k.pants).shade);
    }
    bb::Image img = c.Render();
    if (IsFarSide(part)) Darken(img, 0.8);
    return img;
}

bb::Image DrawShoe(Outfit outfit, const Colours& k, Part part) {
    const PartLayout& p = HumanLayout()[part];
    Canvas c(p.w, p.h);
    c.SetShadeDepth(2);
    const int leather = c.AddTone(Tone::From(k.shoes, true));
    c.Fill(FootShape(p), leather);
    const int sole = c.AddTone(Tone::From(k.sole));
    // The sole takes the bottom three rows. The details added below end at p.h - 4, the row just
    // above it, so they stay on the upper.
    c.Recolour(Box(0, p.h - 3, p.w, p.h), sole);
    if (outfit == Outfit::Sporty) {
        c.MarkLine({p.w * 0.35, p.h - 4.0}, {p.w * 0.75, 3}, k.sole);
        c.Mark(static_cast<int>(p.w * 0.5), 2, Rgb(60, 60, 70));
    } else if (outfit == Outfit::Knight) {
        c.MarkLine({p.w * 0.3, 1}, {p.w * 0.3, p.h - 4.0}, Tone::From(k.shoes).shade);
        c.MarkLine({p.w * 0.6, 1}, {p.w * 0.6, p.h - 4.0}, Tone::From(k.shoes).shade);
    }
    bb::Image img = c.Render();
    if (IsFarSide(part)) Darken(img, 0.8);
    return img;
}

}  // namespace

// Returns 13 pieces: the hat, two for the shirt, two for each sleeve and trouser leg, and one for
// each shoe. Pieces other than the hat keep a default offset because their pictures have the size
// of the part they cover.
std::vector<ClothesPiece> DrawOutfit(const OutfitInfo& info) {
    const Colours k = ColoursOf(info.outfit);
    std::vector<ClothesPiece> pieces;
    Vec hatOffset;
    // DrawHat fills hatOffset through its reference, so it has to run before the offset is stored
    // in the piece.
    bb::Image hat = DrawHat(info.outfit, k, hatOffset);
    pieces.push_back({Slot::Hat, 0, Part::Head, std::move(hat), hatOffset});
    pieces.push_back({Slot::Shirt, 0, Part::BodyUp, DrawShirt(info.outfit, k, false), {}});
    pieces.push_back({Slot::Shirt, 1, Part::BodyDown, DrawShirt(info.outfit, k, true), {}});
    pieces.push_back({Slot::RSleeve, 0, Part::ArmUpR, DrawSleeve(info.outfit, k, Part::ArmUpR), {}});
    pieces.push_back({Slot::RSleeve, 1, Part::ArmDownR, DrawSleeve(info.outfit, k, Part::ArmDownR), {}});
    pieces.push_back({Slot::LSleeve, 0, Part::ArmUpL, DrawSleeve(info.outfit, k, Part::ArmUpL), {}});
    pieces.push_back({Slot::LSleeve, 1, Part::ArmDownL, DrawSleeve(info.outfit, k, Part::ArmDownL), {}});
    pieces.push_back({Slot::RPants, 0, Part::LegUpR, DrawPants(info.outfit, k, Part::LegUpR), {}});
    pieces.push_back({Slot::RPants, 1, Part::LegDownR, DrawPants(info.outfit, k, Part::LegDownR), {}});
    pieces.push_back({Slot::LPants, 0, Part::LegUpL, DrawPants(info.outfit, k, Part::LegUpL), {}});
    pieces.push_back({Slot::LPants, 1, Part::LegDownL, DrawPants(info.outfit, k, Part::LegDownL), {}});
    pieces.push_back({Slot::RShoe, 0, Part::FootR, DrawShoe(info.outfit, k, Part::FootR), {}});
    pieces.push_back({Slot::LShoe, 0, Part::FootL, DrawShoe(info.outfit, k, Part::FootL), {}});
    return pieces;
}

// Draws the whole outfit just to learn sizes and offsets; the pictures themselves are not saved
// here. Whoever saves them has to use FileName() plus ".png" for the entries to match.
std::string ClothesJson(const OutfitInfo& outfit) {
    Json doc;
    doc["outfit"] = std::string(outfit.name);
    doc["pixelsPerUnit"] = kPixelsPerUnit;
    Json pieces = Json::array();
    for (const ClothesPiece& piece : DrawOutfit(outfit)) {
        Json entry;
        entry["file"] = piece.FileName() + ".png";
        entry["slot"] = std::string(SlotName(piece.slot));
        entry["index"] = piece.index;
        entry["over"] = std::string(PartName(piece.over));
        entry["w"] = piece.image.width;
        entry["h"] = piece.image.height;
        // World units, y up: where the picture's centre sits relative to the part's centre.
        entry["offset"] = Pair({piece.offset.x / kPixelsPerUnit, -piece.offset.y / kPixelsPerUnit});
        pieces.push_back(entry);
    }
    doc["pieces"] = pieces;
    return DumpWithListedEntries(doc, "pieces");
}

// Dresses the body in two steps. Garments go in as overlays, which ComposeFigure trims to the
// outline of the part beneath; the hat must stick out past the head, so it is kept back and drawn
// last.
bb::Image DressedHuman(const OutfitInfo& outfit) {
    const BodyLayout& layout = HumanLayout();
    const PartImages body = DrawFigure(InfoOf(Kind::Human), layout);
    PartImages overlay;
    const ClothesPiece* hat = nullptr;
    const std::vector<ClothesPiece> pieces = DrawOutfit(outfit);
    for (const ClothesPiece& piece : pieces) {
        if (piece.slot == Slot::Hat) {
            // Points into `pieces`, which is const and lives until the function returns, so the
            // address stays good.
            hat = &piece;
            continue;
        }
        // There is one overlay per body part, so two garments on the same part would leave just
        // the later one. DrawOutfit gives each part at most one.
        overlay[static_cast<std::size_t>(piece.over)] = piece.image;
    }
    bb::Image figure = ComposeFigure(layout, body, &overlay);
    if (hat == nullptr) return figure;
    // The hat rides above the head, so grow the picture upwards to make room.
    const Placement at = PlaceStanding(layout);
    const PartLayout& head = layout[Part::Head];
    const std::size_t hi = static_cast<std::size_t>(Part::Head);
    // Turns the centre-to-centre offset into a top-left corner. For a head 30 wide, the 25 wide
    // cap has offset 14.1 + 2 - 15 = 1.1, and 15 + 1.1 - 12.5 = 3.6 rounds to 4 pixels right of
    // the head picture's edge.
    const int hx = at.x[hi] - at.minX +
                   static_cast<int>(std::lround(head.w / 2.0 + hat->offset.x - hat->image.width / 2.0));
    const int hy = at.y[hi] - at.minY +
                   static_cast<int>(std::lround(head.h / 2.0 + hat->offset.y - hat->image.height / 2.0));
    // Zero when the hat fits under the figure's top edge, otherwise negative. With hy = -7 the
    // result is 7 rows taller, the figure moves down to row 7 and the hat starts at row 0.
    const int top = std::min(0, hy);
    bb::Image out(figure.width, figure.height - top);
    Blit(out, figure, 0, -top);
    Blit(out, hat->image, hx, hy - top);
    return out;
}

}  // namespace spritegen
