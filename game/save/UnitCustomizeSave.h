#pragma once
// One customized figure: a name, an icon, the worn head/hand/leg parts and two upgrade levels.
#include <optional>
#include <string>

#include "game/config/ConfigRecords.h"

namespace game {

struct UnitCustomizeSave : BaseConfig {
    std::string VisualName;
    TextureSave IconRes;
    std::optional<TextureSave> TexHead;  // a face picture for the head; absent unless set
    std::string CodeNameHead;
    std::string CodeNameRHand;
    std::string CodeNameLHand;
    std::string CodeNameRLeg;
    std::string CodeNameLLeg;
    int LevelHp = 0;
    int LevelDmg = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("VisualName", self.VisualName);
        v.Field("IconRes", self.IconRes);
        v.Field("TexHead", self.TexHead);
        v.Field("CodeNameHead", self.CodeNameHead);
        v.Field("CodeNameRHand", self.CodeNameRHand);
        v.Field("CodeNameLHand", self.CodeNameLHand);
        v.Field("CodeNameRLeg", self.CodeNameRLeg);
        v.Field("CodeNameLLeg", self.CodeNameLLeg);
        v.Field("LevelHp", self.LevelHp);
        v.Field("LevelDmg", self.LevelDmg);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const UnitCustomizeSave&) const = default;
};

}  // namespace game
