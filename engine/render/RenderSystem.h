#pragma once
// Draws the world every frame (the engine calls Render after LateUpdate): for each enabled camera in
// depth order, the enabled renderers of its layers that overlap its view, sorted by sorting layer,
// order, depth (z, far first) and creation; then the overlays (the interface) in screen space.
// Geometry is batched per atlas page, so a frame is a handful of SDL_RenderGeometry calls; what it
// cost is in stats().
#include <filesystem>
#include <functional>
#include <map>

#include "engine/assets/Image.h"
#include "engine/core/Engine.h"
#include "engine/render/MaskCompositor.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenDraw.h"

namespace bb {

class Camera;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(RenderDevice& device);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the running game (the most recent one alive), or nothing.
    static RenderSystem* Current();

    // Draws the frame into the window and presents it (nothing while drawEveryFrame is false).
    void Render() override;
    // Headless runs that only need screenshots may turn this off: CaptureFrame, SaveScreenshot and
    // RenderTo still draw. A software frame at 1280x720 costs milliseconds.
    bool drawEveryFrame = true;
    // Draws the frame (world and overlays) into an offscreen target instead.
    void RenderTo(RenderTarget& target);
    // The frame as it would be shown now, at the output's size.
    Image CaptureFrame();
    // Saves CaptureFrame() as a PNG file; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& path);

    // Cost of the last drawn frame.
    const RenderStats& stats() const { return stats_; }

    // Overlays draw after the world, lowest order first (equal orders in the order added).
    using Overlay = std::function<void(ScreenDraw&)>;
    int AddOverlay(Overlay draw, int order = 0);
    void RemoveOverlay(int id);

    RenderDevice& device() { return device_; }
    MaskCompositor& masks() { return masks_; }

private:
    void DrawFrame(int width, int height);
    void DrawCamera(const Camera& camera, GeometryBatch& batch, int width, int height);
    void DrawOverlays(GeometryBatch& batch, int width, int height);

    RenderDevice& device_;
    MaskCompositor masks_;
    RenderStats stats_;
    std::map<std::pair<int, int>, Overlay> overlays_;  // (order, id) -> draw
    int nextOverlayId_ = 1;
    RenderSystem* previous_ = nullptr;
};

}  // namespace bb
