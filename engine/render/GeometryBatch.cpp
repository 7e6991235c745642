#include "engine/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bb {

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
constexpr Vec2 kWhiteTexel{2, 2};  // centre of the 4x4 white texture
}  // namespace

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, GpuTextures& textures, RenderStats& stats)
    : renderer_(renderer), textures_(textures), stats_(stats) {
    SDL_RendererInfo info;
    softwareQuads_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

GeometryBatch::~GeometryBatch() {
    Flush();
}

const GpuTextures::Placement* GeometryBatch::Bind(const std::shared_ptr<Texture>& texture, BlendMode blend) {
    const auto& source = texture ? texture : textures_.white();
    const GpuTextures::Placement* p = textures_.Resolve(source);
    if (!p) return nullptr;
    if (p->texture != current_ || blend != currentBlend_) {
        Flush();
        current_ = p->texture;
        currentBlend_ = blend;
    }
    if (keepAlive_.empty() || keepAlive_.back() != source) keepAlive_.push_back(source);
    return p;
}

SDL_Vertex GeometryBatch::Convert(Vec2 position, Color color, Vec2 texel, const GpuTextures::Placement& p,
                                  int textureHeight) const {
    Vec2 px = transform_.Apply(position);
    SDL_Vertex v;
    v.position = {px.x, px.y};
    v.color = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    v.tex_coord = {(static_cast<float>(p.x) + texel.x) / static_cast<float>(p.pageWidth),
                   (static_cast<float>(p.y) + static_cast<float>(textureHeight) - texel.y) /
                       static_cast<float>(p.pageHeight)};
    return v;
}

void GeometryBatch::AddQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4],
                            const Rect& texels, Color color, BlendMode blend) {
    const Vertex v[4] = {{corners[0], color, {texels.xMin(), texels.yMin()}},
                         {corners[1], color, {texels.xMax(), texels.yMin()}},
                         {corners[2], color, {texels.xMax(), texels.yMax()}},
                         {corners[3], color, {texels.xMin(), texels.yMax()}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, kQuad, blend);
}

void GeometryBatch::AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    const GpuTextures::Placement* p = Bind(texture, blend);
    if (!p) return;
    int height = texture ? texture->height() : textures_.white()->height();
    int count = static_cast<int>(vertices.size());
    auto valid = [count](const int* t) {
        return t[0] >= 0 && t[0] < count && t[1] >= 0 && t[1] < count && t[2] >= 0 && t[2] < count;
    };
    size_t whole = indices.size() - indices.size() % 3;
    if (!softwareQuads_) {
        int base = static_cast<int>(vertices_.size());
        for (const Vertex& v : vertices)
            vertices_.push_back(Convert(v.position, v.color, texture ? v.texel : kWhiteTexel, *p, height));
        for (size_t i = 0; i < whole; i += 3)
            if (valid(&indices[i]))  // a bad index must not reach SDL
                for (int k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
        return;
    }
    scratch_.clear();
    for (const Vertex& v : vertices)
        scratch_.push_back(Convert(v.position, v.color, texture ? v.texel : kWhiteTexel, *p, height));
    for (size_t i = 0; i < whole; i += 3) {
        const int* tri = &indices[i];
        if (!valid(tri)) continue;
        if (i + 6 <= whole && valid(tri + 3) && AddUprightQuad(tri, *p)) {
            i += 3;
            continue;
        }
        AddSoftwareTriangle(scratch_[tri[0]], scratch_[tri[1]], scratch_[tri[2]], *p);
    }
}

// SDL's software renderer draws a pair of triangles that makes an upright, evenly coloured
// rectangle as a stretched copy of the texture between the two corners of the shared diagonal.
// That copy drops a texel row and column when the diagonal does not run down and right, and it
// cannot show a picture turned by a quarter. So such pairs are re-emitted starting at their
// top-left corner (any mirroring then lives in the texture coordinates, which the copy handles),
// and quarter-turned ones as a fan around the centre, which the renderer draws as triangles.
bool GeometryBatch::AddUprightQuad(const int* tris, const GpuTextures::Placement& page) {
    const int* a = tris;
    const int* b = tris + 3;
    int shared[2] = {-1, -1}, sharedCount = 0, onlyA = -1, onlyB = -1;
    for (int i = 0; i < 3; ++i) {
        bool inB = a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
        if (inB && sharedCount < 2)
            shared[sharedCount++] = a[i];
        else if (!inB)
            onlyA = a[i];
    }
    if (sharedCount != 2) return false;
    for (int i = 0; i < 3; ++i)
        if (b[i] != shared[0] && b[i] != shared[1]) onlyB = b[i];
    if (onlyA < 0 || onlyB < 0 || onlyA == onlyB) return false;

    const std::vector<SDL_Vertex>& v = scratch_;
    // The other two corners must close an upright rectangle with the diagonal's ends.
    const SDL_FPoint &d0 = v[shared[0]].position, &d1 = v[shared[1]].position;
    auto closesRectangle = [&](const SDL_FPoint& c) {
        return (c.x == d0.x && c.y == d1.y) || (c.y == d0.y && c.x == d1.x);
    };
    if (!closesRectangle(v[onlyA].position) || !closesRectangle(v[onlyB].position)) return false;
    const int cycle[4] = {shared[0], onlyA, shared[1], onlyB};
    for (int k : cycle)
        if (std::memcmp(&v[k].color, &v[cycle[0]].color, sizeof(SDL_Color)) != 0) return false;

    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint &q = v[cycle[i]].position, &best = v[cycle[first]].position;
        if (q.x + q.y < best.x + best.y) first = i;
    }
    SDL_Vertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = v[cycle[(first + i) % 4]];
    // Along the screen row from the top-left corner, does the picture advance in its rows?
    const SDL_Vertex& along = q[1].position.y == q[0].position.y ? q[1] : q[3];
    float du = (along.tex_coord.x - q[0].tex_coord.x) * static_cast<float>(page.pageWidth);
    float dv = (along.tex_coord.y - q[0].tex_coord.y) * static_cast<float>(page.pageHeight);
    if (std::fabs(dv) <= std::fabs(du)) {
        int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), q, q + 4);
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        return true;
    }
    SDL_Vertex centre = q[0];
    centre.position = {(q[0].position.x + q[2].position.x) * 0.5f,
                       (q[0].position.y + q[2].position.y) * 0.5f};
    centre.tex_coord = {(q[0].tex_coord.x + q[2].tex_coord.x) * 0.5f,
                        (q[0].tex_coord.y + q[2].tex_coord.y) * 0.5f};
    for (int i = 0; i < 4; ++i) AddSoftwareTriangle(centre, q[i], q[(i + 1) % 4], page);
    return true;
}

// The software renderer samples a triangle's texels from the lowest texel coordinate up to one
// less than the highest (it pulls the corners at the maximum in by a texel), so a triangle would
// show one texel row and column fewer than it covers. Pushing those corners out by a texel first
// makes it sample what it covers. Each triangle gets its own corners, as the push depends on it.
void GeometryBatch::AddSoftwareTriangle(SDL_Vertex a, SDL_Vertex b, SDL_Vertex c,
                                        const GpuTextures::Placement& page) {
    SDL_Vertex* t[3] = {&a, &b, &c};
    float w = static_cast<float>(page.pageWidth), h = static_cast<float>(page.pageHeight);
    int sx[3], sy[3];
    for (int i = 0; i < 3; ++i) {
        sx[i] = static_cast<int>(t[i]->tex_coord.x * w);
        sy[i] = static_cast<int>(t[i]->tex_coord.y * h);
    }
    int minX = std::min({sx[0], sx[1], sx[2]}), maxX = std::max({sx[0], sx[1], sx[2]});
    int minY = std::min({sy[0], sy[1], sy[2]}), maxY = std::max({sy[0], sy[1], sy[2]});
    for (int i = 0; i < 3; ++i) {
        if (maxX > minX && sx[i] == maxX) t[i]->tex_coord.x += 1.0f / w;
        if (maxY > minY && sy[i] == maxY) t[i]->tex_coord.y += 1.0f / h;
    }
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    for (int k = 0; k < 3; ++k) indices_.push_back(base + k);
}

void GeometryBatch::Flush() {
    if (!indices_.empty() && current_) {
        SDL_SetTextureBlendMode(
            current_, currentBlend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, current_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(indices_.size() / 3);
        stats_.vertices += static_cast<int>(vertices_.size());
    }
    vertices_.clear();
    indices_.clear();
    keepAlive_.clear();
}

}  // namespace bb
