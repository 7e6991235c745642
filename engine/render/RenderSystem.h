#pragma once
// Draws the world every frame (the engine calls Render after LateUpdate): for each enabled camera in
// depth order, the enabled renderers of its layers that overlap its view, sorted by sorting layer,
// order, depth (z, far first) and creation; then the overlays (the interface) in screen space.
// What an overlay covers opaquely (a full-screen menu) is not drawn: neither the world nor the
// overlays below it.
// Geometry is batched per atlas page, so a frame is a handful of SDL_RenderGeometry calls; what it
// cost is in stats().
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Engine.h"
#include "engine/render/MaskCompositor.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenDraw.h"

namespace bb {

class Camera;
class Renderer;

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
    // The frame as it would be shown now, at the output's size; without the overlays (the
    // interface) it is the world alone, as the cameras see it.
    Image CaptureFrame(bool withOverlays = true);
    // Saves CaptureFrame() as a PNG file; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& path);

    // Cost of the last drawn frame.
    const RenderStats& stats() const { return stats_; }

    // Draws everything every frame, even what an opaque overlay hides and what an overlay could
    // reuse from the last frame (for comparing pictures; what is seen is the same either way).
    bool fullRedraw = false;

    // Overlays draw after the world, lowest order first (equal orders in the order added).
    using Overlay = std::function<void(ScreenDraw&)>;
    // Asked before anything of a frame is drawn, with the output's size: true when the overlay's
    // drawing will cover every pixel with opaque colour, whatever lies below it.
    using CoverTest = std::function<bool(int width, int height)>;
    int AddOverlay(Overlay draw, int order = 0, CoverTest covers = {});
    void RemoveOverlay(int id);

    RenderDevice& device() { return device_; }
    MaskCompositor& masks() { return masks_; }

private:
    void DrawFrame(int width, int height, bool withOverlays = true);
    void DrawCamera(const Camera& camera, GeometryBatch& batch, int width, int height);
    // Draws the overlays from the first key on (all when it is null).
    void DrawOverlays(GeometryBatch& batch, int width, int height, const std::pair<int, int>* from);
    // The key of the topmost overlay that covers the output, or nothing.
    std::optional<std::pair<int, int>> TopCover(int width, int height);

    RenderDevice& device_;
    MaskCompositor masks_;
    RenderStats stats_;
    struct OverlayEntry {
        Overlay draw;
        CoverTest covers;
    };
    std::map<std::pair<int, int>, OverlayEntry> overlays_;  // (order, id) -> overlay
    struct DrawItem {
        Renderer* renderer;
        int layer;
        int order;
        float z;
        int id;
        bool operator<(const DrawItem& o) const;
    };
    std::vector<DrawItem> drawItems_;  // a camera's renderers in drawing order
    int nextOverlayId_ = 1;
    RenderSystem* previous_ = nullptr;
};

}  // namespace bb
