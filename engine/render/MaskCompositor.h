#pragma once
// Sprite masking done on the texels of the masked sprite. For each masked renderer it keeps a
// private copy of the sprite's picture in which the texels hidden by the masks are transparent:
// a texel is shown or hidden by whether the mask texel under its centre covers it (alpha above
// the mask's cutoff), for every mask that applies (sorting range) and overlaps it. The copy is
// rebuilt only when something it depends on changed (either picture's Apply, the sprites, flips,
// or the placement of the masks relative to the renderer), so a figure whose clothes ride on its
// body parts costs nothing per frame until a hole is cut. This works the same on every SDL
// renderer, the software one included, which cannot blend by destination alpha.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"

namespace bb {

class SpriteRenderer;
class SpriteMask;

class MaskCompositor {
public:
    struct Result {
        std::shared_ptr<Texture> texture;  // nothing when no texel of the sprite shows
        Rect texels;                       // the region of `texture` to draw
    };

    // The picture to draw for a sprite renderer, masks applied when it interacts with them.
    Result Resolve(SpriteRenderer& renderer, RenderStats& stats);
    // Call once per rendered frame: forgets copies of renderers that were not drawn for a while.
    void EndFrame();
    size_t cachedCount() const { return entries_.size(); }

private:
    struct MaskKey {
        uint64_t texture = 0, version = 0;
        Rect rect;
        int cutoff = 0;
        int64_t map[6] = {};  // renderer texel -> mask texel, quantised
        bool operator==(const MaskKey&) const = default;
    };
    struct Key {
        uint64_t texture = 0, version = 0;
        Rect rect;
        bool flipX = false, flipY = false;
        int interaction = 0;
        std::vector<MaskKey> masks;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::shared_ptr<Texture> texture;
        bool anyVisible = false;
        long lastFrame = 0;
    };
    void Rebuild(Entry& entry, const SpriteRenderer& renderer, const std::vector<const SpriteMask*>& masks);

    std::unordered_map<int, Entry> entries_;  // by renderer instance id
    long frame_ = 0;
};

}  // namespace bb
