#include "game/input/TouchBattleMode.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/AudioManager.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/Unit.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenBattleMode.h"
#include "game/world/BattleManager.h"

namespace game {

namespace {
bb::Ref<TouchBattleMode>& TheInstance() {
    static bb::Ref<TouchBattleMode> instance;
    return instance;
}

bool IsFigureKind(TabType type) {
    return type == TabType::NONE || type == TabType::UNIT;
}
}  // namespace

TouchBattleMode* TouchBattleMode::_Instance() {
    return TheInstance().Get();
}

void TouchBattleMode::Reflect(bb::TypeBuilder<TouchBattleMode>& t) {
    t.Base<TouchManager>().Field("minFigureHeight", &TouchBattleMode::minFigureHeight);
}

void TouchBattleMode::Awake() {
    TouchManager::Awake();
    TheInstance() = this;
}

void TouchBattleMode::OnDestroy() {
    TouchManager::OnDestroy();
    if (TheInstance() == this) TheInstance().Reset();
}

void TouchBattleMode::Start() {
    // The registry of the arena runs the battle zoom; no first-run props, no figure counter.
    InitCameraBounds();
}

void TouchBattleMode::SpamAllItem(bb::Vec3 worldPosition, const DataSpawn& data) {
    PlaySoundPath(kDropSound);
    PlayTouchEffect(worldPosition);
    GUIManager* gui = GUIManager::Instance();
    const bb::Template* tmpl = gui ? gui->GetResourceObj(data.CodeName, TypeResourceObj::ITEM) : nullptr;
    // Mods and customized figures spawn from their own figure templates, whatever their names.
    if (!IsFigureKind(data.Type) && !tmpl) return;
    BattleManager* registry = BattleManager::Instance();
    ScreenMain* screen = ScreenMain::Instance();
    const bb::Vec3 at{worldPosition.x, worldPosition.y, 0};
    // Figures go where tapped, never into the floor.
    const bb::Vec3 figureAt{at.x, std::max(at.y, minFigureHeight), 0};
    switch (data.Type) {
        case TabType::NONE:
            SpawnUnit(data, figureAt, screen && screen->IsModUnitName(data.CodeName), false);
            break;
        case TabType::UNIT: {
            GameManager* gm = GameManager::Instance();
            const bool customized = gm && !data.IdCustomizes.empty() &&
                                    gm->gamerData().AllCustomizes.Find(data.IdCustomizes) != nullptr;
            SpawnUnit(data, figureAt, !data.IdMod.empty(), customized);
            break;
        }
        case TabType::DRIVING:
            if (registry) registry->SpamDriving(data.CodeName, at);
            break;
        case TabType::MATERIAL:
        case TabType::MACHINE:
        case TabType::HOUSE:
        case TabType::TOY:
            if (bb::GameObject* go = bb::Instantiate(*tmpl)) {
                go->transform().SetPosition(at);
                if (registry) registry->AddCacheSpawn(go);  // undo and new battle reach it
            }
            break;
        case TabType::POWER:
            if (bb::GameObject* go = bb::Instantiate(*tmpl)) {
                if (registry) go->transform().SetParent(&registry->transform());
                go->transform().SetPosition(at);
            }
            break;
        case TabType::ROPE:
            break;
        default:
            if (registry) registry->SpamItem(data.CodeName, at);
            break;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(kDropSoundName);
}

bb::GameObject* TouchBattleMode::SpawnUnit(const DataSpawn& data, bb::Vec3 worldPos, bool isMod,
                                           bool isCustomizes) {
    BattleManager* registry = BattleManager::Instance();
    if (!registry) return nullptr;
    DataPool<Unit> spawned = registry->SpamUnit(data.CodeName, worldPos, isMod, isCustomizes);
    Unit* unit = spawned.MainScript.Get();
    if (!spawned || !unit) return nullptr;
    // A mod figure takes its parsed setup from the mod setup cache once mods are applied in game.
    unit->InitAwake(isCustomizes ? data.IdCustomizes : data.CodeName);
    if (unit->transform().position().x > 0) {
        unit->SetTeamID(kRightTeam);
        JoinSide(*unit, Team3, group3_);
        unit->FirstFlip();
    } else {
        unit->SetTeamID(kLeftTeam);
        JoinSide(*unit, Team1, group1_);
    }
    if (ActivityUnit* activity = unit->ActivityUnit()) {
        // Placed during a battle, a figure fights at once (with what it holds, picking nothing up).
        const ScreenBattleMode* screen = ScreenBattleMode::_Instance();
        const bool fight = screen && screen->IsBattle;
        if (activity->ReadyFight != fight) activity->StartAutoAtk();
        activity->SetRangeAtk(kPlacingLockRange, false);
    }
    return spawned.Go.Get();
}

void TouchBattleMode::JoinSide(Unit& unit, std::vector<bb::Ref<bb::Collider2D>>& side, int& group) {
    std::erase_if(side, [](const bb::Ref<bb::Collider2D>& c) { return !c; });
    const std::vector<bb::Collider2D*> own = unit.gameObject()->GetComponentsInChildren<bb::Collider2D>(true);
    // One collision group per side stands for every pair of its colliders ignoring each other (a
    // figure's own parts ignore each other already).
    if (group == 0) group = bb::Physics2D::NewCollisionGroup();
    for (bb::Collider2D* mine : own) {
        if (group != 0)
            mine->SetCollisionGroup(group);
        else  // no world hands out groups: pair by pair
            for (const bb::Ref<bb::Collider2D>& ref : side)
                if (bb::Collider2D* other = ref.Get(); other && other != mine)
                    bb::Physics2D::IgnoreCollision(mine, other, true);
    }
    for (bb::Collider2D* mine : own) side.emplace_back(mine);
}

}  // namespace game
