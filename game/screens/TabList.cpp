/*
 * Fills in a catalogue section's title and grid, hands out the transform for its icons and empties
 * it on despawn. An unset reference skips its step.
 */
#include "game/screens/TabList.h"

#include "engine/core/GameObject.h"
#include "game/pools/PoolExtension.h"

namespace game {

void TabList::Reflect(bb::TypeBuilder<TabList>& t) {
    t.Base<bb::Component>()
        .Field("Header", &TabList::Header)
        .Field("grid", &TabList::grid)
        .Field("ParentSpam", &TabList::ParentSpam);
}

void TabList::Setup(const std::string& header, bb::Vec2 cellSize, bb::RectOffset margins, int columns) {
    if (bb::Text* text = Header.Get()) text->SetText(header);
    if (bb::GridLayoutGroup* g = grid.Get()) {
        g->cellSize = cellSize;
        g->padding = margins;
        // Makes constraintCount the number of columns while rows grow as needed: ten icons in four
        // columns take three rows.
        g->constraint = bb::GridConstraint::FixedColumnCount;
        g->constraintCount = columns;
    }
}

bb::Transform* TabList::Container() {
    // Falls back to this object's own transform, so the caller gets a usable parent either way.
    if (bb::Transform* parent = ParentSpam.Get()) return parent;
    return &transform();
}

void TabList::OnDespawn() {
    if (bb::Transform* parent = ParentSpam.Get()) DestroyAllChildWithPool(*parent);
}

}  // namespace game
