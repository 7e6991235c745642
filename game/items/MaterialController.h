#pragma once
// A breakable object (crate, wall, pane): hit points lowered by hard bumps, weapons, traps and
// blasts, impact marks kept on the piece nearest to each hit, and at zero hit points the intact
// picture swapped for loose pieces that fall apart, taking their marks with them.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/ImpactContracts.h"
#include "game/figures/MeshTypes.h"
#include "game/pools/IPoolObject.h"
#include "game/util/Enums.h"

namespace game {

class ActivityObject;
class ListeningEvent;

class MaterialController : public bb::Component, public IPoolObject, public IFXImpactTarget {
    BB_COMPONENT(MaterialController)
public:
    static void Reflect(bb::TypeBuilder<MaterialController>& t);
    ~MaterialController() override;

    float MaxHP = 10;
    float currentHp = 10;
    bool isDeath = false;  // broken
    bb::Ref<ActivityObject> activity;
    float ParameterPhysicGround = 1;                          // damage per unit of relative contact speed
    bb::Ref<bb::Rigidbody2D> rgBody;                          // the intact object's body
    bb::Ref<bb::Collider2D> col;                              // the intact object's collider
    bb::Ref<bb::GameObject> virual;                           // the intact picture
    bb::Ref<bb::GameObject> chucks;                           // the pieces (hidden while intact)
    std::vector<bb::Ref<bb::Collider2D>> ChuckColliderWalls;  // the pieces' colliders
    MeshMaterial material = MeshMaterial::WOODS;              // hardness
    int DefaultLayer = 0, GroundLayer = 0;                    // layer masks of plain bumps
    bb::Ref<ListeningEvent> listeningEvent;
    bb::Event<> OnDestroy;  // raised when the object breaks

    // Seconds an impact mark stays before it goes back to its pool.
    static constexpr float kMarkSeconds = 24;

    void TakeDmg(float dmg);
    void FXImpact(bb::Vec2 pointHit, const std::string& BreakFxName) override;
    // The marks kept on the piece of that index (parallel to ChuckColliderWalls).
    const std::vector<bb::Ref<bb::GameObject>>& MarksOfPiece(size_t index) const;

    void OnCreated() override {}
    void OnSpawn() override {}
    void OnDespawn() override {}
    void Awake() override;
    void OnCollisionEnter2D(const bb::Collision2D& collision) override;

private:
    std::vector<std::vector<bb::Ref<bb::GameObject>>> FXImpactInChuck;  // marks per piece
    bool registered_ = false;
};

}  // namespace game
