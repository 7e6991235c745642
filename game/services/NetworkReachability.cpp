/*
 * Answers connected unless an override is set, which holds for the whole process until nullopt
 * clears it.
 */
#include "game/services/NetworkReachability.h"

namespace game {

namespace {
std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}
}  // namespace

bool NetworkReachability::IsConnected() {
    return Override().value_or(true);
}

void NetworkReachability::SetOverride(std::optional<bool> connected) {
    Override() = connected;
}

}  // namespace game
