#pragma once
// The scene registry as machines see it: the list of live machines, looked up by their root
// object's instance id. The world registry (BattleManager) carries it and installs it while it
// lives; without one, machines work on their own (nobody finds them by id).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class MachineController;
class ItemController;
class Unit;

class MachineRegistry {
public:
    virtual ~MachineRegistry();

    static MachineRegistry* Instance();
    static void Install(MachineRegistry* registry);

    std::vector<bb::Ref<MachineController>> machines;

    void AddMachine(MachineController* machine);
    void RemoveMachine(MachineController* machine);
    // The registered machine whose root object has that instance id, or nullptr.
    MachineController* GetMachine(int objectId);
    // The registered item that nobody holds whose object has that instance id (the world registry
    // answers; without one, nothing).
    virtual ItemController* FreeItem(int objectId);
    // The nearest living figure to a point, skipping the ignored ones (nullptr when none).
    virtual Unit* NearestFigure(bb::Vec2 center, const std::vector<bb::Ref<Unit>>& ignores);
};

}  // namespace game
