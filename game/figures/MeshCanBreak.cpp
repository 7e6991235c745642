#include "game/figures/MeshCanBreak.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/figures/BodyParts.h"
#include "game/util/Base64.h"
#include "game/util/GameRandom.h"

namespace game {

namespace {

using Rgba = bb::Texture::Rgba;
constexpr Rgba kClearTexel{0, 0, 0, 0};
// Half-size of a corrosion spot: 6 x 6 texels are tinted, then erased, at a time.
constexpr int kCorrosionSpot = 3;

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
Rgba ToRgba(bb::Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
bb::Color ToColour(Rgba p) {
    return bb::Color::FromBytes(p.r, p.g, p.b, p.a);
}

// A colour as stored texels. A texel "equals" the colour (squared channel differences below the
// tolerance) exactly when it holds these bytes and they read back as the colour: any other bytes
// differ by at least 1/255 in some channel. Comparing bytes spares a conversion per texel.
struct StoredColour {
    explicit StoredColour(bb::Color c) : bytes(ToRgba(c)), readsBack(SameColour(ToColour(bytes), c)) {}
    bool IsStoredIn(Rgba p) const { return readsBack && p == bytes; }
    Rgba bytes;
    bool readsBack;
};

// Clamps a - b or a + b into [0, size] without overflowing on huge ranges.
int ClampEdge(int64_t value, int size) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, size));
}

// The square both BreakMeshSquare and TintMeshSquare work on: columns [x0, x1), rows [y0, y1).
struct Square {
    int x0, x1, y0, y1;
};
Square SquareAround(PixelCoord c, int r, int width, int height) {
    Square s;
    s.x0 = ClampEdge(int64_t{c.x} - r, width);
    s.x1 = ClampEdge(int64_t{c.x} + r, width);
    s.y0 = ClampEdge(int64_t{c.y} - r, height);
    s.y1 = std::max(s.y0, ClampEdge(int64_t{c.y} + r, height));
    return s;
}

}  // namespace

void MeshCanBreak::Reflect(bb::TypeBuilder<MeshCanBreak>& t) {
    t.Base<bb::Component>();
    t.Field("baseTexture", &MeshCanBreak::baseTexture);
    t.Field("meshMaterial", &MeshCanBreak::meshMaterial);
    t.Field("sr", &MeshCanBreak::sr);
    t.Field("mask", &MeshCanBreak::mask);
    t.Field("bodyParts", &MeshCanBreak::bodyParts);
    t.Field("widthWorld", &MeshCanBreak::widthWorld);
    t.Field("heightWorld", &MeshCanBreak::heightWorld);
    t.Field("widthPixel", &MeshCanBreak::widthPixel);
    t.Field("heightPixel", &MeshCanBreak::heightPixel);
    t.Field("isUpdateCol", &MeshCanBreak::isUpdateCol);
    t.Field("isRandoming", &MeshCanBreak::isRandoming);
    t.Field("pixelPerSize", &MeshCanBreak::pixelPerSize);
    t.Property("damage", &MeshCanBreak::SaveDamage, &MeshCanBreak::LoadDamage);
    t.Method("Init", &MeshCanBreak::Init);
    t.Method("Begin", &MeshCanBreak::Begin);
}

void MeshCanBreak::Awake() {
    ResolvePieces();
    random_.seed(GameRandom()());
}

void MeshCanBreak::ResolvePieces() {
    if (!sr) sr = GetComponent<bb::SpriteRenderer>();
    if (!mask) mask = GetComponent<bb::SpriteMask>();
    if (!bodyParts) bodyParts = GetComponent<BodyParts>();
}

void MeshCanBreak::Init() {
    Begin();
}

void MeshCanBreak::Begin() {
    PixelRecord().swap(keysVer2);  // gives the memory back, not just the entries
    visiblePixels_ = 0;
    copyMade_ = false;
    cloneTexture.reset();
    ResolvePieces();
    if (!baseTexture) {
        bb::LogError("MeshCanBreak on '" + name() + "' has no picture to show");
        return;
    }
    // Our textures are always 8-bit RGBA, so only the wrap mode can be wrong.
    if (baseTexture->wrapMode != bb::TextureWrapMode::Clamp) bb::LogWarning("wrapMode must be Clamp");
    const std::vector<uint8_t>& bytes = baseTexture->image().pixels;
    for (size_t i = 3; i < bytes.size(); i += 4) visiblePixels_ += bytes[i] != 0 ? 1 : 0;
    Show(baseTexture);
    // The sprite may have a new size or scale: measure again at the next hit.
    widthWorld = heightWorld = 0;
    widthPixel = heightPixel = 0;
}

bool MeshCanBreak::EnsureCopy() {
    if (copyMade_) return static_cast<bool>(cloneTexture);
    if (!baseTexture) return false;
    copyMade_ = true;
    cloneTexture = baseTexture->Clone();
    visiblePixels_ = 0;
    BuildRecord();
    Show(cloneTexture);
    return true;
}

void MeshCanBreak::BuildRecord() {
    const int w = cloneTexture->width();
    const int h = cloneTexture->height();
    const std::vector<Rgba> texels = cloneTexture->GetPixels32();  // bottom row first
    keysVer2.reserve(texels.size());
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const Rgba p = texels[static_cast<size_t>(y) * w + x];
            if (p.a != 0) SetEntry({x, y}, ToColour(p));  // alpha above 0 is never clear
        }
    }
}

float MeshCanBreak::ModPictureScale() const {
    const BodyParts* part = bodyParts.Get();
    const auto* setup = gameObject()->GetComponentInParent<IPartPictureScale>();
    if (!part || !setup) return pixelPerSize;
    std::optional<float> scale = setup->ScaleTextureOf(part->Codename);
    return scale && *scale > 0 ? *scale : pixelPerSize;
}

void MeshCanBreak::Show(const std::shared_ptr<bb::Texture>& picture) {
    pixelPerSize = ModPictureScale();
    // Every part showing the same unhurt picture at the same scale shares one sprite of it.
    static std::map<std::pair<const bb::Texture*, float>, std::weak_ptr<bb::Sprite>> shared;
    const bool unhurt = picture == baseTexture;
    std::shared_ptr<bb::Sprite> sprite;
    if (unhurt) sprite = shared[{picture.get(), pixelPerSize}].lock();
    if (!sprite) {
        const bb::Rect whole{0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
        sprite = bb::Sprite::Create(picture, whole, {0.5f, 0.5f}, pixelPerSize);
        if (!sprite) return;  // an empty picture or a bad scale; Sprite::Create said why
        sprite->name = baseTexture->name;
        if (unhurt) shared[{picture.get(), pixelPerSize}] = sprite;
    }
    if (bb::SpriteRenderer* renderer = sr.Get()) renderer->sprite = sprite;
    if (bb::SpriteMask* m = mask.Get()) m->sprite = sprite;
}

bool MeshCanBreak::IsContainMeshMaterial(MeshMaterial material) const {
    return static_cast<int>(meshMaterial) <= static_cast<int>(material);
}

// ---- Sizes and mapping ----

float MeshCanBreak::WidthWorld() {
    const bb::SpriteRenderer* renderer = sr.Get();
    if (widthWorld == 0 && renderer && renderer->sprite)
        widthWorld = renderer->sprite->size().x * std::fabs(renderer->transform().lossyScale().x);
    return widthWorld;
}

float MeshCanBreak::HeightWorld() {
    const bb::SpriteRenderer* renderer = sr.Get();
    if (heightWorld == 0 && renderer && renderer->sprite)
        heightWorld = renderer->sprite->size().y * std::fabs(renderer->transform().lossyScale().y);
    return heightWorld;
}

int MeshCanBreak::WidthPixel() {
    if (widthPixel == 0) {
        const bb::SpriteRenderer* renderer = sr.Get();
        if (renderer && renderer->sprite && renderer->sprite->texture())
            widthPixel = renderer->sprite->texture()->width();
        else if (const bb::Texture* shown = cloneTexture ? cloneTexture.get() : baseTexture.get())
            widthPixel = shown->width();
    }
    return widthPixel;
}

int MeshCanBreak::HeightPixel() {
    if (heightPixel == 0) {
        const bb::SpriteRenderer* renderer = sr.Get();
        if (renderer && renderer->sprite && renderer->sprite->texture())
            heightPixel = renderer->sprite->texture()->height();
        else if (const bb::Texture* shown = cloneTexture ? cloneTexture.get() : baseTexture.get())
            heightPixel = shown->height();
    }
    return heightPixel;
}

PixelCoord MeshCanBreak::World2Pixel(bb::Vec2 point) {
    const float wp = static_cast<float>(WidthPixel());
    const float hp = static_cast<float>(HeightPixel());
    const bb::SpriteRenderer* renderer = sr.Get();
    // The point in the picture's own frame: a mirrored, turned or scaled part carries its picture
    // with it, so a blow on a left-facing face lands on the face, not on the back of the head.
    const bb::Transform& frame = renderer ? renderer->transform() : transform();
    const bb::Vec2 local = frame.InverseTransformPoint(point);
    const bb::Vec2 size = renderer && renderer->sprite ? renderer->sprite->size() : bb::Vec2{};
    // Without a measurable size every point maps to the centre rather than to infinity.
    const float px = wp * 0.5f + (size.x > 0 ? local.x * wp / size.x : 0.0f);
    const float py = hp * 0.5f + (size.y > 0 ? local.y * hp / size.y : 0.0f);
    return {RoundHalfToEven(px), RoundHalfToEven(py)};
}

// ---- Damage ----

void MeshCanBreak::MakeAHole(bb::Vec2 point, int range) {
    if (IsAllPixelClear() || !EnsureCopy()) return;
    const PixelCoord c = World2Pixel(point);
    CutSquare(c, range);
    PaintDisc(c, range + 1);
    cloneTexture->Apply();
}

void MeshCanBreak::MakeABlood(bb::Vec2 point, float range) {
    if (IsAllPixelClear() || !EnsureCopy()) return;
    const PixelCoord c = World2Pixel(point);
    const float ww = WidthWorld();
    const int r = ww > 0 ? RoundHalfToEven(static_cast<float>(WidthPixel()) * range / ww) : 0;
    PaintDisc(c, r);
    cloneTexture->Apply();
}

void MeshCanBreak::BreakMeshSquare(PixelCoord c, int r) {
    if (!EnsureCopy()) return;
    CutSquare(c, r);
    cloneTexture->Apply();
}

void MeshCanBreak::ColorMeshDisc(PixelCoord c, int r) {
    if (!EnsureCopy()) return;
    PaintDisc(c, r);
    cloneTexture->Apply();
}

void MeshCanBreak::CutSquare(PixelCoord c, int r) {
    bb::Texture& texture = *cloneTexture;
    const Square s = SquareAround(c, r, texture.width(), texture.height());
    for (int x = s.x0; x < s.x1; ++x) {
        for (int y = s.y0; y < s.y1; ++y) {
            if (texture.GetPixel32(x, y) == kClearTexel) continue;
            texture.SetPixel32(x, y, kClearTexel);
            ClearEntry({x, y});
        }
    }
}

void MeshCanBreak::PaintDisc(PixelCoord c, int r) {
    const BodyParts* part = bodyParts.Get();
    if (r < 0 || !part) return;  // without its body part a mesh has no wound colours
    const StoredColour minor(part->Minor);
    const Rgba major = ToRgba(part->Major);
    bb::Texture& texture = *cloneTexture;
    auto recolour = [&](int x, int y) {
        const Rgba p = texture.GetPixel32(x, y);  // outside the picture reads as clear
        if (p.a == 0) return;
        texture.SetPixel32(x, y, minor.IsStoredIn(p) ? major : minor.bytes);
    };
    // Axis pixels are visited twice and the centre four times: with an 8-bit-exact Minor each
    // further visit flips the pixel between Minor and Major, which gives wounds their darker cross.
    for (int i = 0; i <= r; ++i) {
        const double span = std::sqrt(static_cast<double>(r) * r - static_cast<double>(i) * i);
        const int n = RoundHalfToEven(static_cast<float>(span));
        for (int j = 0; j <= n; ++j) {
            recolour(c.x + i, c.y + j);
            recolour(c.x - i, c.y + j);
            recolour(c.x + i, c.y - j);
            recolour(c.x - i, c.y - j);
        }
    }
}

bb::Color MeshCanBreak::GetColorMeterial(bb::Color colour) const {
    const BodyParts* part = bodyParts.Get();
    if (!part) return colour;
    return SameColour(colour, part->Minor) ? part->Major : part->Minor;
}

// ---- Corrosion ----

void MeshCanBreak::TintMeshSquare(PixelCoord c, int r, bb::Color ColorChange) {
    if (!EnsureCopy()) return;
    bb::Texture& texture = *cloneTexture;
    const StoredColour tint(ColorChange);
    const Square s = SquareAround(c, r, texture.width(), texture.height());
    for (int x = s.x0; x < s.x1; ++x) {
        for (int y = s.y0; y < s.y1; ++y) {
            const Rgba p = texture.GetPixel32(x, y);
            // Only what shows takes the tint, so a burnt part keeps its outline.
            const bool repaint = p.a != 0 && !tint.IsStoredIn(p);
            if (!repaint) continue;
            texture.SetPixel32(x, y, tint.bytes);
            SetEntry({x, y}, ColorChange);
        }
    }
    texture.Apply();
}

void MeshCanBreak::MakeRandomHole(bb::Color colorChange) {
    if (IsAllPixelClear()) {
        isRandoming = false;
        return;
    }
    if (!EnsureCopy()) return;
    isRandoming = true;
    // Entries that still need the tint: visible and not already exactly this colour.
    auto untinted = [&](const bb::Color& colour) {
        return !(colour == colorChange) && !IsClearColour(colour);
    };
    const size_t candidates = static_cast<size_t>(std::count_if(
        keysVer2.begin(), keysVer2.end(), [&](const auto& entry) { return untinted(entry.second); }));
    if (candidates > 0) {
        size_t pick = std::uniform_int_distribution<size_t>(0, candidates - 1)(random_);
        for (const auto& [coord, colour] : keysVer2) {
            if (!untinted(colour)) continue;
            if (pick-- == 0) {
                TintMeshSquare(coord, kCorrosionSpot, colorChange);
                return;
            }
        }
    }
    // Everything visible carries the tint: erase a spot around any entry, cleared ones included,
    // so the part wears away at random.
    auto it = keysVer2.begin();
    std::advance(it, std::uniform_int_distribution<size_t>(0, keysVer2.size() - 1)(random_));
    BreakMeshSquare(it->first, kCorrosionSpot);
}

// ---- Record ----

void MeshCanBreak::SetEntry(PixelCoord c, bb::Color colour) {
    const bool visible = !IsClearColour(colour);
    auto [it, added] = keysVer2.try_emplace(c, colour);
    if (added) {
        visiblePixels_ += visible ? 1 : 0;
        return;
    }
    visiblePixels_ += (visible ? 1 : 0) - (IsClearColour(it->second) ? 0 : 1);
    it->second = colour;
}

void MeshCanBreak::ClearEntry(PixelCoord c) {
    auto it = keysVer2.find(c);
    if (it == keysVer2.end()) return;
    if (!IsClearColour(it->second)) --visiblePixels_;
    it->second = {0, 0, 0, 0};
}

// ---- Saving ----

namespace {

template <class T>
void PutBytes(std::vector<uint8_t>& out, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}
template <class T>
bool TakeBytes(const std::vector<uint8_t>& in, size_t& at, T& value) {
    if (at + sizeof(T) > in.size()) return false;
    std::copy(in.begin() + at, in.begin() + at + sizeof(T), reinterpret_cast<uint8_t*>(&value));
    at += sizeof(T);
    return true;
}

}  // namespace

bb::Json MeshCanBreak::SaveDamage() const {
    if (!copyMade_ || !cloneTexture || !baseTexture) return nullptr;
    const int w = cloneTexture->width(), h = cloneTexture->height();
    if (baseTexture->width() != w || baseTexture->height() != h) return nullptr;
    const std::vector<Rgba> base = baseTexture->GetPixels32();
    const std::vector<Rgba> now = cloneTexture->GetPixels32();
    // Record entries that are not the intact texel, in texel order so the text is always the same.
    std::vector<std::pair<PixelCoord, bb::Color>> changed;
    for (const auto& [c, colour] : keysVer2) {
        const Rgba intact = base[static_cast<size_t>(c.y) * w + c.x];
        const bb::Color was = ToColour(intact);
        if (intact.a == 0 || colour.r != was.r || colour.g != was.g || colour.b != was.b || colour.a != was.a)
            changed.emplace_back(c, colour);
    }
    std::sort(changed.begin(), changed.end(),
              [](const auto& a, const auto& b) { return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x; });
    std::vector<uint8_t> record;
    for (const auto& [c, colour] : changed) {
        PutBytes(record, static_cast<int16_t>(c.x));
        PutBytes(record, static_cast<int16_t>(c.y));
        PutBytes(record, colour.r);
        PutBytes(record, colour.g);
        PutBytes(record, colour.b);
        PutBytes(record, colour.a);
    }
    std::vector<uint8_t> texels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const Rgba p = now[static_cast<size_t>(y) * w + x]; !(p == base[static_cast<size_t>(y) * w + x])) {
                PutBytes(texels, static_cast<int16_t>(x));
                PutBytes(texels, static_cast<int16_t>(y));
                PutBytes(texels, p);
            }
    return {{"size", {w, h}}, {"record", EncodeBase64(record)}, {"texels", EncodeBase64(texels)}};
}

void MeshCanBreak::LoadDamage(const bb::Json& damage) {
    if (!damage.is_object()) {
        if (copyMade_) Begin();
        return;
    }
    const auto record = DecodeBase64(damage.value("record", ""));
    const auto texels = DecodeBase64(damage.value("texels", ""));
    if (!record || !texels) {
        bb::LogWarning("MeshCanBreak on '" + name() + "': saved damage is not readable");
        return;
    }
    if (copyMade_) Begin();
    if (!EnsureCopy()) return;
    const int w = cloneTexture->width(), h = cloneTexture->height();
    size_t at = 0;
    int16_t x = 0, y = 0;
    bb::Color colour;
    while (TakeBytes(*record, at, x) && TakeBytes(*record, at, y) && TakeBytes(*record, at, colour.r) &&
           TakeBytes(*record, at, colour.g) && TakeBytes(*record, at, colour.b) && TakeBytes(*record, at, colour.a))
        if (x >= 0 && y >= 0 && x < w && y < h) SetEntry({x, y}, colour);
    at = 0;
    Rgba p;
    while (TakeBytes(*texels, at, x) && TakeBytes(*texels, at, y) && TakeBytes(*texels, at, p))
        if (x >= 0 && y >= 0 && x < w && y < h) cloneTexture->SetPixel32(x, y, p);
    cloneTexture->Apply();
}

}  // namespace game
