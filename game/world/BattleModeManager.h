#pragma once
// The registry of the battle map: the sandbox registry, which also opens the arena at the battle
// screen's alternating zoom and starts the battle-mode fight.
#include "game/world/BattleManager.h"

namespace game {

class BattleModeManager : public BattleManager {
    BB_COMPONENT(BattleModeManager)
public:
    static constexpr float kBattleLockRange = 8;  // lock range once the fight starts

    static BattleModeManager* _Instance();
    static void Reflect(bb::TypeBuilder<BattleModeManager>& t);

    // Every figure not fighting yet picks up the nearest free weapon in its reach, starts its
    // automatic attack and narrows its lock range to kBattleLockRange, the circle shown.
    void StartBattleModeFight();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
