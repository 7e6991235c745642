#pragma once
// Draws every active canvas after the world, as an overlay of the render system: canvas layers in
// sorting order, then hierarchy order, each graphic clipped by the masks above it. Consecutive
// shapes that share a texture and clip go out in one call, and the render device joins calls
// whose textures share an atlas page.
//
// What an opaque full-screen shape hides (screens under a full-screen popup, the world) is not
// drawn. While such a shape is at the bottom, the interface's picture does not depend on anything
// below it: it is drawn once into an offscreen picture and that picture is shown again for as long
// as the interface's geometry and textures stay the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace bb {

class RenderSystem;
class RenderTarget;
class ScreenDraw;

class UiRenderer {
public:
    // Draws through the render system's overlays from now on (order: after lower-order overlays).
    explicit UiRenderer(RenderSystem& renderSystem, int order = 100);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The interface's geometry for this frame (lays the canvases out first), all of it.
    static void BuildMesh(UiMesh& mesh);
    // The same, without what lies under the topmost opaque shape covering the output; true when
    // there is such a shape (it is then the mesh's first).
    static bool BuildVisibleMesh(UiMesh& mesh, int width, int height);
    // Sends the mesh's runs to the screen, setting clips as they change.
    static void Submit(const UiMesh& mesh, ScreenDraw& screen);

    // What the last drawn frame was made of.
    const UiMesh& lastMesh() const { return mesh_; }
    // Whether the last drawn frame showed the kept picture instead of drawing the mesh.
    bool reusedLastFrame() const { return reused_; }

private:
    bool Prepare(int width, int height);
    void Draw(ScreenDraw& screen);
    bool SameAsKept() const;
    void Keep(ScreenDraw& screen);

    RenderSystem& system_;
    int overlayId_;
    UiMesh mesh_;
    bool prepared_ = false;  // mesh_ was built for the frame being drawn
    bool covers_ = false;    // mesh_ starts with an opaque shape over the whole output
    bool reused_ = false;
    // The picture of a covering mesh, with what it was drawn from.
    std::unique_ptr<RenderTarget> kept_;
    UiMesh keptMesh_;
    std::vector<uint64_t> keptVersions_;  // of keptMesh_'s run textures
};

}  // namespace bb
