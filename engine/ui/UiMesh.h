#pragma once
// Geometry of the interface for one frame: triangles in output pixels (origin bottom-left, y up),
// grouped in runs that share a texture and a clip rectangle, in drawing order. Graphics add their
// shapes in local space through the current transform; the interface renderer sends the runs to
// the render device, which joins runs whose textures share an atlas page.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace bb {

// Position, colour, and texel coordinates with y from the bottom row (ignored without a texture).
using UiVertex = Vertex;

// A quad of the local rectangle showing the texel rectangle (both y up).
struct UiQuad {
    Rect local;
    Rect texels;
};

class UiMesh {
public:
    struct Run {
        std::shared_ptr<Texture> texture;  // nullptr: solid colour
        std::optional<Rect> clip;          // output pixels from the bottom-left
        size_t firstVertex = 0, vertexCount = 0;
        size_t firstIndex = 0, indexCount = 0;  // indices count from the run's first vertex
    };

    // Local space of the next shapes, and the clip they are cut to. Shapes under a transform without
    // rotation land on whole output pixels: neighbouring slices then meet exactly, with no seam
    // or double-drawn line between them, and edges stay crisp.
    void SetTransform(const Affine2& localToWorld);
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }

    // A quad whose bottom and top edges may have their own colours (vertical gradients).
    void AddQuad(const std::shared_ptr<Texture>& texture, const UiQuad& quad, Color bottom, Color top);
    void AddQuad(const std::shared_ptr<Texture>& texture, const UiQuad& quad, Color colour) {
        AddQuad(texture, quad, colour, colour);
    }
    // Triangles by index (three per triangle), positions in local space.
    void AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const UiVertex> vertices,
                      std::span<const int> indices);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    void Clear();

private:
    Run& RunFor(const std::shared_ptr<Texture>& texture);

    Affine2 transform_;
    bool snap_ = true;
    std::optional<Rect> clip_;
    std::vector<UiVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Run> runs_;
};

// Cuts the quad to the local rectangle, narrowing its texels in proportion. False when nothing is left.
bool ClipQuad(UiQuad& quad, const Rect& keep);

}  // namespace bb
