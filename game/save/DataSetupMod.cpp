/*
 * Reads a mod's setup from JSON text and turns the names stored in it into enum values or lookup
 * keys.
 */
#include "game/save/DataSetupMod.h"

namespace game {

ColliderType ChildDataMod::ColliderType() const {
    return ToEnum<game::ColliderType>(ColliderTypeString);
}

MeshMaterial ChildDataMod::TypeMaterial() const {
    return ToEnum<MeshMaterial>(TypeMaterialString);
}

const Json* DataSetupMod::GetSpecialParameter(TypeParameter kind) const {
    return SpecialParameter.Find(ToStringCached(kind));
}

std::optional<DataSetupMod> ParseDataSetupMod(std::string_view text) {
    // Text of nothing but spaces counts as empty and never reaches the parser.
    if (enum_detail::TrimSpaces(text).empty()) return std::nullopt;
    const Json json = ParseJsonText(text);
    if (json.is_null()) return std::nullopt;
    return ReadJsonValue<DataSetupMod>(json);
}

}  // namespace game
