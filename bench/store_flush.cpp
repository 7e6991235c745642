// Cost of writing the store to disk after a save: a synchronous flush of a player record, against
// what the frame pays when the flush goes to the store's writer thread, and a flush of one changed
// key among many against rewriting them all. The store lives in a temporary folder on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "RatioReporter.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 200;

struct DiskStore {
    fs::path dir;
    bb::KeyValueStore store = bb::KeyValueStore::InMemory();
    std::string record;
    DiskStore() {
        std::string pattern = (fs::temp_directory_path() / "bench-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        dir = pattern;
        store = bb::KeyValueStore::OpenDirectory(dir);
        // About the size of a player record with a few mods' icons.
        record = "{\"ItemNews\":[" + std::string(12000, 'x') + "]}";
        for (int i = 0; i < kKeys; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        store.Flush();
    }
    ~DiskStore() {
        store = bb::KeyValueStore::InMemory();
        fs::remove_all(dir);
    }
    void ChangeRecord() {
        record[record.size() / 2] ^= 1;
        store.SetString("GAMERDATA", record);
    }
};

DiskStore& Disk() {
    static DiskStore disk;
    return disk;
}

void BM_FlushRecordOnTheFrame(benchmark::State& state) {
    auto& d = Disk();
    for (auto _ : state) {
        d.ChangeRecord();
        d.store.Flush();
    }
}
BENCHMARK(BM_FlushRecordOnTheFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the frame pays: the write itself happens on the writer thread, waited for outside the timing.
void BM_FlushRecordInBackground(benchmark::State& state) {
    auto& d = Disk();
    for (auto _ : state) {
        d.ChangeRecord();
        d.store.FlushInBackground();
        state.PauseTiming();
        d.store.WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlushRecordInBackground)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FlushOneKeyOfMany(benchmark::State& state) {
    auto& d = Disk();
    int n = 0;
    for (auto _ : state) {
        d.store.SetInt("key" + std::to_string(n % kKeys), ++n);
        d.store.Flush();
    }
}
BENCHMARK(BM_FlushOneKeyOfMany)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FlushEveryKey(benchmark::State& state) {
    auto& d = Disk();
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (int i = 0; i < kKeys; ++i) d.store.SetInt("key" + std::to_string(i), n);
        d.store.Flush();
    }
}
BENCHMARK(BM_FlushEveryKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRealRatio("frame's cost of a background flush / a flush on the frame", "BM_FlushRecordInBackground",
                         "BM_FlushRecordOnTheFrame");
        r.PrintRealRatio("flush of one changed key / rewriting all 200", "BM_FlushOneKeyOfMany", "BM_FlushEveryKey");
    });
}
