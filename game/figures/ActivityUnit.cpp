#include "game/figures/ActivityUnit.h"

#include "game/figures/Unit.h"

namespace game {

void ActivityUnit::Reflect(bb::TypeBuilder<ActivityUnit>& t) {
    t.Base<bb::Component>();
    t.Field("unit", &ActivityUnit::unit);
    t.Method("OnDrag", &ActivityUnit::OnDrag);
    t.Method("Flip", &ActivityUnit::Flip);
}

void ActivityUnit::Init() {
    if (!unit) unit = GetComponent<Unit>();
}

void ActivityUnit::OnDrag(bool act) {
    if (Unit* u = unit.Get()) u->SetDrag(!act);
}

void ActivityUnit::Flip() {
    if (Unit* u = unit.Get()) u->Flip();
}

}  // namespace game
