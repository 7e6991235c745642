#include "game/items/traps/SpawnRandomItem.h"

#include "engine/core/GameObject.h"
#include "game/figures/FigureResources.h"
#include "game/screens/SandboxWorld.h"
#include "game/screens/ScreenMain.h"

namespace game {

namespace {
// Many categories have no entries, and the pick's kind spawns only items: draw again until the pick
// names an item, so a box never opens empty while the catalogue holds any item at all.
constexpr int kDraws = 64;
}  // namespace

void SpawnRandomItem::Reflect(bb::TypeBuilder<SpawnRandomItem>& t) {
    t.Base<bb::Component>();
    t.Method("Use", &SpawnRandomItem::Use);
}

void SpawnRandomItem::Use() {
    ScreenMain* screen = ScreenMain::Instance();
    SandboxWorld* world = SandboxWorld::Instance();
    if (!screen || !world) return;
    for (int i = 0; i < kDraws; ++i) {
        const DataSpawn pick = screen->RandomItemInConfig();
        if (pick.CodeName.empty() || !FindResourceObj(pick.CodeName, TypeResourceObj::ITEM)) continue;
        world->SpamAllItem(transform().position(), pick);
        return;
    }
    return;
}

}  // namespace game
