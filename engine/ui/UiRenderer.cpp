/*
 * Builds the interface mesh each frame and either sends it straight to the screen or shows a kept
 * offscreen picture of it. Prepare builds the mesh and reports whether an opaque shape covers the
 * output; Draw then consumes that mesh once. When it covers, Draw compares it with the copy saved
 * by Keep and repaints the picture on a difference. Without cover, or during a full redraw, the
 * kept picture is dropped and the mesh is submitted directly.
 */
#include "engine/ui/UiRenderer.h"

#include <cstring>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenDraw.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"

namespace bb {

namespace {
// The shapes added from `first` on are one untextured quad of opaque colours, unclipped (or clipped
// to more than the output), whose corners lie on or beyond the output's corners.
bool AddedOpaqueCover(const UiMesh& mesh, size_t firstVertex, size_t firstIndex, int width, int height,
                      const std::optional<Rect>& clip) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    // The sizes before the draw isolate what one graphic added; a single quad is exactly 4
    // vertices and 6 indices.
    if (v.size() - firstVertex != 4 || idx.size() - firstIndex != 6 || mesh.runs().empty()) return false;
    const UiMesh::Run& run = mesh.runs().back();
    // The run may have begun earlier, since neighbouring untextured shapes share one, but it must
    // hold the whole quad.
    if (run.texture || run.firstVertex > firstVertex) return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (clip && (clip->xMin() > 0 || clip->yMin() > 0 || clip->xMax() < w || clip->yMax() < h)) return false;
    // As UiMesh::AddQuad makes it: bottom-left, bottom-right, top-right, top-left; two triangles.
    const UiVertex* q = &v[firstVertex];
    for (int i = 0; i < 4; ++i)
        if (q[i].color.a < 1.0f) return false;
    // The corners must form an upright rectangle; a rotated quad could reach past the output's
    // corners and still leave gaps.
    if (!(q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x &&
          q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y))
        return false;
    // At 1920x1080, corners (0,0) and (1920,1080) pass, while a left edge at x = 1 fails because a
    // column of pixels would show.
    if (q[0].position.x > 0 || q[0].position.y > 0 || q[2].position.x < w || q[2].position.y < h) return false;
    const int base = static_cast<int>(firstVertex - run.firstVertex);
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        if (idx[firstIndex + i] != base + kQuad[i]) return false;
    return true;
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty test keeps memcmp away from the null pointer an empty vector may return.
    // Comparison is by bits, so 0.0 and -0.0 count as different, which costs just a repaint.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

UiRenderer::UiRenderer(RenderSystem& renderSystem, int order) : system_(renderSystem) {
    // Both callbacks capture this, so the renderer must stay at its address until the destructor
    // removes the overlay.
    overlayId_ = system_.AddOverlay([this](ScreenDraw& screen) { Draw(screen); }, order,
                                    [this](int width, int height) { return Prepare(width, height); });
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

// Each covering shape restarts the mesh, so the topmost one wins: with a panel, an opaque
// full-screen backdrop and a button, the result holds the backdrop and the button.
bool UiRenderer::BuildVisibleMesh(UiMesh& mesh, int width, int height) {
    mesh.Clear();
    bool covered = false;
    UiFrame frame = UiFrame::Build();
    for (const UiDrawItem& item : frame.items()) {
        Graphic* g = item.graphic.Get();
        if (!g || item.alpha <= 0) continue;
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
        size_t firstVertex = mesh.vertices().size(), firstIndex = mesh.indices().size();
        mesh.SetClip(item.clip);
        g->Draw(mesh, {item.scaleFactor, item.alpha});
        if (AddedOpaqueCover(mesh, firstVertex, firstIndex, width, height, item.clip)) {
            // Nothing drawn so far can show: start again from this shape.
            mesh.Clear();
            // Clear also reset the clip, so it is set again before the second draw.
            mesh.SetClip(item.clip);
            g->Draw(mesh, {item.scaleFactor, item.alpha});
            covered = true;
        }
    }
    return covered;
}

void UiRenderer::Submit(const UiMesh& mesh, ScreenDraw& screen) {
    std::optional<Rect> clip;
    std::span<const UiVertex> vertices(mesh.vertices());
    std::span<const int> indices(mesh.indices());
    for (const UiMesh::Run& run : mesh.runs()) {
        // Starts from no clip, so leading unclipped runs make no clip call, and the screen must
        // arrive without one.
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

bool UiRenderer::Prepare(int width, int height) {
    // A full redraw keeps even the hidden shapes and reports no cover, which sends Draw down the
    // direct path.
    if (system_.fullRedraw) {
        BuildMesh(mesh_);
        covers_ = false;
    } else {
        covers_ = BuildVisibleMesh(mesh_, width, height);
    }
    prepared_ = true;
    return covers_;
}

void UiRenderer::Draw(ScreenDraw& screen) {
    // Builds the mesh here if Prepare has not run since the last draw; clearing the flag next
    // stops a later frame from drawing stale geometry.
    if (!prepared_) Prepare(screen.width(), screen.height());
    prepared_ = false;
    reused_ = false;
    if (!covers_ || system_.fullRedraw) {
        kept_.reset();  // the picture would depend on what lies below
        keptMesh_.Clear();
        Submit(mesh_, screen);
        return;
    }
    if (kept_ && kept_->width() == screen.width() && kept_->height() == screen.height() && SameAsKept()) {
        reused_ = true;
    } else {
        Keep(screen);
    }
    if (kept_ && kept_->valid())
        screen.CopyWhole(kept_->texture());
    else
        Submit(mesh_, screen);  // no offscreen picture on this device
}

bool UiRenderer::SameAsKept() const {
    if (!SameBytes(mesh_.vertices(), keptMesh_.vertices()) || !SameBytes(mesh_.indices(), keptMesh_.indices()))
        return false;
    const auto& runs = mesh_.runs();
    const auto& kept = keptMesh_.runs();
    if (runs.size() != kept.size()) return false;
    for (size_t i = 0; i < runs.size(); ++i) {
        const UiMesh::Run &a = runs[i], &b = kept[i];
        if (a.texture != b.texture || a.clip != b.clip || a.firstVertex != b.firstVertex ||
            a.vertexCount != b.vertexCount || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
            return false;
        // The same texture object can have new contents, which its version reveals. The versions
        // line up with the kept runs by index.
        if (a.texture && a.texture->version() != keptVersions_[i]) return false;
    }
    return true;
}

void UiRenderer::Keep(ScreenDraw& screen) {
    if (!kept_ || kept_->width() != screen.width() || kept_->height() != screen.height())
        kept_ = std::make_unique<RenderTarget>(system_.device(), screen.width(), screen.height());
    if (!kept_->valid()) return;
    // Flushes what is pending before the target changes, so earlier drawing stays out of the
    // picture; the second flush puts the interface into it before the scope ends.
    screen.Flush();
    {
        ScopedRenderTarget into(screen.renderer(), kept_->texture());
        Submit(mesh_, screen);
        screen.Flush();
    }
    keptMesh_ = mesh_;  // holds the textures, so none is replaced by a new one at the same address
    // Untextured runs store 0 to keep one entry per run.
    keptVersions_.clear();
    for (const UiMesh::Run& run : keptMesh_.runs()) keptVersions_.push_back(run.texture ? run.texture->version() : 0);
}

}  // namespace bb
