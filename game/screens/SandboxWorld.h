#pragma once
// The sandbox map as the sandbox screen sees it. The screen lives below the world registry and the
// touch layer, so it reaches them through this interface; the touch layer's module installs the
// implementation (game/input/SandboxWorldLink.cpp). Every call is safe without a loaded map.
#include "engine/core/Math.h"
#include "game/screens/DataSpawn.h"

namespace bb {
class Camera;
}

namespace game {

class BuildingObject;

class SandboxWorld {
public:
    virtual ~SandboxWorld() = default;

    // The installed implementation, or nullptr.
    static SandboxWorld* Instance() { return instance_; }
    static void Install(SandboxWorld* world) { instance_ = world; }

    // A map with its registry is loaded.
    virtual bool HasRegistry() const = 0;
    virtual void ClearCacheObj() = 0;
    virtual void ClearCacheSelected() = 0;
    virtual void ClearLatestCache() = 0;
    virtual void StartBattle() = 0;
    // Battle mode's start: every figure not fighting yet picks up a weapon and fights, its lock
    // range narrowed to the arena's (nothing outside the battle map).
    virtual void StartBattleModeFight() {}
    virtual void SelecteMap(int index) = 0;
    virtual int CurLimitUnit() const = 0;
    virtual int LimitUnit() const = 0;
    // The world camera of the map (the main camera when the map names none), or nullptr.
    virtual bb::Camera* WorldCamera() const = 0;
    // Builder mode of the touch layer on or off (entering it forgets destroyed blocks).
    virtual void SetBuilderTouch(bool builder) = 0;
    // The block last picked in builder mode (the builder popup edits it), or nullptr.
    virtual BuildingObject* LastBuilderBlock() const { return nullptr; }
    // Spawns a catalogue entry at a world point exactly as the player's tap does.
    virtual void SpamAllItem(bb::Vec3, const DataSpawn&) {}

private:
    static inline SandboxWorld* instance_ = nullptr;
};

}  // namespace game
