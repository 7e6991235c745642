#pragma once
// Names car mode shares between its chooser, its scene and the store.
#include <array>
#include <string_view>

namespace game::carmode {

// Store keys.
inline constexpr const char* kKeyVehicle = "Vehicle";            // text: object name of the chosen car
inline constexpr const char* kKeyStage = "Stage";                // int: index into kStageNames
inline constexpr const char* kKeyMoney = "Money";                // int: coins owned
inline constexpr const char* kKeyBestDistance = "BestDistance";  // int: best run in metres
inline constexpr const char* kKeyStageMars = "Stage_Mars";       // int 1: bought
inline constexpr const char* kKeyStageCave = "Stage_Cave";
inline constexpr const char* kKeyVehicleMotorcycle = "Vehicle_Motorcycle";

// The car driven when the stored one names none.
inline constexpr const char* kDefaultVehicle = "Jeep";

// Coins a new player starts car mode with.
inline constexpr int kStartingMoney = 5000;

inline constexpr std::array<std::string_view, 3> kStageNames = {"Country", "Mars", "Cave"};

// Tags the car-mode triggers look for.
inline constexpr const char* kTagVehicle = "Vehicle";
inline constexpr const char* kTagPlatform = "Platform";

}  // namespace game::carmode
