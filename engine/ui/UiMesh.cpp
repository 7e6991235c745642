/*
 * Turns local-space shapes into output-pixel triangles held in shared vertex and index arrays. The
 * transform and clip are state set beforehand: both apply to shapes added later and leave earlier
 * ones alone. Quads pass through the triangle path, which picks a run, transforms the vertices and
 * rebases the indices.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace bb {

void UiMesh::SetTransform(const Affine2& localToWorld) {
    transform_ = localToWorld;
    snap_ = std::fabs(localToWorld.b) < 1e-6f && std::fabs(localToWorld.c) < 1e-6f;
}

UiMesh::Run& UiMesh::RunFor(const std::shared_ptr<Texture>& texture) {
    // Looks at the last run alone, because joining an earlier one would change drawing order:
    // textures A, B, A give three runs.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().clip != clip_)
        runs_.push_back({texture, clip_, vertices_.size(), 0, indices_.size(), 0});
    return runs_.back();
}

void UiMesh::AddQuad(const std::shared_ptr<Texture>& texture, const UiQuad& quad, Color bottom, Color top) {
    if (quad.local.width == 0 || quad.local.height == 0) return;
    const Rect& l = quad.local;
    const Rect& t = quad.texels;
    UiVertex v[4] = {{{l.xMin(), l.yMin()}, bottom, {t.xMin(), t.yMin()}},
                     {{l.xMax(), l.yMin()}, bottom, {t.xMax(), t.yMin()}},
                     {{l.xMax(), l.yMax()}, top, {t.xMax(), t.yMax()}},
                     {{l.xMin(), l.yMax()}, top, {t.xMin(), t.yMax()}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, kQuad);
}

void UiMesh::AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const UiVertex> vertices,
                          std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    Run& run = RunFor(texture);
    // Taken before the vertices are appended. With the run starting at vertex 8 and 12 stored,
    // base is 4 and a quad's indices become 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(vertices_.size() - run.firstVertex);
    for (UiVertex v : vertices) {
        v.position = transform_.Apply(v.position);
        if (snap_) v.position = {std::floor(v.position.x + 0.5f), std::floor(v.position.y + 0.5f)};
        vertices_.push_back(v);
    }
    // Leftover indices that make no full triangle are dropped: 7 become 6.
    size_t whole = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
    run.vertexCount += vertices.size();
    run.indexCount += whole;
}

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    clip_.reset();
    SetTransform({});
}

bool ClipQuad(UiQuad& quad, const Rect& keep) {
    Rect& l = quad.local;
    Rect& t = quad.texels;
    float x0 = std::max(l.xMin(), keep.xMin()), x1 = std::min(l.xMax(), keep.xMax());
    float y0 = std::max(l.yMin(), keep.yMin()), y1 = std::min(l.yMax(), keep.yMax());
    if (x1 <= x0 || y1 <= y0 || l.width == 0 || l.height == 0) return false;
    // Both lambdas read l and t by reference, so the new texels are computed before either is
    // overwritten. Local x 0..100 over texels 0..50, kept from 20, gives texels 10..50.
    auto texX = [&](float x) { return t.x + (x - l.x) / l.width * t.width; };
    auto texY = [&](float y) { return t.y + (y - l.y) / l.height * t.height; };
    Rect texels = Rect::MinMax({texX(x0), texY(y0)}, {texX(x1), texY(y1)});
    l = Rect::MinMax({x0, y0}, {x1, y1});
    t = texels;
    return true;
}

}  // namespace bb
