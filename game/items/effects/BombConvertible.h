#pragma once
// Conversion: figures of the target code names within the radius are replaced by figures of
// another kind (zombies, for example) in team 3, each once per bomb however many of its parts
// are in range.
#include <string>
#include <vector>

#include "game/items/effects/EffectBase.h"

namespace game {

class Unit;

class BombConvertible : public EffectBase {
    BB_COMPONENT(BombConvertible)
public:
    static void Reflect(bb::TypeBuilder<BombConvertible>& t);

    bool isShowFX = true;
    std::vector<std::string> codenamesTarget;
    std::string codenameConvert = "Zombie";
    std::vector<std::string> mainIDObjConverted;

    void Use() override;
};

// The team converted figures join.
inline constexpr int kConvertedTeam = 3;

// Replaces the figure with a new one of codenameConvert 0.25 below its main body, in the converted
// team, facing as the sandbox spawns, and remembers the old figure's id in `converted`.
Unit* ConvertFigure(Unit& unit, const std::string& codenameConvert, std::vector<std::string>& converted);

}  // namespace game
