#pragma once
// Collects textured triangles and sends them to SDL_RenderGeometry in as few calls as possible:
// consecutive geometry that samples the same device texture (an atlas page) with the same blend
// mode joins one call. Positions go through the current transform into output pixels; texels are
// texture coordinates with y from the bottom row.
#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderStats.h"

namespace bb {

enum class BlendMode { Alpha, Additive };

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 texel;  // ignored for untextured geometry
};

class GeometryBatch {
public:
    GeometryBatch(SDL_Renderer* renderer, GpuTextures& textures, RenderStats& stats);
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    // Maps later positions to output pixels (top-left origin, y down).
    void SetTransform(const Affine2& toPixels) { transform_ = toPixels; }
    const Affine2& transform() const { return transform_; }

    // A quad with corners bottom-left, bottom-right, top-right, top-left, showing the texel rect
    // with the same corners. A null texture draws the solid colour.
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4], const Rect& texels,
                 Color color, BlendMode blend = BlendMode::Alpha);
    // Triangles by index into the vertices (three per triangle).
    void AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, BlendMode blend = BlendMode::Alpha);
    // Sends what is pending (before changing the render target, clip or reading pixels).
    void Flush();

private:
    const GpuTextures::Placement* Bind(const std::shared_ptr<Texture>& texture, BlendMode blend);
    // Software renderer only: emits two triangles (six indices into scratch_) that form an upright,
    // evenly coloured rectangle in a form it draws correctly; false for any other pair.
    bool AddUprightQuad(const int* triangles, const GpuTextures::Placement& page);
    // Software renderer only: one triangle with texel coordinates it samples correctly.
    void AddSoftwareTriangle(SDL_Vertex a, SDL_Vertex b, SDL_Vertex c, const GpuTextures::Placement& page);
    SDL_Vertex Convert(Vec2 position, Color color, Vec2 texel, const GpuTextures::Placement& p,
                       int textureHeight) const;

    SDL_Renderer* renderer_;
    bool softwareQuads_ = false;  // the renderer turns upright quads into texture copies
    GpuTextures& textures_;
    RenderStats& stats_;
    Affine2 transform_;
    SDL_Texture* current_ = nullptr;
    BlendMode currentBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> scratch_;                  // converted input before the software renderer's fixes
    std::vector<std::shared_ptr<Texture>> keepAlive_;  // textures of the pending geometry
};

}  // namespace bb
