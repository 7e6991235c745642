#pragma once
// What most benchmarks stand on: a floor on the ground layer, the world registry, and rows of
// standing figures (with every game type registered, BenchTypes.h).
#include <stdexcept>
#include <vector>

#include "BenchTypes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/figures/Unit.h"
#include "game/world/BattleManager.h"

namespace benchutil {

constexpr int kGroundLayer = 6;
constexpr float kStandY = 1.12f;  // a figure's root height when it stands on the floor

// A floor one unit thick whose top is at y = 0.
inline bb::GameObject* AddFloor(float width, float centreX = 0) {
    bb::GameObject* floor = bb::GameObject::Create("Floor");
    floor->layer = kGroundLayer;
    floor->transform().SetPosition(bb::Vec2{centreX, -0.5f});
    floor->AddComponent<bb::BoxCollider2D>()->SetSize({width, 1});
    return floor;
}

inline game::BattleManager* AddRegistry(int limitUnit) {
    game::BattleManager* registry = bb::GameObject::Create("BattleManager")->AddComponent<game::BattleManager>();
    registry->limitUnit = limitUnit;
    return registry;
}

// A figure of `kind` spawned through the registry and started, standing at x.
inline game::Unit* StandFigure(game::BattleManager& registry, float x, const char* kind = "Human") {
    game::Unit* unit = registry.SpamUnit(kind, bb::Vec3{x, kStandY, 0}).MainScript.Get();
    if (!unit) throw std::runtime_error(std::string("no ") + kind + " template");
    unit->InitAwake(kind);
    return unit;
}

// `count` figures `spacing` apart, centred on x = 0.
inline std::vector<game::Unit*> StandRow(game::BattleManager& registry, int count, float spacing) {
    std::vector<game::Unit*> row;
    for (int i = 0; i < count; ++i) row.push_back(StandFigure(registry, (i - count / 2) * spacing));
    return row;
}

}  // namespace benchutil
