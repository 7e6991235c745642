#pragma once
// The scene registry as the figures see it. The world registry (BattleManager) implements it and
// installs itself while it lives; a figure in a scene without one still works on its own (body
// parts are then found by their object's instance id).
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace bb {
class GameObject;
class Transform;
}  // namespace bb

namespace game {

class BodyParts;
class HandItem;
class ListeningEvent;
class Unit;

class UnitRegistry {
public:
    virtual ~UnitRegistry();

    // The installed registry, or nullptr.
    static UnitRegistry* Instance();
    // Installs a registry (nullptr uninstalls); the registry uninstalls itself when it goes.
    static void Install(UnitRegistry* registry);

    // Battle mode is on (figures keep the team their spawner gave them).
    virtual bool IsBattleMode() const = 0;
    // The body part whose BodyPartsID is `id` among live figures (dead ones too unless igonesDeath).
    virtual BodyParts* SearchBodyParts(const std::string& id, bool igonesDeath) = 0;
    // Forgets a figure that leaves the world.
    virtual void RemoveUnit(Unit* unit) = 0;
    // The custom material record of an object, when there is one, takes this resistance.
    virtual void SetResistForce(bb::GameObject& object, float resistForce) = 0;
    // A notification hub announces itself under its object's instance id.
    virtual void AddListeningEvent(int instanceId, ListeningEvent* hub) = 0;
    virtual void RemoveListeningEvent(int instanceId, ListeningEvent* hub) = 0;
    // The figure popup closes when it shows a figure of this code name (a figure of it died).
    virtual void CloseUnitPopup(const std::string& codeName) = 0;
    // The nearest enemy of a figure (same id, same non-zero team, `ignores` and dead ones when asked
    // left out); dis gets the distance. Without a registry a figure has no enemies.
    virtual Unit* GetNearestEnemy(Unit* center, float& dis, bool igonesDeath,
                                  const std::vector<bb::Ref<Unit>>& ignores);
    // The free, registered weapon (no bomb) whose object's instance id text is idGo.
    virtual HandItem* GetFreeWeapon(const std::string& idGo);
    // What the world camera follows (nullptr when nothing), and setting it: a transform and, for a
    // figure, the figure (both nullptr stops following).
    virtual bb::Transform* CameraTarget() const { return nullptr; }
    virtual void CameraFollow(bb::Transform*, Unit*) {}
    // The body the player touched last, or nullptr.
    virtual bb::GameObject* LastTouched() const { return nullptr; }
};

// SearchBodyParts through the registry, or by instance id when none is installed.
BodyParts* FindBodyParts(const std::string& id, bool igonesDeath);

}  // namespace game
