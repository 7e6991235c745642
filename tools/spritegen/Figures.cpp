/*
 * Draws the parts of a figure and assembles them into one picture, either standing or bent into a
 * pose. DrawFigure makes one image per body part; PlaceStanding follows the parent links to find
 * where each belongs, and ComposeFigure pastes them there in drawing order. ComposePosed walks the
 * same links itself because it also accumulates rotation. Image, position and pose arrays are
 * indexed by the numeric value of Part, so they must come from the same layout.
 */
#include "tools/spritegen/Figures.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/PartArt.h"

namespace spritegen {

// Kinds without a painter of their own fall to the flesh painter. The far-side limbs are darkened
// afterwards, whichever painter made them, to set them back from the near ones.
PartImages DrawFigure(const KindInfo& kind, const BodyLayout& layout) {
    PartImages images;
    for (Part part : kAllParts) {
        bb::Image& img = images[static_cast<std::size_t>(part)];
        switch (kind.kind) {
            case Kind::Robot:
                img = DrawRobotPart(kind, layout, part);
                break;
            case Kind::WoodenDummy:
                img = DrawWoodPart(kind, layout, part);
                break;
            case Kind::Skeleton:
                img = DrawBonePart(kind, layout, part);
                break;
            default:
                img = DrawFleshPart(kind, layout, part);
                break;
        }
        if (IsFarSide(part)) Darken(img, 0.8);
    }
    return images;
}

// Draws `src` over `dst` with its top-left corner at (x, y). Clear pixels are skipped and opaque
// ones copied, so blending is left to the partly transparent ones.
void Blit(bb::Image& dst, const bb::Image& src, int x, int y) {
    for (int j = 0; j < src.height; ++j) {
        for (int i = 0; i < src.width; ++i) {
            const Rgba c = src.GetPixel(i, j);
            if (c.a == 0) continue;
            if (c.a == 255) {
                dst.SetPixel(x + i, y + j, c);
            } else {
                const Rgba under = dst.GetPixel(x + i, y + j);
                const double a = c.a / 255.0;
                Rgba out = Mix(under, WithAlpha(c, 255), a);
                // Replaces the alpha Mix produced with the combined coverage: 128 over 100 gives
                // 128 + 100 * (1 - 0.502), about 178.
                out.a = ClampByte(c.a + under.a * (1 - a));
                dst.SetPixel(x + i, y + j, out);
            }
        }
    }
}

bb::Image ScaleUp(const bb::Image& src, int factor) {
    bb::Image out(src.width * factor, src.height * factor);
    for (int y = 0; y < out.height; ++y) {
        // Integer division repeats each source pixel in a block: with factor 3, columns 0 to 2
        // read source column 0. The factor must be at least 1.
        for (int x = 0; x < out.width; ++x) out.SetPixel(x, y, src.GetPixel(x / factor, y / factor));
    }
    return out;
}

Placement PlaceStanding(const BodyLayout& layout) {
    // Joint positions in pixels relative to the root pivot, y down as in pictures.
    std::array<Vec, kPartCount> joint{};
    std::array<bool, kPartCount> done{};
    Placement out;
    out.minX = out.minY = INT_MAX;
    out.maxX = out.maxY = INT_MIN;
    // Finds a joint by solving its parent first and remembers the result, so kAllParts may list
    // parts in any order. The lambda receives itself as `self` in order to recurse; the parent
    // links must not form a loop.
    auto solve = [&](auto&& self, Part part) -> Vec {
        const std::size_t i = static_cast<std::size_t>(part);
        if (done[i]) return joint[i];
        const PartLayout& p = layout[part];
        Vec j{0, 0};
        if (p.hasParent) {
            const Vec pj = self(self, p.parent);
            const PartLayout& parent = layout[p.parent];
            // The anchor is measured in the parent's picture, like the parent's joint. With the
            // parent joint placed at (0, 0), parent.joint (10, 4) and anchor (10, 24), the child's
            // joint lands at (0, 20).
            j = {pj.x + p.anchor.x - parent.joint.x, pj.y + p.anchor.y - parent.joint.y};
        }
        done[i] = true;
        joint[i] = j;
        return j;
    };
    for (Part part : kAllParts) {
        const std::size_t i = static_cast<std::size_t>(part);
        const PartLayout& p = layout[part];
        const Vec j = solve(solve, part);
        // Just the final corner is rounded; the joints keep their fractions, so rounding errors do
        // not add up along a limb.
        out.x[i] = static_cast<int>(std::lround(j.x - p.joint.x));
        out.y[i] = static_cast<int>(std::lround(j.y - p.joint.y));
        out.minX = std::min(out.minX, out.x[i]);
        out.minY = std::min(out.minY, out.y[i]);
        out.maxX = std::max(out.maxX, out.x[i] + p.w);
        out.maxY = std::max(out.maxY, out.y[i] + p.h);
    }
    return out;
}

bb::Image ComposeFigure(const BodyLayout& layout, const PartImages& images) {
    return ComposeFigure(layout, images, nullptr);
}

bb::Image ComposeFigure(const BodyLayout& layout, const PartImages& images, const PartImages* overlay) {
    const Placement at = PlaceStanding(layout);
    bb::Image out(at.maxX - at.minX, at.maxY - at.minY);
    std::array<Part, kPartCount> order = kAllParts;
    // Parts with a lower order are drawn first and end up behind. The stable sort keeps parts of
    // equal order in their kAllParts sequence.
    std::stable_sort(order.begin(), order.end(),
                     [&](Part a, Part b) { return layout[a].order < layout[b].order; });
    for (Part part : order) {
        const std::size_t i = static_cast<std::size_t>(part);
        Blit(out, images[i], at.x[i] - at.minX, at.y[i] - at.minY);
        // A zero-width overlay means nothing is worn on this part.
        if (overlay == nullptr || (*overlay)[i].width == 0) continue;
        // Works on a copy so the caller's overlay is unchanged. Cloth is erased wherever the body
        // part is clear, which compares equal coordinates and so needs both pictures to share a
        // top-left corner.
        bb::Image masked = (*overlay)[i];
        for (int y = 0; y < masked.height; ++y) {
            for (int x = 0; x < masked.width; ++x) {
                if (images[i].GetPixel(x, y).a == 0) masked.SetPixel(x, y, {});
            }
        }
        // Pasted right after its own part, so parts later in the order cover body and garment
        // alike.
        Blit(out, masked, at.x[i] - at.minX, at.y[i] - at.minY);
    }
    return out;
}

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned by 90 degrees
// becomes (0, 1).
Vec Rotate(Vec v, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Nearest-neighbour drawing of a part turned by `radians` about its joint, the joint landing at `at`.
void BlitTurned(bb::Image& dst, const bb::Image& src, Vec joint, Vec at, double radians, int zoom) {
    // The turned corners of the source give the area of `dst` that has to be visited.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (Vec corner : {Vec{0, 0}, Vec{double(src.width), 0}, Vec{0, double(src.height)},
                       Vec{double(src.width), double(src.height)}}) {
        const Vec r = Rotate({(corner.x - joint.x) * zoom, (corner.y - joint.y) * zoom}, radians);
        minX = std::min(minX, at.x + r.x);
        maxX = std::max(maxX, at.x + r.x);
        minY = std::min(minY, at.y + r.y);
        maxY = std::max(maxY, at.y + r.y);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
            // Goes backwards from each target pixel to the source. Pushing source pixels forwards
            // instead would leave holes in turned or enlarged parts.
            const Vec local = Rotate({x + 0.5 - at.x, y + 0.5 - at.y}, -radians);
            // Rounds down rather than towards zero: -0.3 must become -1, since a plain cast would
            // give 0 and smear the first column outwards.
            const int sx = static_cast<int>(std::floor(local.x / zoom + joint.x));
            const int sy = static_cast<int>(std::floor(local.y / zoom + joint.y));
            const Rgba c = src.GetPixel(sx, sy);
            if (c.a != 0) dst.SetPixel(x, y, c);
        }
    }
}

}  // namespace

bb::Image ComposePosed(const BodyLayout& layout, const PartImages& images, const Pose& pose, int zoom) {
    // Joint positions and turns, parents before children (the part list is in that order for limbs).
    std::array<Vec, kPartCount> at{};
    std::array<double, kPartCount> turn{};
    std::array<bool, kPartCount> done{};
    // A square work area with the root joint in the middle, leaving 80 unscaled pixels on each
    // side for outstretched limbs.
    const int side = 160 * zoom;
    auto solve = [&](auto&& self, Part part) -> void {
        const std::size_t i = static_cast<std::size_t>(part);
        if (done[i]) return;
        const PartLayout& p = layout[part];
        if (!p.hasParent) {
            at[i] = {side / 2.0, side / 2.0};
            turn[i] = pose[i] * kDegrees;
        } else {
            self(self, p.parent);
            const std::size_t pi = static_cast<std::size_t>(p.parent);
            const PartLayout& parent = layout[p.parent];
            const Vec offset = Rotate(
                {(p.anchor.x - parent.joint.x) * zoom, (p.anchor.y - parent.joint.y) * zoom}, turn[pi]);
            at[i] = {at[pi].x + offset.x, at[pi].y + offset.y};
            // Turns add up along the chain: a forearm posed at -10 degrees under an upper arm at
            // 30 ends at 20.
            turn[i] = turn[pi] + pose[i] * kDegrees;
        }
        done[i] = true;
    };
    std::array<Part, kPartCount> order = kAllParts;
    std::stable_sort(order.begin(), order.end(),
                     [&](Part a, Part b) { return layout[a].order < layout[b].order; });
    bb::Image canvas(side, side);
    for (Part part : order) {
        // Drawing order need not put parents first, so each joint is solved on demand before its
        // part is drawn.
        solve(solve, part);
        const std::size_t i = static_cast<std::size_t>(part);
        BlitTurned(canvas, images[i], layout[part].joint, at[i], turn[i], zoom);
    }
    // Crop to what was drawn.
    int left = side, top = side, right = 0, bottom = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (canvas.GetPixel(x, y).a == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right <= left) return {};
    bb::Image out(right - left, bottom - top);
    // The negative position moves the crop's corner to (0, 0); pixels outside the crop are clear,
    // so Blit skips them.
    Blit(out, canvas, -left, -top);
    return out;
}

}  // namespace spritegen
