// The config tables: the first byte picks the table's record type, the rest is the asset's text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/config/ConfigRecords.h"
#include "game/save/DataSetupMod.h"
#include "game/config/GenericConfigTypeHelpers.h"
#include "game/config/LibrarySave.h"
#include "tests/fuzz/FuzzQuiet.h"

namespace {

// For assets that hold many records under keys. The text written back is thrown away: the point is
// that whatever was read can also be written.
template <class T>
void Keyed(std::string_view text) {
    auto table = game::ReadDictionaryConfig<T>(text);
    (void)game::WriteJsonText(table);
}
// The same round for assets that are one object.
template <class T>
void Single(std::string_view text) {
    T record = game::ReadObjectConfig<T>(text);
    (void)game::WriteJsonText(record);
}

}  // namespace

// Called by libFuzzer once per input. A JsonMapError is the normal refusal of bad text, so it is
// caught; any other exception leaves the function and ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    if (size == 0) return 0;
    // A single byte gives an empty text, which the readers must cope with too.
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        // The remainder maps every byte to a case: 13, for example, gives 4, the currency table.
        switch (data[0] % 9) {
            case 0: Keyed<game::TextureSave>(text); break;
            case 1: Keyed<game::MemoryItem>(text); break;
            case 2: Keyed<game::LibrarySave>(text); break;
            case 3: Keyed<game::ConfigTimePackage>(text); break;
            case 4: Keyed<game::CurrencyInUnit>(text); break;
            case 5: Single<game::PackageUnitsConfig>(text); break;
            case 6: Single<game::DailyRewardConfig>(text); break;
            case 7: Single<game::CustomizeConfigs>(text); break;
            default: (void)game::ParseDataSetupMod(text); break;
        }
    } catch (const game::JsonMapError&) {
    }
    return 0;
}
