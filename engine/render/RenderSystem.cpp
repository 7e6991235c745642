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

struct DrawItem {
    Renderer* renderer;
    int layer;
    int order;
    float z;
    int id;
    bool operator<(const DrawItem& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        if (z != o.z) return z > o.z;  // farther first
        return id < o.id;
    }
};

void Clear(SDL_Renderer* renderer, Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(renderer);
}
}  // namespace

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

int RenderSystem::AddOverlay(Overlay draw, int order) {
    int id = nextOverlayId_++;
    overlays_[{order, id}] = std::move(draw);
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& kv) { return kv.first.second == id; });
}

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

Image RenderSystem::CaptureFrame() {
    device_.RefreshSize();
    RenderTarget target(device_, device_.width(), device_.height());
    RenderTo(target);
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

void RenderSystem::DrawFrame(int width, int height) {
    stats_ = {};
    GpuTextures& textures = device_.textures();
    textures.BeginFrame();
    for (Renderer* r : Renderer::All()) r->visible_ = false;
    SDL_RenderSetClipRect(device_.renderer(), nullptr);
    Clear(device_.renderer(), {0, 0, 0, 1});
    {
        GeometryBatch batch(device_.renderer(), textures, stats_);
        for (Camera* camera : Camera::allCameras()) {
            if (camera->clearFlags == CameraClearFlags::SolidColor) {
                batch.Flush();  // what earlier cameras drew goes before the clear
                Clear(device_.renderer(), camera->backgroundColor);
            }
            DrawCamera(*camera, batch, width, height);
            ++stats_.cameras;
        }
        DrawOverlays(batch, width, height);
        batch.Flush();
    }
    SDL_RenderSetClipRect(device_.renderer(), nullptr);
    stats_.textureUploads = textures.uploadsThisFrame();
    stats_.atlasPages = textures.pageCount();
    masks_.EndFrame();
}

void RenderSystem::DrawCamera(const Camera& camera, GeometryBatch& batch, int width, int height) {
    RenderContext context(batch, masks_, stats_);
    context.camera = &camera;
    context.view = camera.ViewBounds(width, height);
    Affine2 toPixels = camera.WorldToPixels(width, height);
    context.pixelsPerUnit = std::fabs(toPixels.d);
    batch.SetTransform(toPixels);

    std::vector<DrawItem> items;
    items.reserve(Renderer::All().size());
    for (Renderer* r : Renderer::All()) {
        GameObject* go = r->gameObject();
        bool inLayers = (camera.cullingMask >> (go->layer & 31)) & 1u;
        if (!inLayers || !r->bounds().Intersects(context.view)) {
            ++stats_.culled;
            continue;
        }
        items.push_back(
            {r, r->sortingLayerID(), r->sortingOrder, r->transform().position().z, r->GetInstanceID()});
    }
    std::sort(items.begin(), items.end());
    for (const DrawItem& item : items) {
        item.renderer->Draw(context);
        item.renderer->visible_ = true;
    }
    stats_.renderers += static_cast<int>(items.size());
}

void RenderSystem::DrawOverlays(GeometryBatch& batch, int width, int height) {
    if (overlays_.empty()) return;
    ScreenDraw screen(batch, device_.renderer(), width, height);
    auto snapshot = overlays_;  // an overlay may add or remove overlays
    for (auto& [key, draw] : snapshot) {
        if (draw) draw(screen);
        screen.ResetClip();
    }
}

}  // namespace bb
