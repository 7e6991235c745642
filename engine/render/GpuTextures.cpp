/*
 * Keeps a device copy of each drawn texture up to date and tells callers where its texels lie.
 * Resolve finds or creates the entry for a texture id, has Place reserve an atlas spot or an own
 * texture, and uploads when the entry's version differs from the texture's. Setting
 * uploadedVersion to 0 is how other steps ask for a fresh upload. BeginFrame reclaims space and
 * may move placements, so it has to run before geometry is built from them. pages_ only grows,
 * which keeps the page indices held by entries valid.
 */
#include "engine/render/GpuTextures.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace bb {

namespace {
constexpr int kPad = GpuTextures::kPadding;

void Configure(SDL_Texture* texture, FilterMode filter) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture,
                            filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// Has to agree with the w * h that PlaceInAtlas books, because Unplace subtracts that figure from
// liveArea. A 30x14 texture counts as 32 * 16 = 512.
long PaddedArea(const Texture& t) {
    return static_cast<long>(t.width() + 2 * kPad) * (t.height() + 2 * kPad);
}
}  // namespace

GpuTextures::GpuTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    Image white(4, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    white_ = Texture::FromImage(std::move(white));
    white_->name = "White";
}

GpuTextures::~GpuTextures() = default;

// Returns the new page's index, or -1 when the device refuses it; Place then falls back to an own
// texture.
int GpuTextures::NewPage(FilterMode filter) {
    auto page = std::make_unique<Page>();
    page->filter = filter;
    page->texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize));
    if (!page->texture) {
        LogError(std::string("cannot create an atlas page: ") + SDL_GetError());
        return -1;
    }
    Configure(page->texture.get(), filter);
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size()) - 1;
}

bool GpuTextures::PlaceInAtlas(Entry& entry, const Texture& texture) {
    int w = texture.width() + 2 * kPad, h = texture.height() + 2 * kPad;
    auto tryPage = [&](int index) {
        Page& page = *pages_[index];
        auto spot = page.packer.Insert(w, h);
        if (!spot) {
            // BeginFrame compacts a page that still has live textures only when this is set.
            page.overflowed = true;
            return false;
        }
        entry.area = static_cast<long>(w) * h;
        page.liveArea += entry.area;
        entry.page = index;
        // The placement skips the padding: a spot at (0, 0) puts the first real texel at (1, 1).
        entry.placement = {page.texture.get(), spot->x + kPad, spot->y + kPad, kPageSize, kPageSize};
        return true;
    };
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
        if (pages_[i]->filter == texture.filterMode && tryPage(i)) return true;
    int fresh = NewPage(texture.filterMode);
    return fresh >= 0 && tryPage(fresh);
}

bool GpuTextures::Place(Entry& entry, const Texture& texture) {
    entry.filter = texture.filterMode;
    // The new spot does not hold this texture's texels yet, so Resolve must see a version
    // mismatch.
    entry.uploadedVersion = 0;
    if (std::max(texture.width(), texture.height()) <= kMaxAtlasSide && PlaceInAtlas(entry, texture)) {
        entry.placed = true;
        return true;
    }
    entry.page = -1;
    entry.own.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture.width(), texture.height()));
    if (!entry.own) {
        LogError("cannot create a " + std::to_string(texture.width()) + "x" +
                 std::to_string(texture.height()) + " texture: " + SDL_GetError());
        return false;
    }
    Configure(entry.own.get(), texture.filterMode);
    entry.placement = {entry.own.get(), 0, 0, texture.width(), texture.height()};
    entry.placed = true;
    return true;
}

// The packer is not told, so the rectangle stays taken until Repack resets the page. The gap
// between usedArea and liveArea is what BeginFrame reads as dead space.
void GpuTextures::Unplace(Entry& entry) {
    if (!entry.placed) return;
    if (entry.page >= 0) pages_[entry.page]->liveArea -= entry.area;
    entry.own.reset();
    entry.page = -1;
    entry.placed = false;
}

void GpuTextures::Upload(Entry& entry, Texture& texture) {
    const Image& image = texture.image();
    int w = image.width, h = image.height;
    if (entry.page < 0) {
        SDL_UpdateTexture(entry.own.get(), nullptr, image.pixels.data(), w * 4);
    } else {
        // Repeat the edge texels into the padding so filtering at the border never reads a neighbour.
        int pw = w + 2 * kPad, ph = h + 2 * kPad;
        staging_.resize(static_cast<size_t>(pw) * ph * 4);
        for (int y = 0; y < ph; ++y) {
            // For a 4x4 image ph is 6, and rows 0 to 5 read source rows 0, 0, 1, 2, 3, 3.
            int sy = std::clamp(y - kPad, 0, h - 1);
            const uint8_t* row = &image.pixels[static_cast<size_t>(sy) * w * 4];
            uint8_t* out = &staging_[static_cast<size_t>(y) * pw * 4];
            for (int k = 0; k < kPad; ++k) {
                std::memcpy(out + k * 4, row, 4);
                std::memcpy(out + (kPad + w + k) * 4, row + (w - 1) * 4, 4);
            }
            std::memcpy(out + kPad * 4, row, static_cast<size_t>(w) * 4);
        }
        SDL_Rect rect{entry.placement.x - kPad, entry.placement.y - kPad, pw, ph};
        SDL_UpdateTexture(entry.placement.texture, &rect, staging_.data(), pw * 4);
    }
    entry.uploadedVersion = texture.version();
    texture.NoteUploaded();
    ++uploadsThisFrame_;
}

// The returned pointer leads into a map node, which stays put while other entries are added and
// lasts until BeginFrame erases the entry. A failed Place leaves the entry unplaced, so the next
// call tries again.
const GpuTextures::Placement* GpuTextures::Resolve(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return nullptr;
    auto [it, fresh] = entries_.try_emplace(texture->id());
    Entry& entry = it->second;
    // Held weakly, so the entry does not keep its texture alive and BeginFrame can notice that it
    // died.
    if (fresh) entry.texture = texture;
    if (entry.placed && entry.filter != texture->filterMode) Unplace(entry);
    if (!entry.placed && !Place(entry, *texture)) return nullptr;
    if (entry.uploadedVersion != texture->version()) Upload(entry, *texture);
    return &entry.placement;
}

void GpuTextures::Repack(int pageIndex) {
    Page& page = *pages_[pageIndex];
    std::vector<std::pair<Entry*, std::shared_ptr<Texture>>> members;
    for (auto& [id, entry] : entries_)
        if (entry.placed && entry.page == pageIndex)
            if (auto t = entry.texture.lock()) members.emplace_back(&entry, std::move(t));
    // Placing the tallest first tends to waste less room in a skyline packer.
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a.second->height() > b.second->height(); });
    page.packer.Reset();
    page.liveArea = 0;
    page.overflowed = false;
    for (auto& [entry, texture] : members) {
        auto spot = page.packer.Insert(texture->width() + 2 * kPad, texture->height() + 2 * kPad);
        if (!spot) {  // placed again on its next draw
            entry->placed = false;
            entry->page = -1;
            continue;
        }
        entry->area = PaddedArea(*texture);
        page.liveArea += entry->area;
        entry->placement.x = spot->x + kPad;
        entry->placement.y = spot->y + kPad;
        entry->uploadedVersion = 0;  // its texels moved
    }
}

void GpuTextures::BeginFrame() {
    uploadsThisFrame_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.texture.expired()) {
            ++it;
            continue;
        }
        Unplace(it->second);
        it = entries_.erase(it);
    }
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
        Page& page = *pages_[i];
        bool mostlyDead = page.liveArea * 2 < page.packer.usedArea();
        // Live 400 of used 1000 is mostly dead, as 800 < 1000, yet such a page waits for a failed
        // insertion because repacking uploads its members again. A page with nothing live is
        // simply reset.
        if (page.packer.usedArea() > 0 && (page.liveArea == 0 || (page.overflowed && mostlyDead))) Repack(i);
    }
}

}  // namespace bb
