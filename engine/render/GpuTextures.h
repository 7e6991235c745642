#pragma once
// The device-side copies of textures. Small textures share 2048x2048 atlas pages (one page per
// filter mode in use), so sprites of many textures draw in one call; large ones get their own.
// A texture is uploaded when first drawn and again only after Apply() changed its version; dead
// textures give their space back when their page is compacted at the start of a frame.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Texture.h"

namespace bb {

class GpuTextures {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxAtlasSide = 512;  // larger textures are not packed
    static constexpr int kPadding = 1;         // border of repeated edge texels around each packed texture

    // Where a texture's texels are: texel (0, 0) top-left of the stored picture is at (x, y) of a
    // page (or own texture) of pageWidth x pageHeight.
    struct Placement {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;
        int pageWidth = 1, pageHeight = 1;
    };

    explicit GpuTextures(SDL_Renderer* renderer);
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // Uploads when needed. Nothing for an empty texture or when the device refuses it.
    const Placement* Resolve(const std::shared_ptr<Texture>& texture);
    // A white texture for untextured geometry; draw its centre texel.
    const std::shared_ptr<Texture>& white() const { return white_; }

    // Forgets dead textures and repacks pages that are mostly dead. Call before any drawing.
    void BeginFrame();
    int uploadsThisFrame() const { return uploadsThisFrame_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    size_t textureCount() const { return entries_.size(); }

private:
    struct Page {
        TextureHandle texture;
        FilterMode filter;
        SkylinePacker packer{kPageSize, kPageSize};
        long liveArea = 0;
        bool overflowed = false;  // an insertion failed since the last compaction
    };
    struct Entry {
        std::weak_ptr<Texture> texture;
        uint64_t uploadedVersion = 0;
        FilterMode filter = FilterMode::Point;
        int page = -1;  // -1: own texture
        long area = 0;  // padded texels taken in the page
        TextureHandle own;
        Placement placement;
        bool placed = false;
    };

    bool Place(Entry& entry, const Texture& texture);
    bool PlaceInAtlas(Entry& entry, const Texture& texture);
    int NewPage(FilterMode filter);
    void Upload(Entry& entry, Texture& texture);
    void Unplace(Entry& entry);
    void Repack(int pageIndex);

    SDL_Renderer* renderer_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::shared_ptr<Texture> white_;
    std::vector<uint8_t> staging_;
    int uploadsThisFrame_ = 0;
};

}  // namespace bb
