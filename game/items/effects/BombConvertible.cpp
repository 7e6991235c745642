/*
 * Replaces figures within range by new ones of another kind. Use collects the colliders once,
 * traces each to its figure and filters by code name and by the ids already converted;
 * ConvertFigure then retires the old figure and spawns its successor. The id list ties the two
 * together, as one figure usually shows up through several colliders.
 */
#include "game/items/effects/BombConvertible.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/items/effects/EffectWorld.h"

namespace game {

void BombConvertible::Reflect(bb::TypeBuilder<BombConvertible>& t) {
    t.Base<EffectBase>();
    t.Field("isShowFX", &BombConvertible::isShowFX);
    t.Field("codenamesTarget", &BombConvertible::codenamesTarget);
    t.Field("codenameConvert", &BombConvertible::codenameConvert);
    t.Field("mainIDObjConverted", &BombConvertible::mainIDObjConverted);
}

namespace {

// A sandbox figure leaves every team when it starts: the converted one joins its team after that.
bb::Coroutine JoinTeamAfterStart(bb::Ref<Unit> unit, int team) {
    co_await bb::NextFrame{};
    if (Unit* u = unit.Get()) u->SetTeamID(team);
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// Returns nullptr without a world or when the spawn fails; the old figure has been retired and its
// id noted by then all the same.
Unit* ConvertFigure(Unit& unit, const std::string& codenameConvert, std::vector<std::string>& converted) {
    // Read before the old figure is retired. A main body at y = 2 puts the new figure at y = 1.75.
    const bb::Vec2 q = unit.PosMain();
    converted.push_back(unit.id);
    unit.SetUnActiveDelay();
    EffectWorld* world = EffectWorld::Instance();
    Unit* fresh = world ? world->SpawnUnit(codenameConvert, bb::Vec3{q.x, q.y - 0.25f, 0}) : nullptr;
    if (!fresh) return nullptr;
    fresh->InitAwake(codenameConvert);
    if (world->IsLeft()) fresh->FirstFlip(0);
    fresh->SetTeamID(kConvertedTeam);
    // The team is set now and again a frame later; the Ref covers a figure that has gone in
    // between.
    fresh->StartCoroutine(JoinTeamAfterStart(bb::Ref<Unit>(fresh), kConvertedTeam));
    return fresh;
}

void BombConvertible::Use() {
    const bb::Vec3 p = transform().position();
    const std::vector<bb::Collider2D*> found =
        bb::Physics2D::OverlapCircleAll(p.xy(), range, bb::Physics2D::DefaultRaycastLayers);
    if (isShowFX) ShowEffect(p);
    // Converting a figure may take down colliders further along in the list, so they are held as
    // Refs and checked again at each turn.
    std::vector<bb::Ref<bb::Collider2D>> hits(found.begin(), found.end());
    for (const bb::Ref<bb::Collider2D>& ref : hits) {
        bb::Collider2D* collider = ref.Get();
        if (!collider || !collider->attachedRigidbody()) continue;
        BodyParts* part = BodyPartOf(*collider, false);
        Unit* unit = part ? part->MainBody() : nullptr;
        if (!unit || unit->gameObject()->IsDestroying()) continue;
        // A figure hit through five parts is converted at the first and skipped at the other four,
        // because its id is listed by then.
        if (Has(mainIDObjConverted, unit->id) || !Has(codenamesTarget, unit->codeName)) continue;
        ConvertFigure(*unit, codenameConvert, mainIDObjConverted);
    }
}

}  // namespace game
