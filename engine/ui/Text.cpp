/*
 * Lays out and rasterises a label at output pixel size, then draws the cached pictures as quads in
 * canvas units. MakeKey gathers what affects the pixels, and EnsureRendered redoes the work only
 * when that key differs from the last one. The size queries and Populate call EnsureRendered
 * first, so lines_, key_ and the textures match the current fields when they are read. Layout
 * results are in pixels and are divided by the scale on the way out.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiLookup.h"

namespace bb {

// These names are also the keys a theme's text style may set, since ApplyThemeStyle looks fields
// up by name; renaming one breaks styles that use it.
void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset)
        .Field("style", &Text::style);
}

void Text::Awake() {
    Graphic::Awake();
    if (!style.empty()) ApplyStyle(style);
}

void Text::ApplyStyle(const std::string& name) {
    style = name;
    ApplyThemeStyle(*this, ThemeStyleKind::Text, name);
}

// The result is above 0 in every case, because callers divide by it.
float Text::CanvasScale() const {
    const Canvas* canvas = FindUiInParent<Canvas>(*gameObject());
    float s = canvas ? canvas->scaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

// Binary search for the largest pixel size whose lines fit the rectangle. The answer is kept with
// its inputs, and a fitSize_ of 0 means there is none yet.
int Text::FitPixelSize(float scale, int wrap) const {
    Rect r = rectTransform().rect();
    FitInputs inputs{text, fontSize, minFontSize, lineSpacing, scale, bold, wrap, r.size()};
    if (fitSize_ > 0 && inputs == fitInputs_) return fitSize_;
    fitInputs_ = inputs;
    fitSize_ = 0;
    int hi = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // Capped at hi, so a minFontSize above fontSize cannot turn the search range inside out.
    int lo = std::clamp(static_cast<int>(std::lround(minFontSize * scale)), 1, hi);
    auto fits = [&](int size) {
        TextLines lines = BreakLines(FontLibrary::Instance().Get(bold, size), text, wrap, lineSpacing);
        return lines.width <= r.width * scale + 0.5f && lines.height <= r.height * scale + 0.5f;
    };
    if (fits(hi)) return fitSize_ = hi;
    while (lo < hi) {
        // Rounds up so that the range always shrinks: with lo = 12 and hi = 13, rounding down
        // would give mid = 12 and loop forever if 12 fits.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    // The smallest size is returned even when the text does not fit at it.
    return fitSize_ = lo;
}

Text::Key Text::MakeKey(float scale) const {
    Key k;
    k.text = text;
    k.bold = bold;
    // Whole pixels, rounded down so lines stay inside the rectangle; the 0.01 keeps a float result
    // such as 299.995 at 300. A wrap of 0 means no wrapping, so a wrapped label uses at least 1.
    k.wrap = horizontalOverflow == HorizontalWrapMode::Wrap
                 ? std::max(1, static_cast<int>(std::floor(rectTransform().rect().width * scale + 0.01f)))
                 : 0;
    k.pixelSize =
        bestFit ? FitPixelSize(scale, k.wrap) : std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    k.alignX = AnchorX(alignment);
    k.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    k.lineSpacing = lineSpacing;
    return k;
}

void Text::EnsureRendered(float scale) {
    Key key = MakeKey(scale);
    if (rendered_ && key == key_) return;
    key_ = key;
    // Set before the early return below, so empty text or a missing font is remembered as well and
    // not tried again until the key changes.
    rendered_ = true;
    renderedScale_ = scale;
    TTF_Font* font = FontLibrary::Instance().Get(key.bold, key.pixelSize);
    lines_ = BreakLines(font, key.text, key.wrap, key.lineSpacing);
    fill_.reset();
    outline_.reset();
    if (!font || lines_.width == 0) return;
    // Leaves room on every side for the outline's growth plus one pixel; Populate shifts the quad
    // by the same amount.
    pad_ = key.outline + 1;
    Image picture = RasterizeLines(font, lines_, key.alignX, pad_);
    // The outline has to be made first, because the picture is moved into the fill texture
    // afterwards.
    if (key.outline > 0) {
        outline_ = Texture::FromImage(DilateAlpha(picture, key.outline), FilterMode::Bilinear);
        outline_->name = "ui/text-outline";
    }
    fill_ = Texture::FromImage(std::move(picture), FilterMode::Bilinear);
    fill_->name = "ui/text";
    ++renderCount_;
}

Vec2 Text::textSize() {
    float scale = CanvasScale();
    EnsureRendered(scale);
    return Vec2{static_cast<float>(lines_.width), static_cast<float>(lines_.height)} / scale;
}

// Whole pixel sizes can shift the answer a little even without best fit: 34 at scale 1.3 is 44.2,
// drawn at 44, which gives about 33.85.
float Text::effectiveFontSize() {
    float scale = CanvasScale();
    EnsureRendered(scale);
    return key_.pixelSize / scale;
}

// Measures with the font size in key_, so best fit is taken into account. `bytes` is cut to the
// text's length and should fall between UTF-8 characters; a failed measurement gives 0.
float Text::PrefixWidth(size_t bytes) {
    float scale = CanvasScale();
    EnsureRendered(scale);
    TTF_Font* font = FontLibrary::Instance().Get(key_.bold, key_.pixelSize);
    std::string prefix = text.substr(0, std::min(bytes, text.size()));
    int w = 0, h = 0;
    if (!font || prefix.empty() || TTF_SizeUTF8(font, prefix.c_str(), &w, &h) != 0) return 0;
    return w / scale;
}

float Text::preferredSize(Axis axis) const {
    auto* self = const_cast<Text*>(this);
    float scale = CanvasScale();
    // Height depends on where lines break, so it uses the rectangle's current width and is right
    // only once that width has been set.
    if (axis == Axis::Vertical) {
        self->EnsureRendered(scale);
        return lines_.height / scale;
    }
    // Preferred width ignores wrapping and best fit, so it does not depend on the width the layout
    // is about to choose. The stored pixelSize starts at 0 and a query has at least 1, so the
    // first call measures.
    Measure m{text, std::max(1, static_cast<int>(std::lround(fontSize * scale))), bold, lineSpacing, 0};
    if (!(m == unwrapped_)) {
        m.width = BreakLines(FontLibrary::Instance().Get(bold, m.pixelSize), text, 0, lineSpacing).width;
        unwrapped_ = std::move(m);
    }
    return unwrapped_.width / scale;
}

void Text::Populate(UiMesh& mesh, const UiDrawContext& context) {
    float scale = context.scaleFactor > 0 ? context.scaleFactor : 1.0f;
    EnsureRendered(scale);
    if (!fill_) return;
    Rect r = rectTransform().rect();
    float inv = 1.0f / scale;
    Vec2 content{lines_.width * inv, lines_.height * inv};
    Vec2 origin{r.x + AnchorX(alignment) * (r.width - content.x),
                r.y + AnchorY(alignment) * (r.height - content.y)};
    Rect quad{origin.x - pad_ * inv, origin.y - pad_ * inv, fill_->width() * inv, fill_->height() * inv};
    // Land the picture on whole output pixels so the letters stay sharp.
    const Affine2& m = transform().LocalToWorld();
    // Only for unrotated, unflipped transforms, where a local shift maps directly to one output
    // axis. A corner at 10.3 with m.a = 2 moves by -0.3 / 2 = -0.15 local units and lands on 10.
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0) {
        Vec2 w = m.Apply(quad.min());
        quad.x += (std::round(w.x) - w.x) / m.a;
        quad.y += (std::round(w.y) - w.y) / m.d;
    }
    UiQuad base{quad, {0, 0, static_cast<float>(fill_->width()), static_cast<float>(fill_->height())}};
    // Truncate cuts at the rectangle's top and bottom only; the picture's own x and width are
    // kept, so letters that overhang sideways survive.
    Rect keep = verticalOverflow == VerticalWrapMode::Truncate
                    ? Rect{quad.x, r.y, quad.width, r.height}
                    : Rect{quad.x, quad.y, quad.width, quad.height};
    // The label's own alpha scales the shadow and outline too, so they fade together with the
    // words.
    float alpha = context.alpha * tint().a;
    auto add = [&](const std::shared_ptr<Texture>& texture, Vec2 offset, Color colour) {
        UiQuad q = base;
        q.local.x += offset.x;
        q.local.y += offset.y;
        Rect k = keep;
        k.x += offset.x;
        if (colour.a > 0 && ClipQuad(q, k)) mesh.AddQuad(texture, q, colour);
    };
    // Drawn back to front: shadow, outline, words. An outlined label casts the shadow of its wider
    // outline shape.
    if (shadowColor.a > 0)
        add(outline_ ? outline_ : fill_, shadowOffset,
            {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * alpha});
    if (outline_) add(outline_, {}, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * alpha});
    add(fill_, {}, FinalColor(context.alpha));
}

}  // namespace bb
