/*
 * Tracks the enabled masks and answers which renderers a mask acts on and where its sprite lies in
 * the world. OnEnable adds a mask to one shared list; OnDisable, OnDestroy and the destructor all
 * remove it through Unlist, which does nothing once the mask is out. Range limits are stored as
 * layer names and turned into ids at each query, so they follow a changed layer list.
 */
#include "engine/render/SpriteMask.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace bb {

namespace {
std::vector<SpriteMask*>& Listed() {
    static std::vector<SpriteMask*> masks;
    return masks;
}
std::string LayerName(int id) {
    std::string name = SortingLayers::Instance().NameOf(id);
    return name.empty() ? "Default" : name;
}
}  // namespace

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) {
    t.Base<Component>();
    t.Field("sprite", &SpriteMask::sprite);
    t.Field("alphaCutoff", &SpriteMask::alphaCutoff);
    t.Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive);
    t.Field("frontSortingLayerName", &SpriteMask::frontSortingLayerName);
    t.Field("frontSortingOrder", &SpriteMask::frontSortingOrder);
    t.Field("backSortingLayerName", &SpriteMask::backSortingLayerName);
    t.Field("backSortingOrder", &SpriteMask::backSortingOrder);
}

int SpriteMask::frontSortingLayerID() const {
    return SortingLayers::Instance().IdOrDefault(frontSortingLayerName);
}
int SpriteMask::backSortingLayerID() const {
    return SortingLayers::Instance().IdOrDefault(backSortingLayerName);
}
void SpriteMask::SetFrontSortingLayerID(int id) {
    frontSortingLayerName = LayerName(id);
}
void SpriteMask::SetBackSortingLayerID(int id) {
    backSortingLayerName = LayerName(id);
}

// Pairs compare by layer first, then order. With back (1, 0) and front (3, 5), the values (2, -7)
// and (3, 5) are inside while (1, 0) and (3, 6) are not. Equal limits, as in the default fields,
// match nothing.
bool SpriteMask::AppliesTo(int sortingLayerId, int sortingOrder) const {
    if (!isCustomRangeActive) return true;
    std::pair<int, int> value{sortingLayerId, sortingOrder};
    std::pair<int, int> back{backSortingLayerID(), backSortingOrder};
    std::pair<int, int> front{frontSortingLayerID(), frontSortingOrder};
    return back < value && value <= front;
}

// Scales texels to units and moves the pivot to the origin before the object's transform applies.
// A 64x32 sprite with a centred pivot at 50 pixels per unit has k 0.02 and offset (-0.64, -0.32),
// so texel (32, 16) lands on the object's position.
Affine2 SpriteMask::TexelToWorld() const {
    if (!sprite) return transform().LocalToWorld();
    float k = 1.0f / sprite->pixelsPerUnit();
    Vec2 pivot = sprite->pivotPixels();
    return transform().LocalToWorld() * Affine2{k, 0, 0, k, -pivot.x * k, -pivot.y * k};
}

Bounds SpriteMask::bounds() const {
    Bounds b;
    if (!sprite) return b;
    Affine2 m = TexelToWorld();
    Vec2 s = sprite->rect().size();
    // All four corners are needed, since under rotation any of them can be the outermost.
    for (Vec2 p : {Vec2{0, 0}, Vec2{s.x, 0}, s, Vec2{0, s.y}}) b.Encapsulate(m.Apply(p));
    return b;
}

const std::vector<SpriteMask*>& SpriteMask::All() {
    return Listed();
}

void SpriteMask::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(Listed().size());
    Listed().push_back(this);
}

// Removes in constant time by moving the last mask into the gap: taking A out of [A, B, C] leaves
// [C, B], with C's index now 0. The order of All() therefore changes.
void SpriteMask::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = Listed();
    list[listIndex_] = list.back();
    list[listIndex_]->listIndex_ = listIndex_;
    list.pop_back();
    // Must come last: when this mask is itself the last entry, the index update above writes to
    // this same field.
    listIndex_ = -1;
}

void SpriteMask::OnDisable() {
    Unlist();
}
void SpriteMask::OnDestroy() {
    Unlist();
}
// The list holds raw pointers, so a mask must be out of it before its memory goes.
SpriteMask::~SpriteMask() {
    Unlist();
}

}  // namespace bb
