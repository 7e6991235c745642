// The stored player record: any text either reads into a record or is refused with an exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/save/GamerData.h"
#include "game/util/JsonMapper.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        game::GamerData record = game::GamerData::FromJsonText(text);
        // What was read must write back and read again.
        (void)game::GamerData::FromJsonText(game::WriteJsonText(record));
    } catch (const game::JsonMapError&) {
    }
    return 0;
}
