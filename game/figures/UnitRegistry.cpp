/*
 * Keeps the one installed registry and finds body parts through it, or by instance id when there
 * is none.
 */
#include "game/figures/UnitRegistry.h"

#include <charconv>
#include <limits>

#include "engine/core/GameObject.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"

namespace game {

namespace {
// Not owned: whoever installs a registry keeps it alive, and its destructor clears this pointer
// only if a later registry has not taken its place.
UnitRegistry* installed = nullptr;
}  // namespace

UnitRegistry::~UnitRegistry() {
    if (installed == this) installed = nullptr;
}

UnitRegistry* UnitRegistry::Instance() {
    return installed;
}

void UnitRegistry::Install(UnitRegistry* registry) {
    installed = registry;
}

Unit* UnitRegistry::GetNearestEnemy(Unit*, float& dis, bool, const std::vector<bb::Ref<Unit>>&) {
    // The largest float keeps a caller that compares dis with a range from seeing an enemy in
    // reach.
    dis = std::numeric_limits<float>::max();
    return nullptr;
}

HandItem* UnitRegistry::GetFreeWeapon(const std::string&) {
    return nullptr;
}

BodyParts* FindBodyParts(const std::string& id, bool igonesDeath) {
    if (UnitRegistry* registry = UnitRegistry::Instance()) return registry->SearchBodyParts(id, igonesDeath);
    int number = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole text must be a number: "42" passes, while "42a" and an empty id find nothing.
    if (error != std::errc() || end != id.data() + id.size()) return nullptr;
    auto* object = dynamic_cast<bb::GameObject*>(bb::Object::FindByInstanceID(number));
    if (!object || object->IsDestroying()) return nullptr;
    BodyParts* part = object->GetComponent<BodyParts>();
    Unit* unit = part ? part->mainBody.Get() : nullptr;
    if (!unit || (igonesDeath && unit->isDeath)) return nullptr;
    return part;
}

}  // namespace game
