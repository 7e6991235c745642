#pragma once
// One player mod: a figure made from a template, with its own icon and per-part setup.
#include <optional>
#include <string>

#include "game/config/ConfigRecords.h"

namespace game {

struct DataMod : BaseConfig {
    std::string ModID;
    std::string OwnerID;
    bool IsEnableInGame = false;
    std::string TypeString;          // a TypeMod name
    std::string TypeSetupModString;  // a TabType name
    TextureSave IconRes;
    std::string DataSetupMod;  // JSON text of the mod's DataSetupMod record

    // Cache key of the mod's icon.
    std::string IconName() const { return "Icon" + ModID; }
    // Throws std::invalid_argument when TypeString names no category (TypeMod has no NONE).
    TypeMod Type() const;
    // The category, or nothing when TypeString names none (such a mod belongs to no grid).
    std::optional<TypeMod> TryType() const;
    TabType TypeSetupMod() const;

    // Two mods are the same mod when their ids are equal.
    bool operator==(const DataMod& other) const { return ModID == other.ModID; }

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Accessor("IconName", [&] { return self.IconName(); });
        v.Field("ModID", self.ModID);
        v.Field("OwnerID", self.OwnerID);
        v.Field("IsEnableInGame", self.IsEnableInGame);
        v.Field("CodeName", self.CodeName);
        v.Field("TypeString", self.TypeString);
        v.Field("TypeSetupModString", self.TypeSetupModString);
        v.Field("IconRes", self.IconRes);
        v.Field("DataSetupMod", self.DataSetupMod);
    }
};

}  // namespace game
