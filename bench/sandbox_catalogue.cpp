// Opening the sandbox screen's UNIT tab (returning the grids to their pools and building the three
// titled grids of icons again) against a plain loop over the same entries (the list of code names,
// one sprite look-up and one spawn description each). The game runs headless as the binary does,
// in the City map.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

#include "RatioReporter.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenLoading.h"
#include "game/screens/ScreenMain.h"
#include "game/services/NetworkReachability.h"
#include "game/startup/GameTypes.h"
#include "game/ui/PopupMenu.h"

namespace {

struct Game {
    std::unique_ptr<bb::GameHost> host;
    std::unique_ptr<bb::ScriptDriver> driver;
    std::ostringstream out;
    game::ScreenMain* screen = nullptr;

    Game() {
        game::RegisterGameTypes();
        bb::HostOptions options;
        options.headless = true;
        options.memoryStore = true;
        options.sound = false;
        std::string error;
        host = bb::GameHost::Open(options, &error);
        if (!host) throw std::runtime_error(error);
        driver = std::make_unique<bb::ScriptDriver>(*host, out);
        game::RegisterGameDriver(*driver);
        game::NetworkReachability::SetOverride(false);  // straight to the menu
        host->engine().LoadSceneNow("SceneLoading");
        std::ostringstream err;
        driver->Run(nlohmann::json::parse(R"({"steps": [{"frames": 2}, {"press": "MapCity"}, {"frames": 3},
            {"press": "Next"}, {"frames": 1}, {"press": "Boy"}, {"frames": 2}, {"press": "Close"}, {"frames": 2}]})"),
                    err);
        screen = game::ScreenMain::Instance();
        if (!screen) throw std::runtime_error("no sandbox screen: " + err.str());
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_OpenUnitTab(benchmark::State& state) {
    game::ScreenMain& screen = *TheGame().screen;
    for (auto _ : state) {
        screen.currentTab = game::TabType::NONE;  // so the open tab is built again
        screen.OpenList("UNIT");
        benchmark::DoNotOptimize(screen.dataTaps.size());
    }
    state.counters["icons"] = static_cast<double>(screen.dataTaps.size());
}
BENCHMARK(BM_OpenUnitTab);

void BM_OpenUnitTabPlainLoop(benchmark::State& state) {
    game::ScreenMain& screen = *TheGame().screen;
    game::GUIManager& gui = *game::GUIManager::Instance();
    std::vector<game::DataSpawn> built;
    for (auto _ : state) {
        built.clear();
        for (game::TypeMod category : {game::TypeMod::NEW, game::TypeMod::MONSTER, game::TypeMod::LIVING})
            for (const std::string& name : screen.ListFeature(category)) {
                auto sprite = gui.GetResourceSprite(name, game::TypeResourceSprite::ICON);
                benchmark::DoNotOptimize(sprite);
                built.emplace_back(name, false, game::TabType::UNIT);
            }
        benchmark::DoNotOptimize(built.data());
    }
    state.counters["icons"] = static_cast<double>(built.size());
}
BENCHMARK(BM_OpenUnitTabPlainLoop);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("Opening the UNIT tab / plain loop over its entries", "BM_OpenUnitTab",
                     "BM_OpenUnitTabPlainLoop");
    });
}
