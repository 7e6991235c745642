/*
 * Turns an image's rectangle and settings into textured quads or triangles. Populate draws up to
 * three shapes from back to front: shadow, outline and face. Each first gets a Source, which says
 * what texture to use and how to slice it, and then goes through AddShape, which either fans it
 * out radially or builds quads, cuts them to the fill and colours them. Without a sprite, rounded
 * corners come from generated textures drawn through the same nine-slice path.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeTextures.h"
#include "engine/ui/Theme.h"

namespace bb {

namespace {
Color TimesAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Adds the amount on all four sides, so a width of 10 grown by 3 becomes 16.
Rect Grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}
Rect Offset(Rect r, Vec2 by) {
    return {r.x + by.x, r.y + by.y, r.width, r.height};
}
}  // namespace

void UiImage::Reflect(TypeBuilder<UiImage>& t) {
    t.Base<Graphic>()
        .Field("sprite", &UiImage::sprite)
        .Field("imageType", &UiImage::imageType)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("radius", &UiImage::radius)
        .Field("sliceBorder", &UiImage::sliceBorder)
        .Field("borderScale", &UiImage::borderScale)
        .Field("gradient", &UiImage::gradient)
        .Field("outlineWidth", &UiImage::outlineWidth)
        .Field("outlineColor", &UiImage::outlineColor)
        .Field("shadowColor", &UiImage::shadowColor)
        .Field("shadowOffset", &UiImage::shadowOffset)
        .Field("style", &UiImage::style);
}

void UiImage::Awake() {
    Graphic::Awake();
    if (!style.empty()) ApplyStyle(style);
}

void UiImage::ApplyStyle(const std::string& name) {
    style = name;
    ApplyThemeStyle(*this, ThemeStyleKind::Image, name);
}

// One texel becomes one unit of size; without a sprite nothing changes.
void UiImage::SetNativeSize() {
    if (sprite) rectTransform().SetSizeDelta(sprite->rect().size());
}

float UiImage::preferredSize(Axis axis) const {
    // A sliced picture is meant to stretch, so its texel size says nothing about the wanted size,
    // and it answers -1 just as a missing sprite does.
    if (!sprite || imageType == ImageType::Sliced) return -1;
    return axis == Axis::Horizontal ? sprite->rect().width : sprite->rect().height;
}

// Picks between three sources: the sprite, a generated rounded rectangle, or no generated texture
// when the corners are square.
UiImage::Source UiImage::MakeSource(float extraRadius, Rect area, const UiDrawContext& context) const {
    Source s;
    if (sprite) {
        s.texture = sprite->texture();
        s.texels = sprite->rect();
        // With all borders zero there is nothing to slice, and the sprite is drawn as a single
        // quad.
        s.sliced = imageType == ImageType::Sliced && !(sliceBorder == RectOffset{});
        s.borderTexels = sliceBorder;
        // Borders are cut in texels but drawn in local units: 12 texels at a borderScale of 0.5
        // cover 6 units.
        s.borderLocal = {sliceBorder.left * borderScale, sliceBorder.right * borderScale,
                         sliceBorder.top * borderScale, sliceBorder.bottom * borderScale};
        return s;
    }
    // Corners never round past half the short side (a pill or a circle at most).
    float r = radius > 0 ? std::min(radius + extraRadius, std::min(area.width, area.height) * 0.5f) : 0;
    if (r <= 0) return s;
    // The texture is made for the size in output pixels: a radius of 7.5 at scale 2 asks for 15.
    // Rounding up and the minimum of 1 keep small radii from asking for an empty one.
    int px = std::max(1, static_cast<int>(std::ceil(r * context.scaleFactor)));
    s.texture = RoundedRectTexture(px);
    float side = static_cast<float>(s.texture->width());
    // Two middle texels are taken off and the rest is split between the corners, so a width of 32
    // gives 15. It is read from the texture, which may be smaller than asked for.
    float texelRadius = static_cast<float>((s.texture->width() - 2) / 2);
    s.texels = {0, 0, side, side};
    s.borderTexels = {texelRadius, texelRadius, texelRadius, texelRadius};
    s.borderLocal = {r, r, r, r};
    s.sliced = true;
    return s;
}

UiImage::Source UiImage::MakeRingSource(Rect ring, const UiDrawContext& context) const {
    // A picture's outline is its silhouette behind it.
    if (sprite) return MakeSource(outlineWidth, ring, context);
    // A shape's outline is a ring around the face, so a see-through face does not show it through.
    const float r = radius > 0 ? std::min(radius + outlineWidth, std::min(ring.width, ring.height) * 0.5f) : 0;
    // The lower limit keeps the division by scale below from dividing by zero.
    const float scale = std::max(context.scaleFactor, 0.0001f);
    const int rPx = static_cast<int>(std::ceil(r * scale));
    // At least one pixel wide, so a thin outline does not vanish: 0.2 at scale 1 rounds to 0 and
    // is raised to 1.
    const int wPx = std::max(1, static_cast<int>(std::lround(outlineWidth * scale)));
    Source s;
    s.texture = RoundedRingTexture(rPx, wPx);
    const float side = static_cast<float>(s.texture->width());
    const float border = static_cast<float>(RoundedRingBorder(rPx, wPx));
    // The border in local units is the one asked for: a texture made smaller than asked is stretched.
    const float local = static_cast<float>(std::max(rPx, wPx + 2)) / scale;
    s.texels = {0, 0, side, side};
    s.borderTexels = {border, border, border, border};
    // With radius 8, outline 2 and scale 2, and a ring large enough, r is 10, rPx 20 and wPx 4, so
    // the border is max(20, 6) / 2 = 10 units.
    s.borderLocal = {local, local, local, local};
    s.sliced = true;
    return s;
}

Rect UiImage::FillRect(Rect area) const {
    float amount = Clamp01(fillAmount);
    if (fillMethod == FillMethod::Horizontal) {
        float w = area.width * amount;
        // Top stands for Right in a horizontal fill, as Right does for Top in a vertical one. An
        // area from 0 to 200 filled to 0.25 from the right keeps 150 to 200.
        bool fromRight = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
        return {fromRight ? area.xMax() - w : area.x, area.y, w, area.height};
    }
    float h = area.height * amount;
    bool fromTop = fillOrigin == FillOrigin::Top || fillOrigin == FillOrigin::Right;
    return {area.x, fromTop ? area.yMax() - h : area.y, area.width, h};
}

void UiImage::BuildQuads(const Source& source, Rect area, std::vector<UiQuad>& out) const {
    if (source.sliced) {
        NineSlice(area, source.texels, source.borderLocal, source.borderTexels, out);
        return;
    }
    Rect local = area;
    // Fits the picture inside the area and centres it. A square sprite in 200 x 100 has aspect 1
    // against 2, so it becomes 100 wide and starts 50 in. Sliced sources have returned before
    // this.
    if (preserveAspect && sprite && source.texels.height > 0 && area.height > 0) {
        float aspect = source.texels.width / source.texels.height;
        if (area.width / area.height > aspect) {
            local.width = area.height * aspect;
            local.x = area.x + (area.width - local.width) * 0.5f;
        } else {
            local.height = area.width / aspect;
            local.y = area.y + (area.height - local.height) * 0.5f;
        }
    }
    out.push_back({local, source.texture ? source.texels : Rect{}});
}

void UiImage::AddShape(UiMesh& mesh, const Source& source, Rect area, Color colour, bool gradientOn) const {
    // Besides skipping invisible shapes, this protects the divisions by width and height further
    // on, in AddRadial too.
    if (colour.a <= 0 || area.width <= 0 || area.height <= 0) return;
    if (imageType == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        AddRadial(mesh, source, area, colour);
        return;
    }
    std::vector<UiQuad> quads;
    BuildQuads(source, area, quads);
    bool filled = imageType == ImageType::Filled;
    // The quads are built for the full area and cut afterwards, so a partial fill uncovers the
    // picture instead of squeezing it.
    Rect keep = filled ? FillRect(area) : area;
    Color bottomColour = gradientOn ? Multiply(colour, gradient) : colour;
    for (UiQuad q : quads) {
        if (filled && !ClipQuad(q, keep)) continue;
        // Measured against the whole area, not the quad, so the gradient runs on smoothly across
        // the slices. In an area 100 high, a quad from 0 to 25 blends from 0 to 0.25.
        float t0 = (q.local.yMin() - area.y) / area.height, t1 = (q.local.yMax() - area.y) / area.height;
        mesh.AddQuad(source.texture, q, Color::Lerp(bottomColour, colour, t0),
                     Color::Lerp(bottomColour, colour, t1));
    }
}

void UiImage::AddRadial(UiMesh& mesh, const Source& source, Rect area, Color colour) const {
    float sweep = Clamp01(fillAmount) * 360.0f;
    if (sweep <= 0) return;
    // Indexed by FillOrigin, so the order must follow that enum. Angles are in degrees,
    // counter-clockwise from the right.
    static constexpr float kOriginAngle[4] = {180, 0, -90, 90};  // Left, Right, Bottom, Top
    float start = kOriginAngle[static_cast<int>(fillOrigin)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    Vec2 c = area.center();
    float hw = area.width * 0.5f, hh = area.height * 0.5f;
    // Sample angles every few degrees plus the corners, so the fan follows the rectangle exactly.
    std::vector<float> steps;
    for (float a = 0; a < sweep; a += 4.0f) steps.push_back(a);
    steps.push_back(sweep);
    // Without the corners, a triangle spanning one would cut it off.
    for (Vec2 corner : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        float a = std::atan2(corner.y, corner.x) * kRad2Deg;
        // Adding 720 keeps the value positive, since fmod keeps the sign of its input. Starting at
        // 90 and going clockwise, a corner at 45 gives (45 - 90) * -1 = 45, which stays 45.
        float rel = std::fmod((a - start) * dir + 720.0f, 360.0f);
        if (rel > 0 && rel < sweep) steps.push_back(rel);
    }
    // The corners were added last, and the fan needs its rim points in sweep order.
    std::sort(steps.begin(), steps.end());
    auto texel = [&](Vec2 p) {
        if (!source.texture) return Vec2{};
        return Vec2{source.texels.x + (p.x - area.x) / area.width * source.texels.width,
                    source.texels.y + (p.y - area.y) / area.height * source.texels.height};
    };
    std::vector<UiVertex> verts{{c, colour, texel(c)}};
    for (float rel : steps) {
        float a = (start + dir * rel) * kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        // The distance along the direction to the nearer of the side and the top or bottom edge.
        // The large value stands in when the direction runs parallel to an edge. With half sizes
        // 100 and 50, angle 0 gives 100 and angle 90 gives 50.
        float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f);
        Vec2 p = c + d * t;
        verts.push_back({p, colour, texel(p)});
    }
    std::vector<int> indices;
    // Vertex 0 is the centre, and each triangle joins it to two neighbouring rim points.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    mesh.AddTriangles(source.texture, verts, indices);
}

void UiImage::Populate(UiMesh& mesh, const UiDrawContext& context) {
    Rect area = rectTransform().rect();
    // Shadow and outline take the tint's alpha but not its colour, so they fade along with the
    // face.
    float alpha = context.alpha * tint().a;
    if (shadowColor.a > 0)
        AddShape(mesh, MakeSource(0, area, context), Offset(area, shadowOffset),
                 TimesAlpha(shadowColor, alpha), false);
    if (outlineWidth > 0 && outlineColor.a > 0) {
        Rect ring = Grow(area, outlineWidth);
        AddShape(mesh, MakeRingSource(ring, context), ring, TimesAlpha(outlineColor, alpha), false);
    }
    // Drawn last to lie on top. A gradient equal to the default Color counts as switched off.
    AddShape(mesh, MakeSource(0, area, context), area, FinalColor(context.alpha), !(gradient == Color{}));
}

void NineSlice(Rect local, Rect texels, RectOffset bl, RectOffset bt, std::vector<UiQuad>& out) {
    // Borders wider than the rectangle shrink in proportion: 30 + 30 in a width of 40 scales by
    // 2/3 to 20 + 20. The texel borders stay as they are, so corners are squeezed rather than
    // cropped.
    if (bl.horizontal() > local.width && bl.horizontal() > 0) {
        float s = local.width / bl.horizontal();
        bl.left *= s;
        bl.right *= s;
    }
    if (bl.vertical() > local.height && bl.vertical() > 0) {
        float s = local.height / bl.vertical();
        bl.top *= s;
        bl.bottom *= s;
    }
    // Four cut lines on each axis bound three columns and three rows; local and texel lines share
    // their indices, so the cells correspond.
    float xs[4] = {local.xMin(), local.xMin() + bl.left, local.xMax() - bl.right, local.xMax()};
    float ys[4] = {local.yMin(), local.yMin() + bl.bottom, local.yMax() - bl.top, local.yMax()};
    float txs[4] = {texels.xMin(), texels.xMin() + bt.left, texels.xMax() - bt.right, texels.xMax()};
    float tys[4] = {texels.yMin(), texels.yMin() + bt.bottom, texels.yMax() - bt.top, texels.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Drops cells without area, such as the column of a zero border or a middle used up by
            // the corners.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.push_back({Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}),
                           Rect::MinMax({txs[i], tys[j]}, {txs[i + 1], tys[j + 1]})});
        }
}

}  // namespace bb
