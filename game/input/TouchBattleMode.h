#pragma once
// The player's fingers on the battle map: as in the sandbox, except that a figure is placed at the
// tapped point itself, joins the team of its half (right of x = 0: team 3 facing left, else team
// 1), passes through its team mates, and fights at once when placed during a battle. No figure
// limit applies.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "game/input/TouchManager.h"

namespace game {

class Unit;

class TouchBattleMode : public TouchManager {
    BB_COMPONENT(TouchBattleMode)
public:
    static constexpr int kLeftTeam = 1, kRightTeam = 3;
    static constexpr float kPlacingLockRange = 150;  // lock range of a figure while placing
    static constexpr const char* kDropSoundName = "ItemDrop";

    static TouchBattleMode* _Instance();
    static void Reflect(bb::TypeBuilder<TouchBattleMode>& t);

    // ---- Scene values ----
    // The lowest height a figure is placed at: a tap on the arena's floor (or below it) places the
    // figure standing on it rather than buried in it. Unset (far below any map), figures go exactly
    // where tapped.
    float minFigureHeight = -1e6f;

    // Every collider of every figure placed on each side since the scene started.
    std::vector<bb::Ref<bb::Collider2D>> Team1, Team3;

    void SpamAllItem(bb::Vec3 worldPosition, const DataSpawn& data) override;
    bb::GameObject* SpawnUnit(const DataSpawn& data, bb::Vec3 worldPos, bool isMod, bool isCustomizes) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The figure stops colliding with every collider of its side, then joins the side's list.
    void JoinSide(Unit& unit, std::vector<bb::Ref<bb::Collider2D>>& side, int& group);
    int group1_ = 0, group3_ = 0;  // the collision group each side's colliders share
};

}  // namespace game
