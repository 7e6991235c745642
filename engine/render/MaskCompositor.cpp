/*
 * Applies sprite masks on the CPU by baking a copy of the sprite that keeps only the texels its
 * masks let through. Resolve gathers the masks that matter, describes the inputs in a key, and
 * calls Rebuild when that key differs from the one cached for the renderer. The key holds mask
 * placement relative to the renderer, so moving both together normally costs no rebuild. EndFrame
 * advances the counter by which unused copies age, so it belongs at the end of each frame.
 */
#include "engine/render/MaskCompositor.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace bb {

namespace {
// An entry last used in frame 10 is dropped when frame_ reaches 131.
constexpr long kForgetAfterFrames = 120;
// Two maps with equal keys differ by at most 1/4096 per entry; in a scale entry that shifts a
// texel 512 out by at most 0.125 mask texel.
constexpr float kMapQuantum = 4096.0f;  // placement changes finer than this do not rebuild

std::vector<const SpriteMask*> MasksFor(const SpriteRenderer& renderer) {
    std::vector<const SpriteMask*> masks;
    Bounds area = renderer.bounds();
    int layer = renderer.sortingLayerID();
    for (const SpriteMask* m : SpriteMask::All())
        if (m->sprite && m->AppliesTo(layer, renderer.sortingOrder) && m->bounds().Intersects(area))
            masks.push_back(m);
    // The list order feeds the cache key, so make it independent of enabling order.
    std::sort(masks.begin(), masks.end(), [](const SpriteMask* a, const SpriteMask* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return masks;
}

// Both sides count texels from the corner of their own sprite rect; Covers adds the mask rect's
// origin afterwards.
Affine2 RendererTexelToMaskTexel(const SpriteRenderer& renderer, const SpriteMask& mask) {
    return mask.TexelToWorld().Inverse() * renderer.TexelToWorld();
}

// Whether the mask texel under point p (mask texel coordinates) covers.
bool Covers(const SpriteMask& mask, Vec2 p) {
    const Sprite& s = *mask.sprite;
    Rect r = s.rect();
    if (p.x < 0 || p.y < 0 || p.x >= r.width || p.y >= r.height) return false;
    int x = static_cast<int>(r.x) + static_cast<int>(std::floor(p.x));
    int y = static_cast<int>(r.y) + static_cast<int>(std::floor(p.y));
    // Strictly greater: a cutoff of 0.5 sets the limit at 127.5, so alpha 127 does not cover and
    // 128 does. At a cutoff of 1 nothing covers.
    return static_cast<float>(s.texture()->GetPixel32(x, y).a) > mask.alphaCutoff * 255.0f;
}
}  // namespace

MaskCompositor::Result MaskCompositor::Resolve(SpriteRenderer& renderer, RenderStats& stats) {
    const Sprite& sprite = *renderer.sprite;
    Result plain{sprite.texture(), sprite.rect()};
    if (renderer.maskInteraction == SpriteMaskInteraction::None) return plain;
    ++stats.maskedRenderers;
    bool inside = renderer.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    std::vector<const SpriteMask*> masks = MasksFor(renderer);
    // With no mask in reach, the inside mode has nothing to show, while the outside mode shows the
    // sprite untouched.
    if (masks.empty()) return inside ? Result{} : plain;

    Key key{sprite.texture()->id(),
            sprite.texture()->version(),
            sprite.rect(),
            renderer.flipX,
            renderer.flipY,
            static_cast<int>(renderer.maskInteraction),
            {}};
    for (const SpriteMask* m : masks) {
        MaskKey mk{m->sprite->texture()->id(),
                   m->sprite->texture()->version(),
                   m->sprite->rect(),
                   static_cast<int>(std::lround(m->alphaCutoff * 255.0f)),
                   {}};
        Affine2 a = RendererTexelToMaskTexel(renderer, *m);
        const float entries[6] = {a.a, a.b, a.c, a.d, a.tx, a.ty};
        for (int i = 0; i < 6; ++i) mk.map[i] = std::llround(entries[i] * kMapQuantum);
        key.masks.push_back(mk);
    }
    Entry& entry = entries_[renderer.GetInstanceID()];
    entry.lastFrame = frame_;
    if (!entry.texture || !(entry.key == key)) {
        entry.key = std::move(key);
        Rebuild(entry, renderer, masks);
        ++stats.maskRebuilds;
    }
    if (!entry.anyVisible) return {};
    return {entry.texture, Rect{0, 0, static_cast<float>(entry.texture->width()),
                                static_cast<float>(entry.texture->height())}};
}

void MaskCompositor::Rebuild(Entry& entry, const SpriteRenderer& renderer,
                             const std::vector<const SpriteMask*>& masks) {
    const Sprite& sprite = *renderer.sprite;
    const Texture& source = *sprite.texture();
    Rect rect = sprite.rect();
    int w = std::max(1, static_cast<int>(std::lround(rect.width)));
    int h = std::max(1, static_cast<int>(std::lround(rect.height)));
    // Keeping the texture while its size is unchanged also keeps its id, so GpuTextures can reuse
    // the entry it has and only upload again.
    if (!entry.texture || entry.texture->width() != w || entry.texture->height() != h)
        entry.texture = Texture::Create(w, h, source.filterMode);
    entry.texture->filterMode = source.filterMode;

    std::vector<Affine2> maps;
    for (const SpriteMask* m : masks) maps.push_back(RendererTexelToMaskTexel(renderer, *m));
    bool inside = renderer.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    entry.anyVisible = false;
    // Texels skipped in the loop keep this default value, which therefore has to be transparent.
    std::vector<Texture::Rgba> out(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            Texture::Rgba texel = source.GetPixel32(x0 + i, y0 + j);
            if (texel.a == 0) continue;
            Vec2 centre{static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f};
            bool covered = false;
            for (size_t k = 0; k < masks.size() && !covered; ++k)
                covered = Covers(*masks[k], maps[k].Apply(centre));
            // The masks act as a union: one hit is enough to show a texel in the inside mode or to
            // hide it in the outside mode.
            if (covered != inside) continue;
            out[static_cast<size_t>(j) * w + i] = texel;
            entry.anyVisible = true;
        }
    }
    entry.texture->SetPixels32(out);
    // Changes the version, which is what makes GpuTextures upload the new texels.
    entry.texture->Apply();
}

void MaskCompositor::EndFrame() {
    ++frame_;
    std::erase_if(entries_,
                  [this](const auto& kv) { return frame_ - kv.second.lastFrame > kForgetAfterFrames; });
}

}  // namespace bb
