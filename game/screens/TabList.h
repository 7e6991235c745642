#pragma once
// One titled grid of the catalogue (pooled): a header and the grid that holds its icons. Returned
// to its pool it returns its icons as well.
#include "engine/core/Reflection.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/pools/IPoolObject.h"

namespace game {

class TabList : public bb::Component, public IPoolObject {
    BB_COMPONENT(TabList)
public:
    static void Reflect(bb::TypeBuilder<TabList>& t);

    bb::Ref<bb::Text> Header;
    bb::Ref<bb::GridLayoutGroup> grid;
    bb::Ref<bb::Transform> ParentSpam;

    // Header text, cell size, inner margins and column count.
    void Setup(const std::string& header, bb::Vec2 cellSize, bb::RectOffset margins, int columns);
    bb::Transform* Container();

    void OnSpawn() override {}
    void OnDespawn() override;
    void OnCreated() override {}
};

}  // namespace game
