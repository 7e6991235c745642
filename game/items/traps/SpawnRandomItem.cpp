#include "game/items/traps/SpawnRandomItem.h"

#include "engine/core/GameObject.h"
#include "game/screens/GUIManager.h"
#include "game/screens/SandboxWorld.h"
#include "game/screens/ScreenMain.h"

namespace game {

namespace {
// Many categories have no entries, and the pick's kind spawns only items: draw again until the pick
// names an item, so a box never opens empty while the catalogue holds any item at all.
constexpr int kDraws = 64;

// The template spawns an item: its root carries the item behaviour (blocks and props do not).
bool IsItemTemplate(const bb::Template* t) {
    if (!t) return false;
    const bb::Json& components = t->tree().value("components", bb::Json::array());
    for (const bb::Json& c : components)
        if (c.is_object() && c.value("type", "") == "ItemController") return true;
    return false;
}
}  // namespace

void SpawnRandomItem::Reflect(bb::TypeBuilder<SpawnRandomItem>& t) {
    t.Base<bb::Component>();
    t.Method("Use", &SpawnRandomItem::Use);
}

void SpawnRandomItem::Use() {
    ScreenMain* screen = ScreenMain::Instance();
    SandboxWorld* world = SandboxWorld::Instance();
    GUIManager* gui = GUIManager::Instance();
    if (!screen || !world || !gui) return;
    for (int i = 0; i < kDraws; ++i) {
        const DataSpawn pick = screen->RandomItemInConfig();
        if (pick.CodeName.empty() || !IsItemTemplate(gui->GetResourceObj(pick.CodeName, TypeResourceObj::ITEM))) continue;
        world->SpamAllItem(transform().position(), pick);
        return;
    }
    return;
}

}  // namespace game
