/*
 * Turns one or more outlines into the convex polygons a collider hands to its shape builder.
 * Outlines are kept as paths in local points, and the convex pieces cut from them are cached.
 * Changing a path only marks the cache stale; the next piece count or shape build cuts all paths
 * again.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/ShapeBuilder.h"

namespace bb {

namespace {
// A pentagon of radius 0.5, until the outline is given.
std::vector<Vec2> DefaultOutline() {
    std::vector<Vec2> p;
    for (int i = 0; i < 5; ++i) p.push_back(Rotate({0, 0.5f}, 72.0f * static_cast<float>(i)));
    return p;
}
// Lets the getters return a reference even when there is no such path.
const std::vector<Vec2> kNoPath;
}  // namespace

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("paths", &PolygonCollider2D::paths_);
    t.Field("points", &PolygonCollider2D::points_);
}

PolygonCollider2D::PolygonCollider2D() {
    paths_.push_back(DefaultOutline());
}

void PolygonCollider2D::Awake() {
    // "points" in a template is the first path.
    if (points_.empty()) return;
    if (paths_.empty()) paths_.emplace_back();
    paths_[0] = std::move(points_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    points_.clear();
    piecesDirty_ = true;
}

const std::vector<Vec2>& PolygonCollider2D::points() const {
    return paths_.empty() ? kNoPath : paths_[0];
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    SetPath(0, std::move(points));
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count becomes 0; growing adds empty paths, shrinking drops the last ones.
    paths_.resize(static_cast<size_t>(std::max(0, count)));
    piecesDirty_ = true;
    ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    return index >= 0 && index < pathCount() ? paths_[static_cast<size_t>(index)] : kNoPath;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) return;
    // Fills any gap with empty paths: index 3 with one path present gives four, of which 1 and 2
    // are empty.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    piecesDirty_ = true;
    ShapeChanged();
}

int PolygonCollider2D::pieceCount() const {
    EnsurePieces();
    return static_cast<int>(pieces_.size());
}

void PolygonCollider2D::EnsurePieces() const {
    if (!piecesDirty_) return;
    pieces_.clear();
    // Each path is cut on its own, so one lying inside another adds pieces and leaves no hole.
    for (const auto& path : paths_)
        for (auto& piece : DecomposeConvex(path)) pieces_.push_back(std::move(piece));
    piecesDirty_ = false;
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, ShapeBuilder& out) const {
    EnsurePieces();
    Vec2 o = offset();
    std::vector<Vec2> placed;
    for (const auto& piece : pieces_) {
        placed.clear();
        // The offset is added before the transform, so toBody acts on it as on the points.
        for (Vec2 p : piece) placed.push_back(toBody.Apply(o + p));
        out.AddPolygon(placed);
    }
}

}  // namespace bb
