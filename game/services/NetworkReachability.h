#pragma once
// Whether the device is online. The game has no server, so a local stand-in answers as a connected
// phone would; tests can make it report no connection.
#include <optional>

namespace game {

class NetworkReachability {
public:
    static bool IsConnected();
    // Forces the answer (nullopt: back to the stand-in's own answer).
    static void SetOverride(std::optional<bool> connected);
};

}  // namespace game
