#include "engine/ui/UiRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenDraw.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"

namespace bb {

UiRenderer::UiRenderer(RenderSystem& renderSystem, int order) : system_(renderSystem) {
    overlayId_ = system_.AddOverlay(
        [this](ScreenDraw& screen) {
            BuildMesh(mesh_);
            Submit(mesh_, screen);
        },
        order);
}

UiRenderer::~UiRenderer() {
    system_.RemoveOverlay(overlayId_);
}

void UiRenderer::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    UiFrame frame = UiFrame::Build();
    for (const UiDrawItem& item : frame.items()) {
        Graphic* g = item.graphic.Get();
        if (!g || item.alpha <= 0) continue;
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
        mesh.SetClip(item.clip);
        g->Draw(mesh, {item.scaleFactor, item.alpha});
    }
}

void UiRenderer::Submit(const UiMesh& mesh, ScreenDraw& screen) {
    std::optional<Rect> clip;
    std::span<const UiVertex> vertices(mesh.vertices());
    std::span<const int> indices(mesh.indices());
    for (const UiMesh::Run& run : mesh.runs()) {
        if (run.clip != clip) {
            clip = run.clip;
            if (clip)
                screen.SetClip(*clip);
            else
                screen.ResetClip();
        }
        screen.DrawTriangles(run.texture, vertices.subspan(run.firstVertex, run.vertexCount),
                             indices.subspan(run.firstIndex, run.indexCount));
    }
    if (clip) screen.ResetClip();
}

}  // namespace bb
