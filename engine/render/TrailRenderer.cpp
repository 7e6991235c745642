/*
 * Records where an object has been and draws those places as a strip that changes width and colour
 * with age. LateUpdate feeds the game clock to Advance, which drops old points and adds new ones
 * at the end, so points_ stays ordered from oldest to newest. Draw walks the list backwards and
 * measures ages against the clock value that Advance or OnEnable stored last.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderContext.h"

namespace bb {

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Base<Renderer>();
    t.Field("time", &TrailRenderer::time);
    t.Field("startWidth", &TrailRenderer::startWidth);
    t.Field("endWidth", &TrailRenderer::endWidth);
    t.Field("startColor", &TrailRenderer::startColor);
    t.Field("endColor", &TrailRenderer::endColor);
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Field("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::Clear() {
    points_.clear();
}

Vec2 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[index].position : Vec2{};
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    now_ = Time::time();
}

void TrailRenderer::LateUpdate() {
    Advance(Time::time());
}

void TrailRenderer::Advance(double now) {
    now_ = now;
    // Births grow along the list, so the first point still alive ends the expired run. If none is
    // alive, the whole list goes.
    auto expired =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time; });
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    Vec2 here = transform().position().xy();
    // With an empty list the current place is recorded even if the object has not moved.
    if (points_.empty() || Vec2::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds b;
    for (const Point& p : points_) b.Encapsulate(p.position);
    if (emitting && !points_.empty()) b.Encapsulate(transform().position().xy());
    b.Expand(std::max(startWidth, endWidth) * 0.5f * 2.0f);
    return b;
}

void TrailRenderer::Draw(RenderContext& context) {
    // Rejecting a zero time also protects the division by time below.
    if (points_.empty() || time <= 0) return;
    // Head first: the object's current place, then the recorded points from newest to oldest.
    std::vector<Vec2> points;
    std::vector<float> ages;
    // The live position has age 0 and is not stored, so the strip reaches the object between two
    // recorded points.
    if (emitting) {
        points.push_back(transform().position().xy());
        ages.push_back(0);
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        points.push_back(it->position);
        ages.push_back(static_cast<float>(now_ - it->born));
    }
    if (points.size() < 2) return;
    std::vector<float> widths;
    std::vector<Color> colours;
    for (float age : ages) {
        // With a time of 5, a point aged 2 gives t = 0.4, and widths 0.1 to 0 blend to 0.06.
        float t = std::clamp(age / time, 0.0f, 1.0f);
        widths.push_back(Lerp(startWidth, endWidth, t));
        colours.push_back(Color::Lerp(startColor, endColor, t));
    }
    AppendStrip(context, points, widths, colours, false);
}

}  // namespace bb
