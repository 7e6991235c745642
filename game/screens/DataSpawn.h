#pragma once
// What the next tap on empty world spawns: chosen on the sandbox screen, read by the touch layer.
#include <string>

#include "game/util/Enums.h"

namespace game {

struct DataSpawn {
    std::string CodeName;  // for a customized figure its visual code name
    TabType Type = TabType::NONE;
    bool IsLeft = false;
    std::string IdMod;         // the player mod this entry spawns, else empty
    std::string IdCustomizes;  // the customized figure this entry spawns, else empty

    DataSpawn() = default;
    DataSpawn(std::string codeName, bool isLeft, TabType type, std::string idCustomizes = {})
        : CodeName(std::move(codeName)), Type(type), IsLeft(isLeft), IdCustomizes(std::move(idCustomizes)) {}
};

}  // namespace game
