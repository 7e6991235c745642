#pragma once
// The body-part setup of a mod or a mod template: one ChildDataMod per body part and a few
// per-figure parameters. Template assets ("Config/Human", ...) hold this same JSON.
#include <optional>
#include <string>
#include <string_view>

#include "game/config/ConfigRecords.h"

namespace game {

// The setup of one body part.
struct ChildDataMod : BaseConfig {
    float ScaleTexture = 0;  // pixels per world unit of the part's picture
    TextureSave TextureRes;
    std::string ColliderTypeString;  // a ColliderType name
    Vector2Json ColliderPos;
    Vector2Json ColliderSize;
    bool isWeakness = false;
    bool isBurn = false;
    bool isCorrosive = false;
    float Weight = 0;
    std::string TypeMaterialString;  // a MeshMaterial name
    float Resistance = 0;

    // Name of the part's picture record.
    const std::string& TextureName() const { return TextureRes.CodeName; }
    // Throws std::invalid_argument when ColliderTypeString names no collider kind (no NONE).
    game::ColliderType ColliderType() const;
    MeshMaterial TypeMaterial() const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Accessor("TextureName", [&] { return self.TextureName(); });
        // Written as integers; an unknown collider name is written as null rather than failing the save.
        v.Accessor("ColliderType", [&] { return TryToEnum<game::ColliderType>(self.ColliderTypeString); });
        v.Accessor("TypeMaterial", [&] { return self.TypeMaterial(); });
        BaseConfig::Describe(self, v);
        v.Field("ScaleTexture", self.ScaleTexture);
        v.Field("TextureRes", self.TextureRes);
        v.Field("ColliderTypeString", self.ColliderTypeString);
        v.Field("ColliderPos", self.ColliderPos);
        v.Field("ColliderSize", self.ColliderSize);
        v.Field("isWeakness", self.isWeakness);
        v.Field("isBurn", self.isBurn);
        v.Field("isCorrosive", self.isCorrosive);
        v.Field("Weight", self.Weight);
        v.Field("TypeMaterialString", self.TypeMaterialString);
        v.Field("Resistance", self.Resistance);
    }
    bool operator==(const ChildDataMod&) const = default;
};

struct DataSetupMod {
    OrderedMap<std::string, ChildDataMod> bodyparts;  // keyed by body-part code name
    OrderedMap<std::string, Json> SpecialParameter;   // keyed by TypeParameter name

    // The value stored under the constant's name, or nullptr.
    const Json* GetSpecialParameter(TypeParameter kind) const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("bodyparts", self.bodyparts);
        v.Field("SpecialParameter", self.SpecialParameter);
    }
    bool operator==(const DataSetupMod&) const = default;
};

// Parses a setup text. Empty text or JSON null is no setup (nothing); text that is not a setup
// throws JsonMapError.
std::optional<DataSetupMod> ParseDataSetupMod(std::string_view text);

}  // namespace game
