#pragma once
// Scene queries and project-wide physics settings of the running physics world (the world of the
// current engine). Layer masks are bit sets of layers; -1 is every layer. Trigger colliders are
// left out of queries unless queriesHitTriggers is set.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace bb {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vec2 point;          // where the ray or cast shape touched the collider
    Vec2 normal;         // surface normal there
    Vec2 centroid;       // centre of the cast shape at the hit (the point itself for rays)
    float distance = 0;  // along the direction from the origin
    float fraction = 0;  // distance / cast length
    explicit operator bool() const { return collider != nullptr; }
};

// Which colliders a query or overlap accepts.
struct ContactFilter2D {
    bool useLayerMask = false;
    int layerMask = -1;
    bool useTriggers = false;
    bool IsFilteringLayerMask(int layer) const;
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
    static constexpr float kMaxDistance = 100000.0f;        // "unlimited" casts stop here

    // Bit `layer` of the mask is set.
    static bool Contains(int mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1); }

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);

    // The project collision matrix.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> layerNames);

    // Two colliders that never touch (until one is destroyed).
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    // A fresh group number for Rigidbody2D/Collider2D::SetCollisionGroup (one per figure).
    static int NewCollisionGroup();

    // Rays. The direction need not be unit length.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxDistance,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kMaxDistance,
                                                int layerMask = DefaultRaycastLayers);
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask = DefaultRaycastLayers);

    // A circle swept along the direction; hits ordered by distance, one per collider.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kMaxDistance,
                                   int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = kMaxDistance,
                                                   int layerMask = DefaultRaycastLayers);
    // The cast against one collider alone: the hit CircleCastAll would report for it, or none.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, const Collider2D& target,
                                   float distance = kMaxDistance, int layerMask = DefaultRaycastLayers);

    static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    static int OverlapCircle(Vec2 point, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results);
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    // The first collider OverlapBoxAll would list, found without looking for the rest.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, int layerMask = DefaultRaycastLayers);

    // Nearest point of the collider to `point` (the point itself when inside or when the
    // collider has no shape in the world).
    static Vec2 ClosestPoint(Vec2 point, const Collider2D& collider);
};

}  // namespace bb
