/*
 * Checks the picture generator's output: the set of files, body-part silhouettes and sizes,
 * joints, wound colours, clothes, effects and flags. GenerateAll runs once behind Generated(), and
 * tests look up its pictures and parts.json texts by path through FindImage and FindText. Measure,
 * built on FloodCount, turns a picture into pixel and region counts that tests hold against
 * limits. The clothes test also draws a body and outfits afresh, and the last test generates
 * again, writes the result to a temporary folder and reads it back. The shared output is constant,
 * so the tests need no order among themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Png.h"
#include "tools/spritegen/Clothes.h"
#include "tools/spritegen/Figures.h"
#include "tools/spritegen/Kinds.h"
#include "tools/spritegen/Layout.h"
#include "tools/spritegen/SpriteGen.h"

namespace spritegen {
namespace {

// One generation shared by the tests: it is deterministic, so every test sees the same pictures.
const Output& Generated() {
    // Built on the first call and kept until the program ends, so the pointers FindImage and
    // FindText hand out stay valid in every test.
    static const Output output = GenerateAll();
    return output;
}

// Matches the full path exactly, folder and extension included, and returns null when nothing
// fits. Callers that dereference the result at once need the path to exist.
const bb::Image* FindImage(const std::string& path) {
    for (const auto& [name, image] : Generated().images) {
        if (name == path) return &image;
    }
    return nullptr;
}

const std::string* FindText(const std::string& path) {
    for (const auto& [name, text] : Generated().texts) {
        if (name == path) return &text;
    }
    return nullptr;
}

// The part's name is both the file name and its key in parts.json, for example
// Figures/Robot/Head.png and the entry "Head". Renaming a part changes both.
std::string PartPath(const KindInfo& kind, Part part) {
    return "Figures/" + std::string(kind.name) + "/" + std::string(PartName(part)) + ".png";
}

// Any alpha above 0 counts here, so a soft edge pixel is opaque to the flood fill although
// Coverage::opaque leaves it out.
bool Opaque(const bb::Image& img, int x, int y) {
    return img.GetPixel(x, y).a != 0;
}

// Pixels reachable from a start through 4-neighbours with the same opacity.
int FloodCount(const bb::Image& img, int sx, int sy, std::vector<char>& seen) {
    // The start pixel decides what is followed, so one function fills both solid pieces and clear
    // areas.
    const bool want = Opaque(img, sx, sy);
    std::queue<std::pair<int, int>> todo;
    todo.push({sx, sy});
    // Pixels are marked when queued, not when taken out. Otherwise two neighbours could queue the
    // same pixel and it would be counted twice.
    seen[sy * img.width + sx] = 1;
    int count = 0;
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        ++count;
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
            // The bounds test must come first: it keeps the index into seen within the picture.
            // Since seen outlives the call, regions filled earlier are skipped too.
            if (!img.Contains(nx[k], ny[k]) || seen[ny[k] * img.width + nx[k]]) continue;
            if (Opaque(img, nx[k], ny[k]) != want) continue;
            seen[ny[k] * img.width + nx[k]] = 1;
            todo.push({nx[k], ny[k]});
        }
    }
    return count;
}

// Result of Measure. The pixel counts and the region counts use different ideas of opaque: opaque
// wants alpha 255, while opaqueParts joins pixels of any alpha above 0.
struct Coverage {
    int opaque = 0;
    int partial = 0;  // alpha neither 0 nor 255
    // Turns false at the first pixel with any alpha in the outermost row or column on any side.
    bool frameClear = true;
    int opaqueParts = 0;  // 4-connected opaque pieces
    // Means holes only while frameClear is true. With a touched frame the background is not filled
    // beforehand, so its clear areas are counted here as well.
    int enclosedHoles = 0;
};

// One pass counts pixels and checks the frame, a second counts regions. A clear frame is a closed
// ring of connected pixels, so one fill from the corner reaches all background that touches it. A
// plain ring drawn in the middle then gives opaqueParts 1 and enclosedHoles 1.
Coverage Measure(const bb::Image& img) {
    Coverage c;
    std::vector<char> seen(static_cast<std::size_t>(img.width) * img.height, 0);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint8_t a = img.GetPixel(x, y).a;
            if (a == 255) ++c.opaque;
            if (a != 0 && a != 255) ++c.partial;
            const bool frame = x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1;
            if (frame && a != 0) c.frameClear = false;
        }
    }
    // Clear pixels connected to the frame are background; any other clear pixel is a hole inside.
    if (c.frameClear) FloodCount(img, 0, 0, seen);
    // Each unseen pixel starts a new region, and its fill marks the whole region, so a region adds
    // exactly one. Two solid pixels that touch only at a corner are two parts, since the fill does
    // not step diagonally.
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (seen[y * img.width + x]) continue;
            FloodCount(img, x, y, seen);
            (Opaque(img, x, y) ? c.opaqueParts : c.enclosedHoles) += 1;
        }
    }
    return c;
}

// Averages r + g + b over the pixels that are not fully clear, so the scale runs from 0 to 765.
// Leaving out clear pixels keeps the size of the background from changing the result, and a fully
// clear picture gives 0 instead of a division by zero.
double MeanBrightness(const bb::Image& img) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const auto c = img.GetPixel(x, y);
            if (c.a == 0) continue;
            sum += c.r + c.g + c.b;
            ++n;
        }
    }
    return n ? sum / n : 0;
}

// Collects the generated names and looks for every expected path among them. A missing or repeated
// name fails, while an additional picture that is not in the list passes.
TEST(SpriteGenTest, WritesEveryExpectedFile) {
    std::set<std::string> images;
    for (const auto& [name, image] : Generated().images) {
        // The set would silently swallow a repeated name, so the insert result is what reveals two
        // pictures sharing one path.
        EXPECT_TRUE(images.insert(name).second) << "twice: " << name;
        EXPECT_TRUE(image.IsConsistent() && image.width > 0 && image.height > 0) << name;
    }
    std::vector<std::string> expected = {"Debug/FiguresSheet.png"};
    for (const KindInfo& kind : Kinds()) {
        for (Part part : kAllParts) expected.push_back(PartPath(kind, part));
        expected.push_back("Icons/" + std::string(kind.name) + ".png");
        EXPECT_NE(FindText("Figures/" + std::string(kind.name) + "/parts.json"), nullptr) << kind.name;
    }
    for (const OutfitInfo& outfit : Outfits()) {
        for (const char* slot :
             {"Hat", "Shirt", "RSleeve", "LSleeve", "RPants", "LPants", "RShoe", "LShoe"}) {
            expected.push_back("Clothes/" + std::string(outfit.name) + "/" + slot + ".png");
        }
        expected.push_back("Icons/Clothes" + std::string(outfit.name) + ".png");
    }
    for (const char* fx :
         {"BloodDrop", "BloodSplat", "Spark", "Flame", "Smoke", "FreezeOverlay", "SuperIcon"}) {
        expected.push_back(std::string("FX/") + fx + ".png");
    }
    for (int team = 1; team <= 9; ++team) expected.push_back("FX/FlagTeam" + std::to_string(team) + ".png");
    for (const std::string& path : expected) EXPECT_TRUE(images.count(path)) << "missing " << path;
    EXPECT_EQ(Kinds().size(), 10u);
}

// A breakable mesh needs solid pictures: opaque inside one silhouette, clear around it, no soft edges.
TEST(SpriteGenTest, BodyPartsAreSolidSilhouettesOnClearBackground) {
    for (const KindInfo& kind : Kinds()) {
        for (Part part : kAllParts) {
            const bb::Image& img = *FindImage(PartPath(kind, part));
            const Coverage c = Measure(img);
            const std::string what = std::string(kind.name) + "/" + std::string(PartName(part));
            EXPECT_EQ(c.partial, 0) << what;
            EXPECT_TRUE(c.frameClear) << what;
            EXPECT_EQ(c.opaqueParts, 1) << what;
            EXPECT_EQ(c.enclosedHoles, 0) << what;
            // The area without the one-pixel border that must stay clear. The 22 by 24 human head
            // has 20 * 22 = 440 such pixels and needs more than 220 of them opaque; a skeleton
            // part needs more than a quarter of its own.
            const int inner = (img.width - 2) * (img.height - 2);
            EXPECT_GT(c.opaque, inner * (kind.kind == Kind::Skeleton ? 0.25 : 0.5)) << what;
        }
    }
}

// Pins the human's sizes to exact pixels, then compares the other plans with it: no kid part may
// be taller and no giant part narrower than the human's, equal sizes being allowed. It also ties
// each parts.json entry to its picture, so a size changed in one place alone fails.
TEST(SpriteGenTest, PartSizesFollowTheBodyPlans) {
    struct Size {
        Part part;
        int w, h;
    };
    // The ordinary person, the figure clothes are made for.
    const std::vector<Size> human = {
        {Part::Head, 22, 24},   {Part::BodyUp, 20, 24},   {Part::BodyDown, 18, 16},
        {Part::ArmUpR, 10, 24}, {Part::ArmDownR, 10, 23}, {Part::HandR, 9, 9},
        {Part::LegUpR, 11, 28}, {Part::LegDownR, 10, 27}, {Part::FootR, 15, 8},
        {Part::ArmUpL, 10, 24}, {Part::ArmDownL, 10, 23}, {Part::HandL, 9, 9},
        {Part::LegUpL, 11, 28}, {Part::LegDownL, 10, 27}, {Part::FootL, 15, 8}};
    const KindInfo& person = InfoOf(Kind::Human);
    for (const Size& s : human) {
        const bb::Image& img = *FindImage(PartPath(person, s.part));
        EXPECT_EQ(img.width, s.w) << PartName(s.part);
        EXPECT_EQ(img.height, s.h) << PartName(s.part);
    }
    const KindInfo& kid = InfoOf(Kind::Kid);
    const KindInfo& giant = InfoOf(Kind::Giant);
    for (Part part : kAllParts) {
        const bb::Image& p = *FindImage(PartPath(person, part));
        EXPECT_LE(FindImage(PartPath(kid, part))->height, p.height) << PartName(part);
        EXPECT_GE(FindImage(PartPath(giant, part))->width, p.width) << PartName(part);
        // Every picture is the size parts.json gives.
        for (const KindInfo& kind : Kinds()) {
            const auto doc =
                nlohmann::json::parse(*FindText("Figures/" + std::string(kind.name) + "/parts.json"));
            const auto& entry = doc["parts"][std::string(PartName(part))];
            const bb::Image& img = *FindImage(PartPath(kind, part));
            EXPECT_EQ(entry["w"].get<int>(), img.width) << kind.name << " " << PartName(part);
            EXPECT_EQ(entry["h"].get<int>(), img.height) << kind.name << " " << PartName(part);
        }
    }
}

// Assembling the skeleton from parts.json alone gives an upright figure with its joints on the pictures.
TEST(SpriteGenTest, PartsJsonAssemblesAStandingFigure) {
    // Rebuilds each figure from parts.json without using the generator's own layout, which proves
    // that the file holds enough to place the parts.
    for (const KindInfo& kind : Kinds()) {
        const auto doc =
            nlohmann::json::parse(*FindText("Figures/" + std::string(kind.name) + "/parts.json"));
        EXPECT_EQ(doc["kind"], std::string(kind.name));
        EXPECT_EQ(doc["pixelsPerUnit"], 50);
        EXPECT_EQ(doc["material"], std::string(kind.material));
        const auto& parts = doc["parts"];
        ASSERT_EQ(parts.size(), kPartCount) << kind.name;
        std::map<std::string, std::pair<double, double>> joint;  // world units, y up, root pivot at 0
        std::map<std::string, std::pair<double, double>> top, bottom;
        // Finds a joint as the parent's joint plus anchorInParent, going up until the root at 0,0,
        // and stores it in joint so that shared ancestors are worked out once. The lambda receives
        // itself as an argument because its auto variable cannot be used inside its own
        // initialiser. Parent links must not form a loop, or the recursion would not end.
        auto solve = [&](auto&& self, const std::string& name) -> std::pair<double, double> {
            if (auto it = joint.find(name); it != joint.end()) return it->second;
            const auto& e = parts[name];
            std::pair<double, double> j{0, 0};
            if (!e["parent"].is_null()) {
                const auto pj = self(self, e["parent"].get<std::string>());
                j = {pj.first + e["anchorInParent"][0].get<double>(),
                     pj.second + e["anchorInParent"][1].get<double>()};
            }
            return joint[name] = j;
        };
        int roots = 0;
        // The JSON object is walked in key order, so a part can come before its parent; solve
        // copes by working out the parent on demand.
        for (auto it = parts.begin(); it != parts.end(); ++it) {
            const auto& e = it.value();
            const std::string name = it.key();
            const double px = e["pivot"][0].get<double>();
            const double py = e["pivot"][1].get<double>();
            EXPECT_TRUE(px >= 0 && px <= 1 && py >= 0 && py <= 1) << name;
            if (e["parent"].is_null()) {
                ++roots;
            } else {
                // An unknown parent has to stop the test here, because solve would look it up
                // through a const reference, where a missing key is not allowed.
                ASSERT_TRUE(parts.contains(e["parent"].get<std::string>())) << name;
                // The joint lies on the part's own picture, in an opaque pixel.
                const bb::Image& img = *FindImage("Figures/" + std::string(kind.name) + "/" + name + ".png");
                // The pivot is a fraction measured from the bottom left, while picture rows count
                // down from the top, hence 1 - py. With py 0.75 in a picture 24 pixels high, the
                // joint is in row 6.
                EXPECT_TRUE(
                    Opaque(img, static_cast<int>(px * img.width), static_cast<int>((1 - py) * img.height)))
                    << kind.name << " " << name;
            }
            const auto j = solve(solve, name);
            // Pixels become world units at the 50 per unit checked above. A part 24 pixels high is
            // 0.48 units; with py 0.25 its top lies 0.36 above the joint and its bottom 0.12
            // below.
            const double h = e["h"].get<int>() / 50.0;
            top[name] = {j.first, j.second + (1 - py) * h};
            bottom[name] = {j.first, j.second - py * h};
        }
        // A second root would also be placed at 0,0, so its whole branch would be solved without
        // any link to the body.
        EXPECT_EQ(roots, 1) << kind.name;
        // Head on top, feet at the bottom, left and right limbs level with each other.
        const double headTop = top["Head"].second;
        // The right foot's bottom is the reference for the ground; the loops below allow other
        // parts to pass it, or the head's top, by no more than a thousandth of a unit.
        const double feet = bottom["FootR"].second;
        for (auto& [name, t] : top) EXPECT_LE(t.second, headTop + 1e-3) << kind.name << " " << name;
        for (auto& [name, b] : bottom) EXPECT_GE(b.second, feet - 1e-3) << kind.name << " " << name;
        EXPECT_NEAR(bottom["FootL"].second, feet, 1e-9);
        EXPECT_NEAR(joint["HandR"].second, joint["HandL"].second, 1e-9);
        EXPECT_GT(bottom["Head"].second, bottom["BodyUp"].second);
        EXPECT_GT(joint["LegUpR"].second, joint["LegDownR"].second);
        EXPECT_GT(joint["LegDownR"].second, joint["FootR"].second);
        // In world units: the kid's limits equal 45 to 70 pixels, those of the other kinds 75 to
        // 95.
        const double height = headTop - feet;
        if (kind.kind == Kind::Kid) {
            EXPECT_GT(height, 0.9);
            EXPECT_LT(height, 1.4);
        } else {
            EXPECT_GT(height, 1.5) << kind.name;
            EXPECT_LT(height, 1.9) << kind.name;
        }
    }
}

// Compares the wound colours in parts.json with the KindInfo values byte for byte, then makes sure
// that no body picture already contains the minor one.
TEST(SpriteGenTest, WoundColoursAreExactBytesNotFoundInThePicture) {
    for (const KindInfo& kind : Kinds()) {
        const auto doc =
            nlohmann::json::parse(*FindText("Figures/" + std::string(kind.name) + "/parts.json"));
        for (const char* key : {"woundMinor", "woundMajor"}) {
            const auto& c = doc[key];
            // Must be fatal, because the fourth channel is read below and rgba reads all four.
            ASSERT_EQ(c.size(), 4u) << kind.name << " " << key;
            for (const auto& channel : c) {
                EXPECT_TRUE(channel.is_number_integer()) << kind.name << " " << key;
                EXPECT_GE(channel.get<int>(), 0);
                EXPECT_LE(channel.get<int>(), 255);
            }
            EXPECT_EQ(c[3], 255) << kind.name << " " << key;
        }
        const auto rgba = [&](const char* key) {
            const auto& c = doc[key];
            return Rgba{c[0].get<uint8_t>(), c[1].get<uint8_t>(), c[2].get<uint8_t>(), c[3].get<uint8_t>()};
        };
        EXPECT_EQ(rgba("woundMinor"), kind.woundMinor);
        EXPECT_EQ(rgba("woundMajor"), kind.woundMajor);
        EXPECT_NE(kind.woundMinor, kind.woundMajor);
        // Major is the darker, deeper wound.
        EXPECT_LT(kind.woundMajor.r + kind.woundMajor.g + kind.woundMajor.b,
                  kind.woundMinor.r + kind.woundMinor.g + kind.woundMinor.b)
            << kind.name;
        // Only flesh kinds are held to a clearly red wound, and zombies and skeletons are exempt
        // whatever their material.
        if (std::string(kind.material) == "FLESH" && kind.kind != Kind::Zombie &&
            kind.kind != Kind::Skeleton) {
            EXPECT_GT(kind.woundMinor.r, kind.woundMinor.g + 100) << kind.name;  // reads as blood
        }
        // A pixel already in the Minor colour would turn Major at the first blow instead of Minor.
        for (Part part : kAllParts) {
            const bb::Image& img = *FindImage(PartPath(kind, part));
            for (int y = 0; y < img.height; ++y) {
                for (int x = 0; x < img.width; ++x) {
                    // Fatal so that the first clash ends the test; a non-fatal check could print a
                    // message for each pixel of a filled area.
                    ASSERT_NE(img.GetPixel(x, y), kind.woundMinor) << kind.name << " " << PartName(part);
                }
            }
        }
    }
    EXPECT_GT(InfoOf(Kind::Robot).woundMajor.b, InfoOf(Kind::Robot).woundMajor.r);  // oil's blue sheen
    EXPECT_EQ(InfoOf(Kind::Robot).material, "METAL");
    EXPECT_EQ(InfoOf(Kind::WoodenDummy).material, "WOODS");
}

// The R parts are taken as the near side and the L parts as the far side. Equal sizes are required
// as well, so the pair differs in shade and not in scale.
TEST(SpriteGenTest, FarLimbsAreDarkerThanNearOnes) {
    const std::vector<std::pair<Part, Part>> pairs = {
        {Part::ArmUpR, Part::ArmUpL}, {Part::ArmDownR, Part::ArmDownL}, {Part::HandR, Part::HandL},
        {Part::LegUpR, Part::LegUpL}, {Part::LegDownR, Part::LegDownL}, {Part::FootR, Part::FootL}};
    for (const KindInfo& kind : Kinds()) {
        for (auto [nearPart, farPart] : pairs) {
            const bb::Image& n = *FindImage(PartPath(kind, nearPart));
            const bb::Image& f = *FindImage(PartPath(kind, farPart));
            EXPECT_EQ(n.width, f.width);
            EXPECT_EQ(n.height, f.height);
            // The far limb must be more than a tenth darker: a near mean of 400 needs a far mean
            // below 360.
            EXPECT_LT(MeanBrightness(f), MeanBrightness(n) * 0.9) << kind.name << " " << PartName(farPart);
        }
    }
}

TEST(SpriteGenTest, ClothesLieOverTheOrdinaryPersonsParts) {
    // The body is drawn here from the human plan, so the clothes are measured against the very
    // parts they are made for.
    const BodyLayout layout = MakeLayout(InfoOf(Kind::Human).plan);
    const PartImages body = DrawFigure(InfoOf(Kind::Human), layout);
    for (const OutfitInfo& outfit : Outfits()) {
        const std::vector<ClothesPiece> pieces = DrawOutfit(outfit);
        // Several pieces may share a slot and still count once, so the size check at the end asks
        // for all eight slots to be filled, not for eight pieces.
        std::set<Slot> slots;
        for (const ClothesPiece& piece : pieces) {
            slots.insert(piece.slot);
            const std::string what = std::string(outfit.name) + "/" + piece.FileName();
            EXPECT_TRUE(Measure(piece.image).frameClear) << what;
            // The drawn piece must equal the generated file of the same name, which ties
            // DrawOutfit to what GenerateAll puts out.
            EXPECT_EQ(*FindImage("Clothes/" + std::string(outfit.name) + "/" + piece.FileName() + ".png"),
                      piece.image);
            // A hat is placed by its offset and need not match a part's size, so it skips the
            // covering checks. A negative y points up here.
            if (piece.slot == Slot::Hat) {
                EXPECT_LT(piece.offset.y, 0) << what;  // above the head's centre
                continue;
            }
            // The body pictures are indexed by the numeric value of Part, so the order of that
            // enum has to match the order of the array.
            const bb::Image& part = body[static_cast<std::size_t>(piece.over)];
            ASSERT_EQ(piece.image.width, part.width) << what;
            ASSERT_EQ(piece.image.height, part.height) << what;
            // Further pieces of a slot must have the part's size and a clear frame, but they may
            // cover as little as they like.
            if (piece.index != 0) continue;
            // The main piece covers its part (the mask trims anything outside the part).
            int covered = 0;
            int total = 0;
            for (int y = 0; y < part.height; ++y) {
                for (int x = 0; x < part.width; ++x) {
                    if (!Opaque(part, x, y)) continue;
                    ++total;
                    // The bool adds 0 or 1. Only pixels where the part itself is opaque are looked
                    // at, so cloth outside the silhouette cannot raise the share.
                    covered += Opaque(piece.image, x, y);
                }
            }
            EXPECT_GT(covered, total * 0.9) << what;
        }
        EXPECT_EQ(slots.size(), 8u) << outfit.name;
    }
}

TEST(SpriteGenTest, EffectsAndIcons) {
    for (const KindInfo& kind : Kinds()) {
        const bb::Image& icon = *FindImage("Icons/" + std::string(kind.name) + ".png");
        EXPECT_EQ(icon.width, 128);
        EXPECT_EQ(icon.height, 128);
        EXPECT_EQ(icon.GetPixel(0, 0).a, 0);
        // Integer division gives 2730, so an icon needs at least 2731 fully opaque pixels of its
        // 16384; soft edge pixels do not help.
        EXPECT_GT(Measure(icon).opaque, 128 * 128 / 6) << kind.name;  // large, not a speck
    }
    const bb::Image& smoke = *FindImage("FX/Smoke.png");
    EXPECT_GT(smoke.GetPixel(smoke.width / 2, smoke.height / 2).a, 120);
    EXPECT_EQ(smoke.GetPixel(0, 0).a, 0);
    EXPECT_GT(Measure(smoke).partial, 0);  // soft edge
    // The freeze tile is see-through everywhere so the part shows beneath it.
    const bb::Image& ice = *FindImage("FX/FreezeOverlay.png");
    int translucent = 0;
    for (int y = 0; y < ice.height; ++y) {
        for (int x = 0; x < ice.width; ++x) {
            const auto c = ice.GetPixel(x, y);
            // Both comparisons are strict, so alpha 61 to 239 counts. More than nine tenths of the
            // tile must lie in that range, which leaves room for a few clear or solid pixels.
            translucent += c.a > 60 && c.a < 240;
            // Holds for every pixel, clear ones included, so their hidden colour may not be redder
            // than it is blue either.
            EXPECT_GE(c.b, c.r);
        }
    }
    EXPECT_GT(translucent, ice.width * ice.height * 9 / 10);
}

// Each team has its own flag: a cloth of its own colour with its number inked in white.
TEST(SpriteGenTest, NineTeamFlagsDifferInColourAndNumber) {
    std::vector<const bb::Image*> flags;
    // Despite the name, each entry lists single white pixels as y * width + x. The fixed scan
    // order makes two lists equal exactly when the same positions are inked, given equal widths.
    std::vector<std::vector<int>> inkRows;
    for (int team = 1; team <= 9; ++team) {
        const bb::Image* flag = FindImage("FX/FlagTeam" + std::to_string(team) + ".png");
        ASSERT_TRUE(flag) << team;
        flags.push_back(flag);
        std::vector<int> ink;
        for (int y = 0; y < flag->height; ++y)
            for (int x = 0; x < flag->width; ++x)
                if (flag->GetPixel(x, y) == Rgb(255, 255, 255)) ink.push_back(y * flag->width + x);
        // Guards the comparison below: a flag without any number would have an empty list, which
        // still differs from the eight others.
        EXPECT_GE(ink.size(), 9u) << "team " << team << " has a readable number";
        inkRows.push_back(ink);
    }
    // Starting b after a visits each of the 36 pairs once and never compares a flag with itself.
    for (size_t a = 0; a < flags.size(); ++a)
        for (size_t b = a + 1; b < flags.size(); ++b) {
            EXPECT_NE(inkRows[a], inkRows[b]) << "numbers of teams " << a + 1 << " and " << b + 1;
            // The cloth next to the pole carries the team colour.
            EXPECT_NE(flags[a]->GetPixel(5, 12), flags[b]->GetPixel(5, 12)) << "colours of " << a + 1 << ", " << b + 1;
        }
}

TEST(SpriteGenTest, OutputIsDeterministicAndSurvivesTheFiles) {
    const Output again = GenerateAll();
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(again.images.size(), Generated().images.size());
    for (std::size_t i = 0; i < again.images.size(); ++i) {
        EXPECT_EQ(again.images[i].first, Generated().images[i].first);
        // Comparing encoded bytes covers the PNG encoder too: it must give the same file for the
        // same pixels.
        EXPECT_EQ(bb::EncodePng(again.images[i].second), bb::EncodePng(Generated().images[i].second))
            << again.images[i].first;
    }
    EXPECT_EQ(again.texts, Generated().texts);

    // A folder of this process alone: other build trees may run the same test at the same time.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brawlbox_spritegen_test_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since a failed ASSERT
    // returns before the clean-up at the end.
    std::filesystem::remove_all(dir);
    std::string error;
    ASSERT_TRUE(WriteAll(again, dir, error)) << error;
    for (const auto& [name, image] : again.images) {
        const auto back = bb::LoadPngFile(dir / name);
        ASSERT_TRUE(back.has_value()) << name;
        // The picture read back must equal the one in memory, so a lossy step in writing or
        // loading would show here.
        EXPECT_EQ(*back, image) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "Figures/Robot/parts.json"));
    // A path that cannot be a folder is reported, not ignored.
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "blocker") << "x"; }
    // The target is an ordinary file, so no folder can be made at or below it, and WriteAll has to
    // return false with a message.
    EXPECT_FALSE(WriteAll(again, dir / "blocker", error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace spritegen
