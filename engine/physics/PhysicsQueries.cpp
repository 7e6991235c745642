// Ray casts, circle casts, overlaps and closest points of Physics2D.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/B2Convert.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace bb {

namespace {

// Decides which fixtures a query may see. Fixtures without a collider and colliders being
// destroyed are refused, so code that runs after the filter can use the collider without a null
// check. The trigger test looks at the fixture's own sensor flag.
struct Filter {
    int mask = -1;
    bool triggers = false;
    bool Accepts(const b2Fixture* f) const {
        Collider2D* c = PhysicsCallbacks::ColliderOf(f);
        if (!c || c->IsDestroying()) return false;
        if (f->IsSensor() && !triggers) return false;
        return Physics2D::Contains(mask, c->gameObject()->layer);
    }
};

// Copies the world's trigger setting as it is now, so the filter keeps it for the whole query.
Filter MakeFilter(const PhysicsWorld& w, int mask) {
    return {mask, w.queriesHitTriggers};
}

// Gathers the accepted fixtures of a Box2D box query. It keeps a reference to the filter, which
// must outlive the collector.
class AabbCollector final : public b2QueryCallback {
public:
    explicit AabbCollector(const Filter& filter) : filter_(filter) {}
    bool ReportFixture(b2Fixture* f) override {
        // A chain answers once per segment near the box: keep each fixture once (every other
        // shape has one proxy, so it answers once).
        if (filter_.Accepts(f) && (f->GetShape()->GetChildCount() == 1 ||
                                   std::find(fixtures.begin(), fixtures.end(), f) == fixtures.end()))
            fixtures.push_back(f);
        // True tells Box2D to go on with the query.
        return true;
    }
    std::vector<b2Fixture*> fixtures;

private:
    const Filter& filter_;
};

// The answer is a list of candidates: Box2D compares bounding boxes, so a listed fixture may still
// miss the box. Callers follow with an exact test.
std::vector<b2Fixture*> QueryBox(b2World& world, const Filter& filter, Vec2 lo, Vec2 hi) {
    AabbCollector collector(filter);
    b2AABB box;
    box.lowerBound = ToB2(lo);
    box.upperBound = ToB2(hi);
    world.QueryAABB(&collector, box);
    return std::move(collector.fixtures);
}

// A raw result for one fixture, before hits are sorted and reduced to one per collider.
struct Hit {
    b2Fixture* fixture = nullptr;
    float t = 0;  // distance along the unit direction
    Vec2 point, normal;
};

// The fixture must have a collider, which the filter has made sure of. A cast of zero length gets
// fraction 0 instead of a division by zero.
RaycastHit2D ToResult(const Hit& h, Vec2 origin, Vec2 dir, float length) {
    RaycastHit2D r;
    r.collider = PhysicsCallbacks::ColliderOf(h.fixture);
    r.rigidbody = r.collider->attachedRigidbody();
    r.transform = &r.collider->transform();
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.t;
    r.fraction = length > 0 ? h.t / length : 0;
    r.centroid = origin + dir * h.t;
    return r;
}

// One hit per collider (its nearest), nearest first.
std::vector<RaycastHit2D> Finish(std::vector<Hit>& hits, Vec2 origin, Vec2 dir, float length) {
    // Sorting before the duplicate check is what makes the first hit seen for a collider its
    // nearest. Hits at equal distance come in no fixed order.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
    std::vector<RaycastHit2D> out;
    std::vector<const Collider2D*> seen;
    for (const Hit& h : hits) {
        const Collider2D* c = PhysicsCallbacks::ColliderOf(h.fixture);
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        out.push_back(ToResult(h, origin, dir, length));
    }
    return out;
}

// Collects ray hits and steers Box2D through the return value: -1 skips the fixture, the hit's
// fraction shortens the ray to that point, and 1 leaves its length unchanged.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(const Filter& filter, float length, bool nearestOnly)
        : filter_(filter), length_(length), nearestOnly_(nearestOnly) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!filter_.Accepts(f)) return -1;
        // Box2D reports a fraction of the ray, so 0.25 on a ray of length 8 is stored as distance
        // 2.
        hits.push_back({f, fraction * length_, FromB2(point), FromB2(normal)});
        return nearestOnly_ ? fraction : 1;  // clip to the nearest, or see everything
    }
    std::vector<Hit> hits;

private:
    const Filter& filter_;
    float length_;
    bool nearestOnly_;
};

// Shared by the single and the full ray cast. Even with nearestOnly the list can hold several
// hits, because Box2D does not report in order of distance; Finish puts the nearest first.
std::vector<RaycastHit2D> Ray(Vec2 origin, Vec2 direction, float distance, int mask, bool nearestOnly) {
    PhysicsWorld* w = PhysicsWorld::Current();
    Vec2 dir = direction.Normalized();
    distance = std::min(distance, Physics2D::kMaxDistance);
    // Written as !(distance >= 0) so that NaN is refused along with negative values. An infinite
    // distance has already been cut to kMaxDistance.
    if (!w || dir == Vec2{} || !(distance >= 0) || !IsFinite(origin)) return {};
    Filter filter = MakeFilter(*w, mask);
    RayCollector collector(filter, distance, nearestOnly);
    // Box2D's ray cast does not report a shape that contains the start point, so those are found
    // separately. They get distance 0 and a normal facing back along the ray.
    if (w->queriesStartInColliders) {
        for (b2Fixture* f : QueryBox(w->world(), filter, origin, origin))
            if (f->TestPoint(ToB2(origin))) collector.hits.push_back({f, 0, origin, -dir});
    }
    // Box2D's tree needs a ray of non-zero length, so a tiny one is not cast; hits found at the
    // origin still count.
    if (distance > 1e-6f) w->world().RayCast(&collector, ToB2(origin), ToB2(origin + dir * distance));
    return Finish(collector.hits, origin, dir, distance);
}

// ---- Circle casts: a ray against each shape grown by the circle's radius ----

// Smallest t >= 0 with |o + t d - c| = r, if any.
std::optional<float> RayCircle(Vec2 o, Vec2 d, Vec2 c, float r) {
    // With d of unit length this solves t² + 2bt + (m·m - r²) = 0. For o = (0,0), d = (1,0), c =
    // (5,0), r = 2: b = -5, disc = 25 - 21 = 4 and t = 5 - 2 = 3.
    Vec2 m = o - c;
    float b = Vec2::Dot(m, d);
    float disc = b * b - (Vec2::Dot(m, m) - r * r);
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    // Only the entry point counts. A start inside the circle, or a circle behind the start, makes
    // this root negative and gives no hit.
    if (t < 0) return std::nullopt;
    return t;
}

// Projects p onto the line and clamps to the ends. A segment of zero length would divide by zero,
// so it answers with a.
Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float len2 = e.LengthSquared();
    float s = len2 > 0 ? std::clamp(Vec2::Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return a + e * s;
}

// World outline of a polygon fixture.
int PolygonWorld(const b2PolygonShape& poly, const b2Transform& xf, Vec2* verts, Vec2* normals) {
    // Points take the full transform but normals only its rotation, as a translation would spoil a
    // direction. The caller's arrays need room for b2_maxPolygonVertices entries.
    for (int i = 0; i < poly.m_count; ++i) {
        verts[i] = FromB2(b2Mul(xf, poly.m_vertices[i]));
        normals[i] = FromB2(b2Mul(xf.q, poly.m_normals[i]));
    }
    return poly.m_count;
}

// World end points of the segments of a chain (edge colliders), in order.
std::vector<std::pair<Vec2, Vec2>> ChainSegments(const b2Fixture* f) {
    std::vector<std::pair<Vec2, Vec2>> out;
    if (f->GetType() != b2Shape::e_chain) return out;
    const auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
    const b2Transform& xf = f->GetBody()->GetTransform();
    // A chain of n vertices yields n - 1 segments; the bound i + 1 keeps the second index in
    // range.
    for (int i = 0; i + 1 < chain->m_count; ++i)
        out.emplace_back(FromB2(b2Mul(xf, chain->m_vertices[i])),
                         FromB2(b2Mul(xf, chain->m_vertices[i + 1])));
    return out;
}

// Nearest point of a fixture's surface to p, and whether p is inside (never, for a line).
Vec2 ClosestOnFixture(const b2Fixture* f, Vec2 p, bool& inside) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    inside = f->TestPoint(ToB2(p));
    if (f->GetType() == b2Shape::e_chain) {
        Vec2 best = p;
        // A negative value means no segment has been measured yet, so the first one is taken
        // whatever its distance.
        float bestD = -1;
        for (auto [a, b] : ChainSegments(f)) {
            Vec2 q = ClosestOnSegment(p, a, b);
            if (float d = (p - q).LengthSquared(); bestD < 0 || d < bestD) bestD = d, best = q;
        }
        return best;
    }
    if (f->GetType() == b2Shape::e_circle) {
        auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        Vec2 c = FromB2(b2Mul(xf, circle->m_p));
        Vec2 away = (p - c).Normalized();
        // At the exact centre there is no direction outwards, so the rim point on the +x side is
        // chosen.
        return c + (away == Vec2{} ? Vec2{circle->m_radius, 0} : away * circle->m_radius);
    }
    // Other shape types give p itself back.
    if (f->GetType() != b2Shape::e_polygon) return p;
    Vec2 verts[b2_maxPolygonVertices], normals[b2_maxPolygonVertices];
    const auto& poly = *static_cast<const b2PolygonShape*>(f->GetShape());
    int n = PolygonWorld(poly, xf, verts, normals);
    // Starting from corner 0 agrees with bestEdge = 0, since edge 0 begins at that corner.
    Vec2 best = verts[0];
    float bestD = (p - best).LengthSquared();
    int bestEdge = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 q = ClosestOnSegment(p, verts[i], verts[(i + 1) % n]);
        if (float d = (p - q).LengthSquared(); d < bestD) bestD = d, best = q, bestEdge = i;
    }
    // A rounded outline lies its rounding out from the core's nearest point.
    if (float round = PolygonRounding(poly); round > 0) {
        bool outsideCore = false;
        // The core is convex, so p is outside it as soon as it lies in front of one edge.
        for (int i = 0; i < n; ++i) outsideCore |= Vec2::Dot(normals[i], p - verts[i]) > 0;
        // From inside the core, p - best would point inwards, so the nearest edge's normal is
        // used. The same normal serves when p lies exactly on the core's outline and the
        // difference is zero.
        Vec2 away = outsideCore ? (p - best).Normalized() : normals[bestEdge];
        best = best + (away == Vec2{} ? normals[bestEdge] : away) * round;
    }
    return best;
}

// Moves a circle of radius r from o along the unit direction d and returns the first touch within
// `length`. Growing the fixture by r reduces this to casting the circle's centre as a ray. The hit
// point lies on the fixture, while t measures how far the centre travelled.
std::optional<Hit> CastCircleAt(b2Fixture* f, Vec2 o, Vec2 d, float r, float length) {
    bool inside = false;
    Vec2 surface = ClosestOnFixture(f, o, inside);
    // A circle that already overlaps the fixture hits at distance 0. This must come first, because
    // RayCircle finds nothing when it starts inside the grown outline.
    if (inside || (surface - o).LengthSquared() < r * r) {
        // From inside there is no useful surface direction, so the normal faces against the
        // motion; otherwise it points from the surface to the circle's centre.
        Vec2 n = inside ? -d : (o - surface).Normalized();
        return Hit{f, 0, inside ? o : surface, n == Vec2{} ? -d : n};
    }
    const b2Transform& xf = f->GetBody()->GetTransform();
    std::optional<Hit> best;
    auto consider = [&](float t, Vec2 point, Vec2 normal) {
        // Drops touches beyond the cast's end and keeps the earliest. On a tie the first one found
        // stays.
        if (t <= length && (!best || t < best->t)) best = Hit{f, t, point, normal};
    };
    if (f->GetType() == b2Shape::e_circle) {
        auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        Vec2 c = FromB2(b2Mul(xf, circle->m_p));
        // For a fixture of radius 1 at (5,0) and a cast of radius 0.5 from (0,0) along +x, the
        // radii add to 1.5. The centre stops at t = 3.5, the normal is (-1,0) and the touch point
        // is (4,0).
        if (auto t = RayCircle(o, d, c, circle->m_radius + r)) {
            Vec2 n = (o + d * *t - c).Normalized();
            consider(*t, c + n * circle->m_radius, n);
        }
        return best;
    }
    if (f->GetType() == b2Shape::e_chain) {  // each segment from either side, and its end points
        for (auto [a, b] : ChainSegments(f)) {
            Vec2 e = b - a;
            Vec2 side = Vec2{-e.y, e.x}.Normalized();
            for (Vec2 nrm : {side, side * -1.0f}) {
                float approach = Vec2::Dot(d, nrm);
                // Skips the side the circle is moving away from. Parallel motion is skipped too,
                // which keeps the division by `approach` below from dividing by zero.
                if (approach >= 0) continue;
                Vec2 pa = a + nrm * r;
                float t = Vec2::Dot(pa - o, nrm) / approach;
                Vec2 at = o + d * t;
                // The position along the segment, 0 at a and 1 at b. Outside that range the circle
                // passes the flat part, and only the end points can stop it.
                float s = Vec2::Dot(at - pa, e) / e.LengthSquared();
                if (t >= 0 && s >= 0 && s <= 1) consider(t, at - nrm * r, nrm);
            }
            for (Vec2 end : {a, b})
                if (auto t = RayCircle(o, d, end, r)) consider(*t, end, (o + d * *t - end).Normalized());
        }
        return best;
    }
    if (f->GetType() != b2Shape::e_polygon) return std::nullopt;
    Vec2 verts[b2_maxPolygonVertices], normals[b2_maxPolygonVertices];
    const auto& poly = *static_cast<const b2PolygonShape*>(f->GetShape());
    int n = PolygonWorld(poly, xf, verts, normals);
    // A rounded outline is its core grown by the rounding: cast the grown circle at the core.
    const float round = PolygonRounding(poly), grown = r + round;
    for (int i = 0; i < n; ++i) {
        Vec2 a = verts[i], b = verts[(i + 1) % n], nrm = normals[i];
        float approach = Vec2::Dot(d, nrm);
        if (approach < 0) {  // the edge pushed out by r
            // The centre meets a line r + round away from the core's edge. With r = 0.5 and round
            // = 0.25 it stops 0.75 from the core, and moving back by r puts the touch point 0.25
            // from it, on the rounded outline.
            Vec2 pa = a + nrm * grown;
            float t = Vec2::Dot(pa - o, nrm) / approach;
            Vec2 at = o + d * t;
            Vec2 e = b - a;
            float s = Vec2::Dot(at - pa, e) / e.LengthSquared();
            if (t >= 0 && s >= 0 && s <= 1) consider(t, at - nrm * r, nrm);
        }
        // Each corner is grown into a circle. Those circles lie within the grown outline, so
        // entering one from inside that outline comes later than the true touch and loses in
        // `consider`.
        if (auto t = RayCircle(o, d, a, grown)) {
            Vec2 nrmAt = (o + d * *t - a).Normalized();
            consider(*t, a + nrmAt * round, nrmAt);
        }
    }
    return best;
}

// Takes candidates from the box around the whole sweep, then tests each exactly with CastCircleAt.
std::vector<RaycastHit2D> Circle(Vec2 origin, float radius, Vec2 direction, float distance, int mask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    Vec2 dir = direction.Normalized();
    distance = std::min(distance, Physics2D::kMaxDistance);
    if (!w || dir == Vec2{} || !(distance >= 0) || !(radius >= 0) || !IsFinite(origin)) return {};
    Vec2 end = origin + dir * distance;
    // Covers the circle at both ends of the path: radius 1 going from (0,0) to (10,0) gives the
    // box (-1,-1) to (11,1).
    Vec2 lo{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
    Vec2 hi{std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
    std::vector<Hit> hits;
    for (b2Fixture* f : QueryBox(w->world(), MakeFilter(*w, mask), lo, hi))
        if (auto h = CastCircleAt(f, origin, dir, radius, distance)) hits.push_back(*h);
    return Finish(hits, origin, dir, distance);
}

// The first fixture a box query reports that passes the filter and the test; the query stops there.
template <class Test>
class FirstOverlap final : public b2QueryCallback {
public:
    // Both arguments are kept by reference and must live until the query is over.
    FirstOverlap(const Filter& filter, Test& test) : filter_(filter), test_(test) {}
    bool ReportFixture(b2Fixture* f) override {
        // Here true means "not this one, go on", while the false below ends the query.
        if (!filter_.Accepts(f) || !test_(f)) return true;
        found = f;
        return false;
    }
    b2Fixture* found = nullptr;

private:
    const Filter& filter_;
    Test& test_;
};

// The colliders (each once, in the order of their first fixture found) whose fixtures pass the
// test; with firstOnly, the search ends at the first.
template <class Test>
std::vector<Collider2D*> Overlaps(Vec2 lo, Vec2 hi, const Filter* custom, int mask, Test&& test,
                                  bool firstOnly = false) {
    PhysicsWorld* w = PhysicsWorld::Current();
    std::vector<Collider2D*> out;
    if (!w) return out;
    // A custom filter replaces both the mask argument and the world's trigger setting.
    Filter filter = custom ? *custom : MakeFilter(*w, mask);
    if (firstOnly) {
        // The first fixture of the box's query order that passes the filter and the test is the
        // first of the full list: the query stops there.
        FirstOverlap<Test> first(filter, test);
        b2AABB box;
        box.lowerBound = ToB2(lo);
        box.upperBound = ToB2(hi);
        w->world().QueryAABB(&first, box);
        if (first.found) out.push_back(PhysicsCallbacks::ColliderOf(first.found));
        return out;
    }
    // If one fixture of a collider fails the test, its other fixtures still get their turn, so a
    // collider is listed when at least one of them overlaps.
    for (b2Fixture* f : QueryBox(w->world(), filter, lo, hi)) {
        Collider2D* c = PhysicsCallbacks::ColliderOf(f);
        // A collider of one fixture cannot be in the list yet.
        const bool listed = c->fixtures().size() > 1 && std::find(out.begin(), out.end(), c) != out.end();
        if (!listed && test(f)) {
            out.push_back(c);
            if (firstOnly) break;
        }
    }
    return out;
}

// The query shape is passed as child 0, so it must be a shape with a single child, such as a
// circle or a polygon.
bool ShapeOverlaps(const b2Shape& shape, const b2Transform& xf, const b2Fixture* f) {
    const b2Shape* other = f->GetShape();
    for (int child = 0; child < other->GetChildCount(); ++child)  // a chain has one per segment
        if (b2TestOverlap(&shape, 0, other, child, xf, f->GetBody()->GetTransform())) return true;
    return false;
}

std::vector<Collider2D*> CircleOverlaps(Vec2 point, float radius, const Filter* custom, int mask,
                                        bool firstOnly = false) {
    // The negated comparison also refuses a NaN radius. Radius 0 is allowed.
    if (!IsFinite(point) || !(radius >= 0)) return {};
    b2CircleShape circle;
    circle.m_p = ToB2(point);
    circle.m_radius = radius;
    // The circle's centre is already in world coordinates, so its transform must change nothing.
    b2Transform identity;
    identity.SetIdentity();
    Vec2 r{radius, radius};
    return Overlaps(point - r, point + r, custom, mask,
                    [&](const b2Fixture* f) { return ShapeOverlaps(circle, identity, f); }, firstOnly);
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    auto hits = Ray(origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return Ray(origin, direction, distance, layerMask, false);
}

// Passes the full length as the distance because Raycast normalizes the direction. Equal end
// points leave no direction, so the result is empty even inside a collider.
RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, int layerMask) {
    return Raycast(start, end - start, Vec2::Distance(start, end), layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, int layerMask) {
    auto hits = Circle(origin, radius, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, const Collider2D& target,
                                  float distance, int layerMask) {
    // The same hit CircleCastAll reports for this collider, without visiting the rest of the world:
    // a fixture the swept circle reaches always overlaps the swept box the world query would use.
    PhysicsWorld* w = PhysicsWorld::Current();
    Vec2 dir = direction.Normalized();
    distance = std::min(distance, Physics2D::kMaxDistance);
    if (!w || dir == Vec2{} || !(distance >= 0) || !(radius >= 0) || !IsFinite(origin)) return {};
    const Filter filter = MakeFilter(*w, layerMask);
    std::optional<Hit> best;
    for (b2Fixture* f : target.fixtures()) {
        // The mask and trigger rules apply to the named target as well, so a target on a layer
        // outside the mask gives no hit.
        if (PhysicsCallbacks::ColliderOf(f) != &target || !filter.Accepts(f)) continue;
        if (auto h = CastCircleAt(f, origin, dir, radius, distance); h && (!best || h->t < best->t)) best = h;
    }
    return best ? ToResult(*best, origin, dir, distance) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   int layerMask) {
    return Circle(origin, radius, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
    auto first = CircleOverlaps(point, radius, nullptr, layerMask, true);
    return first.empty() ? nullptr : first.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
    return CircleOverlaps(point, radius, nullptr, layerMask);
}

// The caller's filter decides about triggers here, not queriesHitTriggers. Earlier contents of
// `results` are replaced, and the return value is its new size.
int Physics2D::OverlapCircle(Vec2 point, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results) {
    Filter f{filter.useLayerMask ? filter.layerMask : AllLayers, filter.useTriggers};
    // The mask argument has no effect in this call because a custom filter is given.
    results = CircleOverlaps(point, radius, &f, AllLayers);
    return static_cast<int>(results.size());
}

// Builds the full list and takes its first entry, so it agrees with OverlapPointAll.
Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    if (!IsFinite(point)) return {};
    // The query box is the point itself; TestPoint then decides. A Box2D chain has no interior, so
    // edge colliders are never found this way.
    return Overlaps(point, point, nullptr, layerMask,
                    [&](const b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

namespace {
std::vector<Collider2D*> BoxOverlaps(Vec2 center, Vec2 size, float angle, int layerMask, bool firstOnly) {
    if (!IsFinite(center) || !IsFinite(size) || size.x <= 0 || size.y <= 0) return {};
    b2PolygonShape box;
    // Centre and angle go into the box's own vertices, which is why the identity transform is used
    // below. Box2D takes half sizes and radians.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(center), angle * kDeg2Rad);
    b2Transform identity;
    identity.SetIdentity();
    // Half the diagonal reaches the corners at whatever angle the box has: size (6,8) has a
    // diagonal of 10 and a reach of 5.
    float reach = size.Length() * 0.5f;
    Vec2 r{reach, reach};
    return Overlaps(center - r, center + r, nullptr, layerMask,
                    [&](const b2Fixture* f) { return ShapeOverlaps(box, identity, f); }, firstOnly);
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, int layerMask) {
    return BoxOverlaps(center, size, angle, layerMask, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, int layerMask) {
    auto first = BoxOverlaps(center, size, angle, layerMask, true);
    return first.empty() ? nullptr : first.front();
}

// Compares the nearest surface point of each fixture and keeps the closest.
Vec2 Physics2D::ClosestPoint(Vec2 point, const Collider2D& collider) {
    Vec2 best = point;
    float bestD = -1;
    for (const b2Fixture* f : collider.fixtures()) {
        bool inside = false;
        Vec2 q = ClosestOnFixture(f, point, inside);
        // Needed because ClosestOnFixture returns a surface point even when the point is inside,
        // which would move the answer out to the rim.
        if (inside) return point;
        float d = (q - point).LengthSquared();
        if (bestD < 0 || d < bestD) bestD = d, best = q;
    }
    return best;
}

}  // namespace bb
