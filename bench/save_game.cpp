// Cost of saving a heavy player record (20 mods, each with 15 part pictures) through GameManager,
// until the store has written it to its file, against writing a text of the same size to the store
// and against the plain JSON dump of it. Wall-clock times: the store writes on its own thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "RatioReporter.h"
#include "engine/assets/Png.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/resources/PhotoManager.h"
#include "game/save/GameManager.h"
#include "game/util/JsonMapper.h"

namespace {

bb::Image PartPicture(int seed) {
    bb::Image image(64, 64);
    uint32_t noise = 777u + seed;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            noise = noise * 1664525u + 1013904223u;
            bool inside = std::abs(x - 32) < 20 && std::abs(y - 32) < 28;
            image.SetPixel(x, y, {static_cast<uint8_t>(150 + (noise >> 28)), static_cast<uint8_t>(x * 3),
                                  static_cast<uint8_t>(y * 3), static_cast<uint8_t>(inside ? 255 : 0)});
        }
    return image;
}

// The store as the game has it: a database file, here in a temporary folder.
struct DiskPrefs {
    std::filesystem::path dir;
    bb::KeyValueStore stored = bb::KeyValueStore::InMemory();
    bb::KeyValueStore* previous = nullptr;
    DiskPrefs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        dir = pattern;
        stored = bb::KeyValueStore::OpenDirectory(dir);
        previous = bb::Prefs::Bind(&stored);
    }
    ~DiskPrefs() {
        bb::Prefs::Bind(previous);
        stored = bb::KeyValueStore::InMemory();
        std::filesystem::remove_all(dir);
    }
    bb::KeyValueStore& store() { return stored; }
};

// A game with a player record holding 20 mods of 15 pictured parts each.
struct HeavyRecord {
    DiskPrefs prefs;
    bb::Engine engine;
    game::GameManager* gm = nullptr;
    HeavyRecord() {
        gm = bb::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        engine.Frame(1 / 60.f);
        for (int m = 0; m < 20; ++m) {
            auto mod = gm->CreateNewMod(game::TabType::UNIT, "Human");
            if (!mod) throw std::runtime_error("no Human mod template");
            game::DataSetupMod setup = gm->SetupDataCache.at(mod->ModID);
            setup.bodyparts.clear();
            for (int p = 0; p < 15; ++p) {
                game::ChildDataMod part;
                part.CodeName = "Part" + std::to_string(p);
                part.TextureRes = game::PhotoManager::MakeSavePhoto(bb::Texture(PartPicture(m * 15 + p)));
                part.ColliderTypeString = "BOX";
                part.TypeMaterialString = "FLESH";
                setup.bodyparts.insert_or_assign(part.CodeName, part);
            }
            mod->DataSetupMod = game::WriteJsonText(setup);
            mod->IconRes = game::PhotoManager::MakeSavePhoto(bb::Texture(PartPicture(1000 + m)));
            gm->gamerData().AllMods.insert_or_assign(mod->ModID, *mod);
        }
    }
};

HeavyRecord& Record() {
    static HeavyRecord record;
    return record;
}

void BM_SaveGame(benchmark::State& state) {
    auto& r = Record();
    for (auto _ : state) {
        r.gm->SaveGame();
        r.prefs.store().Flush();  // waits for the background write
    }
    state.counters["record_MB"] = r.prefs.store().GetString("GAMERDATA").size() / 1e6;
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same after one mod was switched on or off: its text is written afresh, the others' are reused;
// the record's length changes, so the database rewrites the whole value.
void BM_SaveGameOneModChanged(benchmark::State& state) {
    auto& r = Record();
    game::DataMod& mod = r.gm->gamerData().AllMods.begin()->second;
    for (auto _ : state) {
        mod.IsEnableInGame = !mod.IsEnableInGame;
        r.gm->SaveGame();
        r.prefs.store().Flush();
    }
}
BENCHMARK(BM_SaveGameOneModChanged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreSameSizeText(benchmark::State& state) {
    auto& r = Record();
    std::string text = r.prefs.store().GetString("GAMERDATA");
    if (text.empty()) text = r.gm->gamerData().ToJsonText();
    for (auto _ : state) {
        text[text.size() / 2] ^= 1;  // a changed value of the same length, so the flush writes it
        r.prefs.store().SetString("GAMERDATA_COPY", text);
        r.prefs.store().Flush();
    }
}
BENCHMARK(BM_StoreSameSizeText)->Unit(benchmark::kMillisecond)->UseRealTime();

// A text one character longer or shorter each time: the database rewrites the whole value, as it
// does for a record whose length changed (a mod switched on or off).
void BM_StoreTextOfNewLength(benchmark::State& state) {
    auto& r = Record();
    std::string text = r.prefs.store().GetString("GAMERDATA");
    if (text.empty()) text = r.gm->gamerData().ToJsonText();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        r.prefs.store().SetString("GAMERDATA_COPY", longer ? text + " " : text);
        r.prefs.store().Flush();
    }
}
BENCHMARK(BM_StoreTextOfNewLength)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainJsonDump(benchmark::State& state) {
    auto& r = Record();
    bb::Json json = r.gm->gamerData().ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(json.dump());
}
BENCHMARK(BM_PlainJsonDump)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRealRatio("SaveGame / storing the same text", "BM_SaveGame", "BM_StoreSameSizeText");
        r.PrintRealRatio("SaveGame, one mod switched / storing a text of a new length", "BM_SaveGameOneModChanged",
                         "BM_StoreTextOfNewLength");
        r.PrintRatio("SaveGame on the frame thread (CPU) / plain JSON dump", "BM_SaveGame", "BM_PlainJsonDump");
    });
}
