/*
 * Lets scripts read and operate the sandbox screen. The "sandbox" query turns the screen's current
 * state into JSON without changing it, while the "select" and "fight" steps call the screen's own
 * methods. The screen is looked up anew on each run: without one the query answers null and the
 * steps throw StepError.
 */
#include "game/screens/SandboxScreenDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/driver/ScriptDriver.h"
#include "game/screens/DataTap.h"
#include "game/screens/ScreenMain.h"
#include "game/screens/TabList.h"

namespace game {

namespace {
nlohmann::json SpawnJson(const std::optional<DataSpawn>& d) {
    if (!d) return nullptr;
    return {{"code", d->CodeName}, {"type", ToStringCached(d->Type)}, {"left", d->IsLeft},
            {"idMod", d->IdMod},   {"idCustomizes", d->IdCustomizes}};
}

// Lists only active children that carry a TabList, and in them only cells with a DataTap that has
// data. No container gives an empty array, not null.
nlohmann::json GridsOf(bb::Transform* container) {
    nlohmann::json grids = nlohmann::json::array();
    if (!container) return grids;
    for (bb::Transform* child : container->children()) {
        TabList* grid = child->gameObject()->GetComponent<TabList>();
        if (!grid || !child->gameObject()->activeSelf()) continue;
        nlohmann::json icons = nlohmann::json::array();
        // "selected" is read from the background colour, so it reports what the icon shows and not
        // what currentDataSpawn holds; the two can be compared through the query's "selection".
        for (bb::Transform* cell : grid->Container()->children())
            if (DataTap* tap = cell->gameObject()->GetComponent<DataTap>(); tap && tap->Data)
                icons.push_back({{"code", tap->Data->CodeName}, {"new", tap->IsNewShown()},
                                 {"selected", tap->BackGround && tap->BackGround->color == tap->SelectedColor},
                                 {"left", tap->Data->IsLeft}, {"hasPicture", tap->Icon && tap->Icon->sprite != nullptr}});
        // A tab list without a layout group reports a null cell size and 0 columns.
        const bb::GridLayoutGroup* g = grid->grid.Get();
        grids.push_back({{"header", grid->Header ? grid->Header->text : ""},
                         {"cell", g ? nlohmann::json{g->cellSize.x, g->cellSize.y} : nlohmann::json(nullptr)},
                         {"columns", g ? g->constraintCount : 0},
                         {"icons", icons}});
    }
    return grids;
}

// Tests the object's own active flag, so an object under an inactive parent still counts as shown.
bool Shown(const bb::Ref<bb::GameObject>& ref) {
    return ref && ref->activeSelf();
}

// Returns the first icon with that code; dead references and icons without data are passed over.
DataTap* FindIcon(const std::vector<bb::Ref<DataTap>>& taps, const std::string& code) {
    for (const bb::Ref<DataTap>& ref : taps)
        if (DataTap* tap = ref.Get(); tap && tap->Data && tap->Data->CodeName == code) return tap;
    return nullptr;
}
}  // namespace

nlohmann::json QuerySandboxScreen() {
    ScreenMain* s = ScreenMain::Instance();
    if (!s) return nullptr;
    // "grids" describes the builder list only when builder mode is on and that container exists;
    // otherwise it describes the normal list. Labels that are missing give an empty text, except
    // "name", which is null when its label is missing or inactive.
    return {{"tab", ToStringCached(s->currentTab)},
            {"listShown", s->IsListShown()},
            {"grids", GridsOf(s->InBuiderMode && s->BuilderListContainer ? s->BuilderListContainer.Get()
                                                                          : s->ListContainer.Get())},
            {"utility", GridsOf(s->UtilityContainer.Get())},
            {"selection", SpawnJson(s->currentDataSpawn)},
            {"isLeft", s->IsLeft},
            {"isZoom", s->isZoom},
            {"isHiden", s->isHiden},
            {"builder", s->InBuiderMode},
            {"slowActive", Shown(s->SlowEffect)},
            {"pauseActive", Shown(s->PauseEffect)},
            {"timeScale", bb::Time::timeScale()},
            {"name", s->NameLabel && s->NameLabel->gameObject()->activeSelf() ? nlohmann::json(s->NameLabel->text)
                                                                              : nlohmann::json(nullptr)},
            {"coins", s->CoinText ? s->CoinText->text : ""},
            {"characters", s->CharText ? s->CharText->text : ""}};
}

void RegisterSandboxScreenDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("sandbox", [](bb::GameHost&) { return QuerySandboxScreen(); });
    driver.AddStep("select", [](bb::ScriptDriver&, const nlohmann::json& args, const nlohmann::json&) {
        // The order of the tests matters: indexing a const JSON object by a key it lacks is
        // undefined, so "code" is read only after contains.
        if (!args.is_object() || !args.contains("code") || !args["code"].is_string())
            throw bb::StepError("select: expected {\"code\": NAME, \"type\": TAB}, got " + bb::JsonExcerpt(args));
        ScreenMain* screen = ScreenMain::Instance();
        if (!screen) throw bb::StepError("select: the sandbox screen is not shown");
        const std::string code = args["code"];
        // Without a "type" the step stays in the current tab.
        const std::string type = args.value("type", ToStringCached(screen->currentTab));
        const std::optional<TabType> tab = TryToEnum<TabType>(type);
        if (!tab) throw bb::StepError("select: \"" + type + "\" is no catalogue tab");
        DataTap* icon = nullptr;
        // These three tabs keep their icons in dataUtilitys and open through SelecetedUtility; the
        // others use dataTaps and OpenList. A POWER step therefore never searches dataTaps. The
        // tab is opened before the search.
        if (*tab == TabType::ROPE || *tab == TabType::POWER || *tab == TabType::HOUSE) {
            screen->SelecetedUtility(type);
            icon = FindIcon(screen->dataUtilitys, code);
        } else {
            screen->OpenList(type);
            icon = FindIcon(screen->dataTaps, code);
        }
        // By now the tab has been switched, so a step that fails here leaves the screen on the
        // requested tab.
        if (!icon) throw bb::StepError("select: no icon \"" + code + "\" in the " + type + " tab");
        // The icon's own tap handler does the selecting, so the step needs no selection logic of
        // its own.
        icon->OnTap();
    });
    // {"fight": true}: the FIGHT button (every figure picks up the nearest free weapon and fights).
    driver.AddStep("fight", [](bb::ScriptDriver&, const nlohmann::json& args, const nlohmann::json&) {
        // Only the JSON value true passes; false, 1 and "true" are all rejected, since JSON values
        // of different types do not compare equal here.
        if (args != true) throw bb::StepError("fight: expected true, got " + bb::JsonExcerpt(args));
        ScreenMain* screen = ScreenMain::Instance();
        if (!screen) throw bb::StepError("fight: the sandbox screen is not shown");
        screen->StartBattle();
    });
}

}  // namespace game
