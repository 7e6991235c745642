#pragma once
// Draws every active canvas after the world, as an overlay of the render system: canvas layers in
// sorting order, then hierarchy order, each graphic clipped by the masks above it. Consecutive
// shapes that share a texture and clip go out in one call, and the render device joins calls
// whose textures share an atlas page.
#include "engine/ui/UiMesh.h"

namespace bb {

class RenderSystem;
class ScreenDraw;

class UiRenderer {
public:
    // Draws through the render system's overlays from now on (order: after lower-order overlays).
    explicit UiRenderer(RenderSystem& renderSystem, int order = 100);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The interface's geometry for this frame (lays the canvases out first).
    static void BuildMesh(UiMesh& mesh);
    // Sends the mesh's runs to the screen, setting clips as they change.
    static void Submit(const UiMesh& mesh, ScreenDraw& screen);

    // What the last drawn frame was made of.
    const UiMesh& lastMesh() const { return mesh_; }

private:
    RenderSystem& system_;
    int overlayId_;
    UiMesh mesh_;
};

}  // namespace bb
