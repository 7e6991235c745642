/*
 * Forwards each setting to the physics world that is current at the moment of the call, so nothing
 * is stored here. Without a world, setters do nothing and getters answer with a default. The layer
 * calls work on the world's LayerSettings matrix, and whole masks are written one pair at a time
 * through IgnoreLayerCollision.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace bb {

namespace {
PhysicsWorld* World() {
    return PhysicsWorld::Current();
}
}  // namespace

// True means the layer is rejected, not accepted. With useLayerMask off no layer is rejected,
// whatever layerMask holds.
bool ContactFilter2D::IsFilteringLayerMask(int layer) const {
    return useLayerMask && !Physics2D::Contains(layerMask, layer);
}

Vec2 Physics2D::gravity() {
    PhysicsWorld* w = World();
    return w ? w->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* w = World()) w->SetGravity(gravity);
}

bool Physics2D::queriesHitTriggers() {
    PhysicsWorld* w = World();
    return w && w->queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = World()) w->queriesHitTriggers = hit;
}

bool Physics2D::queriesStartInColliders() {
    PhysicsWorld* w = World();
    return !w || w->queriesStartInColliders;
}

void Physics2D::SetQueriesStartInColliders(bool start) {
    if (PhysicsWorld* w = World()) w->queriesStartInColliders = start;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

// Both indices are checked first because Collides is false for a bad index, which the negation
// would turn into "ignored".
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = World();
    return w && LayerSettings::Valid(layer1) && LayerSettings::Valid(layer2) &&
           !w->layers().Collides(layer1, layer2);
}

// A full row of 32 set bits becomes -1 in the cast, which equals AllLayers.
int Physics2D::GetLayerCollisionMask(int layer) {
    PhysicsWorld* w = World();
    return w ? static_cast<int>(w->layers().CollisionMask(layer)) : AllLayers;
}

// Rewrites the layer's whole row: mask 5 leaves it colliding with layers 0 and 2 and ignoring the
// other 30.
void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    PhysicsWorld* w = World();
    if (!w || !LayerSettings::Valid(layer)) return;
    for (int other = 0; other < LayerSettings::kLayerCount; ++other)
        w->IgnoreLayerCollision(layer, other, !Contains(mask, other));
}

int Physics2D::NameToLayer(std::string_view name) {
    PhysicsWorld* w = World();
    return w ? w->layers().NameToLayer(name) : LayerSettings().NameToLayer(name);
}

// The view points at the name held by the world's settings, so it must not outlive them.
std::string_view Physics2D::LayerToName(int layer) {
    PhysicsWorld* w = World();
    return w ? std::string_view(w->layers().LayerToName(layer)) : std::string_view();
}

// Names that match no layer add no bit. Names on layers 2 and 5 give 4 | 32 = 36.
int Physics2D::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b) return;
    PhysicsWorld* w = World();
    if (!w) {
        LogWarning("IgnoreCollision without a physics world");
        return;
    }
    w->IgnoreCollision(*a, *b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    PhysicsWorld* w = World();
    return w && a && b && w->GetIgnoreCollision(*a, *b);
}

int Physics2D::NewCollisionGroup() {
    PhysicsWorld* w = World();
    return w ? w->NewCollisionGroup() : 0;
}

}  // namespace bb
