/*
 * Builds a time package entry with zero progress, in the Running state.
 */
#include "game/save/TimePackage.h"

namespace game {

TimePackage TimePackage::Fresh(const std::string& codeName) {
    TimePackage package;
    package.CodeName = codeName;
    package.BundleStateString = ToStringCached(BundlState::Running);
    return package;
}

}  // namespace game
