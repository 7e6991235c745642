// Fire and acid spreading, the super state, clothes and the figure's collision set-up.
#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureResources.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/SpriteMaskRangeFixer.h"
#include "game/figures/Unit.h"
#include "game/figures/UnitRegistry.h"

namespace game {

// ---- Fire and acid ----

void Unit::TriggerFire(game::BodyParts* bodyPart, float delay, float dmg, float rate) {
    // The pointer becomes a reference here, so the routine can tell after its wait whether the
    // part still exists.
    StartCoroutine(StartBurning(bodyPart, delay, dmg, rate));
}

// Not a coroutine itself: it passes on the one from SpreadFrom, which the caller has to start.
// StartAcid works the same way and differs only in the flag.
bb::Coroutine Unit::StartBurning(bb::Ref<game::BodyParts> bodyPart, float delay, float dmg, float rate) {
    return SpreadFrom(bodyPart, delay, dmg, rate, false);
}

bb::Coroutine Unit::StartAcid(bb::Ref<game::BodyParts> bodyPart, float delay, float dmg, float rate) {
    return SpreadFrom(bodyPart, delay, dmg, rate, true);
}

// Spreads as a wave: after its wait the routine lights one part, then starts a copy of itself for
// each neighbour in range. Each ring waits its own full delay after the one before. With a delay
// of 0 the first part starts at 0 s, the next ring 0.05 s later and the third 0.10 s after that,
// at 0.15 s, not counting frame rounding.
bb::Coroutine Unit::SpreadFrom(bb::Ref<game::BodyParts> bodyPart, float delay, float dmg, float rate,
                               bool acid) {
    co_await bb::WaitForSeconds{delay};
    game::BodyParts* part = bodyPart.Get();
    if (!part) co_return;
    // Tested after the wait, because another branch of the wave may have reached the part in the
    // meantime. Acid asks only for IsCanCorrosive; fire needs IsCanBurn and is also refused by a
    // part that is already corroded.
    if (acid ? !part->IsCanCorrosive : (!part->IsCanBurn || part->IsCorrosived)) co_return;
    part->StartBurn(acid ? AcidColor : BurnColor, dmg, rate);
    const bb::Vec2 from = part->transform().position().xy();
    std::vector<game::BodyParts*> neighbours;
    for (const bb::Ref<game::BodyParts>& ref : bodyParts) {
        game::BodyParts* other = ref.Get();
        // Corroding parts are passed over by fire as well as by acid. The starting part is in this
        // list too, at distance 0, so it can come up again; the test after the next wait then
        // decides.
        if (!other || other->IsCorrosive) continue;
        if (bb::Vec2::Distance(other->transform().position().xy(), from) < part->RangeDetectedBurning)
            neighbours.push_back(other);
    }
    delay += kSpreadStep;
    // Started only once the walk over bodyParts is finished, and all with the same longer delay.
    for (game::BodyParts* next : neighbours) StartCoroutine(SpreadFrom(next, delay, dmg, rate, acid));
}

// ---- Super state ----

void Unit::SetSuperUnit(float newResistForce) {
    // The icon is built the first time the figure turns super and is reused afterwards.
    if (!IconSuper) IconSuper = bb::BuildReferenced(*this, "IconSuper");
    if (bb::GameObject* icon = IconSuper.Get()) icon->SetActive(true);
    UnitRegistry* registry = UnitRegistry::Instance();
    for (const bb::Ref<game::BodyParts>& ref : bodyParts) {
        game::BodyParts* part = ref.Get();
        if (!part) continue;
        // The material changes only on parts that have a mesh, while the resist force below goes
        // to every part still listed, provided there is a registry.
        if (MeshCanBreak* mesh = part->meshBreak.Get()) mesh->meshMaterial = MeshMaterial::METAL;
        if (registry) registry->SetResistForce(*part->gameObject(), newResistForce);
    }
}

// ---- Clothes ----

std::vector<bb::Ref<bb::SpriteRenderer>>& Unit::ClothesRenderers(ClothesType type) {
    // Returns the list itself, not a copy, because ClothesRenderer stores newly built pictures in
    // it.
    switch (type) {
        case ClothesType::Hat:
            return Hats;
        case ClothesType::Shirt:
            return Shirts;
        case ClothesType::RSleeve:
            return RSleeve;
        case ClothesType::LSleeve:
            return LSleeve;
        case ClothesType::RPants:
            return RPants;
        case ClothesType::LPants:
            return LPants;
        case ClothesType::RShoe:
            return RShoe;
        case ClothesType::LShoe:
            return LShoe;
    }
    // A value outside the enum ends up with the hats, so there is always a list to refer to.
    return Hats;
}

bb::SpriteRenderer* Unit::ClothesRenderer(ClothesType type, size_t i) {
    auto& renderers = ClothesRenderers(type);
    // Slots are never added here: the length of the list fixes how many pictures a clothes type
    // can have.
    if (i >= renderers.size()) return nullptr;
    if (renderers[i]) return renderers[i].Get();
    // An empty picture draws nothing, so a figure's template builds its clothes pictures on first
    // use, where the slot's field names them.
    static constexpr const char* kFields[] = {"Hats",   "Shirts", "RSleeve", "LSleeve",
                                              "RPants", "LPants", "RShoe",   "LShoe"};
    // The table is indexed by the enum's number, so its order must follow ClothesType, and its
    // strings must equal the field names given in Unit::Reflect.
    bb::GameObject* go = bb::BuildReferenced(*this, kFields[static_cast<int>(type)], i);
    bb::SpriteRenderer* picture = go ? go->GetComponent<bb::SpriteRenderer>() : nullptr;
    if (!picture) return nullptr;
    // Kept in the slot, so the next call returns at once without building again.
    renderers[i] = picture;
    // The part's mask band takes it in, as it would have at the first frame.
    if (bb::Transform* part = go->transform().parent())
        if (auto* fixer = part->gameObject()->GetComponent<SpriteMaskRangeFixer>(); fixer && !fixer->rendererClothes)
            if (bb::BuildReferenced(*fixer, "rendererClothes") == go) fixer->AdoptClothes(*picture);
    return picture;
}

void Unit::SetClothes(const std::string& name, ClothesType type, const std::vector<bb::Vec2>& localPos,
                      const std::vector<bb::Vec2>& size) {
    auto& renderers = ClothesRenderers(type);
    // The shorter list decides: with three slots and two positions, pieces 0 and 1 are set and the
    // third keeps what it had.
    for (size_t i = 0; i < renderers.size() && i < localPos.size(); ++i) {
        bb::SpriteRenderer* renderer = ClothesRenderer(type, i);
        if (!renderer) continue;
        // Pictures are numbered from 0 after the name, so a name of "cap" asks for "cap0", then
        // "cap1".
        renderer->sprite = FindResourceSprite(name + std::to_string(i), TypeResourceSprite::CLOTHES);
        bb::Transform& t = renderer->transform();
        t.SetLocalPosition({localPos[i], 0});
        // A pack without a size for this piece leaves its scale alone; z means nothing here.
        if (i < size.size()) t.SetLocalScale({size[i].x, size[i].y, t.localScale().z});
    }
}

// ---- Collisions ----

void Unit::IgnoreCollisionsWithBodys(bb::Collider2D* collider) {
    // Has to come first: the loop below uses each part without a null test.
    PruneBodyParts();
    if (!collider) return;
    for (const bb::Ref<game::BodyParts>& ref : bodyParts) {
        game::BodyParts* part = ref.Get();
        // The collider passed in may be one of the figure's own, and it must not be paired with
        // itself.
        for (bb::Collider2D* own : {part->polygonCollider.Get(), part->BoneCollider.Get()})
            if (own && own != collider) bb::Physics2D::IgnoreCollision(collider, own, true);
    }
}

void Unit::IgnoreAll() {
    // The list is rebuilt on each call, while the group number is kept, so a later call puts newly
    // added colliders into the same group.
    scratchColliders_.clear();
    for (bb::Collider2D* c : gameObject()->GetComponentsInChildren<bb::Collider2D>(true))
        scratchColliders_.emplace_back(c);
    // One collision group for the whole figure stands for every pair ignoring each other.
    if (collisionGroup_ == 0) collisionGroup_ = bb::Physics2D::NewCollisionGroup();
    // Zero stands for no group, both before the first request and when none could be had.
    if (collisionGroup_ != 0) {
        for (const bb::Ref<bb::Collider2D>& ref : scratchColliders_)
            if (bb::Collider2D* c = ref.Get()) c->SetCollisionGroup(collisionGroup_);
        return;
    }
    // No world hands out groups: fall back to ignoring pair by pair.
    for (size_t i = 0; i < scratchColliders_.size(); ++i)
        for (size_t j = i + 1; j < scratchColliders_.size(); ++j) {
            // Starting j after i visits each pair once: four colliders make six pairs. Pairs that
            // already ignore each other are left alone.
            bb::Collider2D* a = scratchColliders_[i].Get();
            bb::Collider2D* b = scratchColliders_[j].Get();
            if (a && b && !bb::Physics2D::GetIgnoreCollision(a, b))
                bb::Physics2D::IgnoreCollision(a, b, true);
        }
}

}  // namespace game
