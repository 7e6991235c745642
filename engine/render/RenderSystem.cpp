/*
 * Turns the world and the overlays into one picture, in the window or in an offscreen target.
 * Render, RenderTo and CaptureFrame differ only in where they point the SDL renderer; all end in
 * DrawFrame, which runs DrawCamera for each camera and then DrawOverlays through a single
 * GeometryBatch. Stats, the overlay map and the drawn-frame counter are shared by these paths, so
 * a capture updates them just as a shown frame does.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/assets/Png.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace bb {

namespace {
RenderSystem*& CurrentSystem() {
    static RenderSystem* current = nullptr;
    return current;
}

void Clear(SDL_Renderer* renderer, Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(renderer);
}
}  // namespace

// Becomes the current system and remembers the one before, so the destructor can hand the role
// back. The link is a raw pointer, which relies on systems being destroyed newest first.
RenderSystem::RenderSystem(RenderDevice& device) : device_(device) {
    previous_ = CurrentSystem();
    CurrentSystem() = this;
}

RenderSystem::~RenderSystem() {
    if (CurrentSystem() == this) CurrentSystem() = previous_;
}

RenderSystem* RenderSystem::Current() {
    return CurrentSystem();
}

// Ids only grow, so in the (order, id) key they place overlays of equal order in the order they
// were added.
int RenderSystem::AddOverlay(Overlay draw, int order, CoverTest covers) {
    int id = nextOverlayId_++;
    overlays_[{order, id}] = {std::move(draw), std::move(covers)};
    return id;
}

// The caller knows the id but not the order, the first half of the key, so the whole map is
// searched. An unknown id changes nothing.
void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& kv) { return kv.first.second == id; });
}

// The size is refreshed even when nothing is drawn, so Screen stays current with drawEveryFrame
// off.
void RenderSystem::Render() {
    device_.RefreshSize();
    if (!drawEveryFrame) return;
    DrawFrame(device_.width(), device_.height());
    device_.Present();
}

void RenderSystem::RenderTo(RenderTarget& target) {
    if (!target.valid()) return;
    ScopedRenderTarget scope(device_.renderer(), target.texture());
    DrawFrame(target.width(), target.height());
}

Image RenderSystem::CaptureFrame(bool withOverlays) {
    device_.RefreshSize();
    RenderTarget target(device_, device_.width(), device_.height());
    if (!target.valid()) return {};
    {
        // The inner scope puts the previous target back before ReadPixels binds this one for
        // itself.
        ScopedRenderTarget scope(device_.renderer(), target.texture());
        DrawFrame(target.width(), target.height(), withOverlays);
    }
    return target.ReadPixels();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    Image frame = CaptureFrame();
    if (frame.width == 0 || !SavePngFile(path, frame)) {
        LogError("could not save the screenshot " + path.string());
        return false;
    }
    return true;
}

void RenderSystem::DrawFrame(int width, int height, bool withOverlays) {
    stats_ = {};
    GpuTextures& textures = device_.textures();
    textures.BeginFrame();
    ++Renderer::drawnFrame_;  // what the last frame showed is no longer visible
    SDL_RenderSetClipRect(device_.renderer(), nullptr);
    // A capture without overlays must ignore covers, or the world it asks for would be skipped.
    // With a cover found, no camera runs, so no renderer counts as visible in this frame.
    std::optional<std::pair<int, int>> cover =
        fullRedraw || !withOverlays ? std::nullopt : TopCover(width, height);
    {
        GeometryBatch batch(device_.renderer(), textures, stats_);
        if (!cover) {
            Clear(device_.renderer(), {0, 0, 0, 1});
            for (Camera* camera : Camera::allCameras()) {
                if (camera->clearFlags == CameraClearFlags::SolidColor) {
                    batch.Flush();  // what earlier cameras drew goes before the clear
                    Clear(device_.renderer(), camera->backgroundColor);
                }
                DrawCamera(*camera, batch, width, height);
                ++stats_.cameras;
            }
        }
        if (withOverlays) DrawOverlays(batch, width, height, cover ? &*cover : nullptr);
        batch.Flush();
    }
    SDL_RenderSetClipRect(device_.renderer(), nullptr);
    stats_.textureUploads = textures.uploadsThisFrame();
    stats_.atlasPages = textures.pageCount();
    masks_.EndFrame();
}

// The unique id comes last because std::sort does not keep equal items in place; without it, ties
// could swap between frames and flicker. Layer 0 with order 5 still draws before layer 1 with
// order 0.
bool RenderSystem::DrawItem::operator<(const DrawItem& o) const {
    if (layer != o.layer) return layer < o.layer;
    if (order != o.order) return order < o.order;
    if (z != o.z) return z > o.z;  // farther first
    return id < o.id;
}

void RenderSystem::DrawCamera(const Camera& camera, GeometryBatch& batch, int width, int height) {
    RenderContext context(batch, masks_, stats_);
    context.camera = &camera;
    context.view = camera.ViewBounds(width, height);
    Affine2 toPixels = camera.WorldToPixels(width, height);
    context.pixelsPerUnit = std::fabs(toPixels.d);
    batch.SetTransform(toPixels);

    std::vector<DrawItem>& items = drawItems_;  // kept between frames: no allocation per frame
    items.clear();
    // An empty box never intersects, so renderers with nothing to draw count as culled. The mask
    // holds one bit per layer: layer 3 passes with mask 8, since 8 >> 3 is 1. The & 31 keeps the
    // shift within the mask.
    for (Renderer* r : Renderer::All()) {
        // The view first: a culled renderer's object is not read.
        if (!r->bounds().Intersects(context.view) ||
            !((camera.cullingMask >> (r->gameObject()->layer & 31)) & 1u)) {
            ++stats_.culled;
            continue;
        }
        items.push_back(
            {r, r->sortingLayerID(), r->sortingOrder, r->transform().position().z, r->GetInstanceID()});
    }
    std::sort(items.begin(), items.end());
    for (const DrawItem& item : items) {
        item.renderer->Draw(context);
        item.renderer->visibleFrame_ = Renderer::drawnFrame_;
    }
    stats_.renderers += static_cast<int>(items.size());
}

// Walks from the top down, so with covers at orders 0 and 10 the one at 10 wins and the other is
// not drawn. This iterates the live map, so a cover test must not remove overlays.
std::optional<std::pair<int, int>> RenderSystem::TopCover(int width, int height) {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
        if (it->second.covers && it->second.covers(width, height)) return it->first;
    return std::nullopt;
}

void RenderSystem::DrawOverlays(GeometryBatch& batch, int width, int height, const std::pair<int, int>* from) {
    if (overlays_.empty()) return;
    ScreenDraw screen(batch, device_.renderer(), width, height);
    // An overlay removed during this loop is still drawn once more, and one added waits for the
    // next frame.
    auto snapshot = overlays_;  // an overlay may add or remove overlays
    for (auto it = from ? snapshot.lower_bound(*from) : snapshot.begin(); it != snapshot.end(); ++it) {
        if (it->second.draw) it->second.draw(screen);
        screen.ResetClip();
    }
}

}  // namespace bb
