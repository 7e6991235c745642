/*
 * Carries configuration data between JSON text and the rest of the game. Each record lists its
 * fields in a static Describe, which hands a visitor the key and a reference to the member; as
 * Self is a template parameter, one list serves const and mutable records alike. Keyed records
 * build on BaseConfig and pass themselves to its Describe, so CodeName is visited with their own
 * fields. Equality is defaulted and does not use Describe: a new member is compared at once, but
 * the mapper does not see it until it is listed there.
 */
#pragma once
// Records of the shipped configuration tables (assets under "Config/"), the small shared value
// records, and the shapes of the tunables that figure and item templates carry. JSON keys are the
// field names.
#include <optional>
#include <string>
#include <vector>

#include "game/util/Enums.h"
#include "game/util/JsonMapper.h"
#include "game/util/OrderedMap.h"

namespace game {

// Common base of keyed records: a keyed table sets CodeName to the record's key.
struct BaseConfig {
    // ReadDictionaryConfig assigns this after the record has been read, so the key wins:
    // {"Normal": {"CodeName": "x", "Total": 5}} read as CurrencyInUnit gives CodeName "Normal" and
    // Total 5. Only the table's own records are stamped; one nested in a list or map keeps the
    // CodeName from its own JSON.
    std::string CodeName;

    // When a derived Describe calls this with its own self, Self is the derived type and CodeName
    // is reached through inheritance. A derived record that declared no Describe would inherit
    // this one, and only its CodeName would be visited.
    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("CodeName", self.CodeName);
    }
    // Derived records default their own comparison, which checks this base part first and then
    // their members, so equal contents under different code names are unequal.
    bool operator==(const BaseConfig&) const = default;
};

// The defaulted comparison of the floats is exact, with no tolerance, and a NaN in either member
// makes the value unequal even to its own copy.
struct Vector2Json {
    float X = 0;
    float Y = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("X", self.X);
        v.Field("Y", self.Y);
    }
    bool operator==(const Vector2Json&) const = default;
};

// Not interchangeable with Vector3Config although the members match: neither type converts to the
// other, so a value is carried across member by member.
struct Vector3Json {
    float X = 0;
    float Y = 0;
    float Z = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("X", self.X);
        v.Field("Y", self.Y);
        v.Field("Z", self.Z);
    }
    bool operator==(const Vector3Json&) const = default;
};

// A picture as text chunks (a PNG written as XML item elements).
struct TextureSave : BaseConfig {
    std::vector<std::string> InformationInBytes;
    // Stored beside the chunks, not derived from them: changing InformationInBytes leaves this
    // number as it was, and two pictures with the same chunks but different counts compare
    // unequal.
    int numberOfElements = 0;
    Vector2Json SizeTexture;  // width and height in pixels when stored

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("InformationInBytes", self.InformationInBytes);
        v.Field("numberOfElements", self.numberOfElements);
        v.Field("SizeTexture", self.SizeTexture);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const TextureSave&) const = default;
};

// One catalogue entry; only normal entries are listed, the others arrive through the library.
struct ConfigItem : BaseConfig {
    // Held as text, so the record can carry a name without converting it; the enum is asked for
    // through TimeHSD(), while comparison works on the text.
    std::string TimeHSDString;  // a TypeTimeHSD name
    bool IsNormalItem = false;

    TypeTimeHSD TimeHSD() const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        BaseConfig::Describe(self, v);
        v.Field("TimeHSDString", self.TimeHSDString);
        v.Field("IsNormalItem", self.IsNormalItem);
    }
    bool operator==(const ConfigItem&) const = default;
};

// The built-in entries of one catalogue category, in display order.
struct MemoryItem : BaseConfig {
    std::vector<ConfigItem> ConfigItems;

    // Returns a vector by value, so callers get copies: changing them does not touch ConfigItems,
    // and a reference into the result must not outlive it.
    std::vector<ConfigItem> ItemsNormal() const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("ConfigItems", self.ConfigItems);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const MemoryItem&) const = default;
};

// A reward: an item code name and the library category (a TypeMod name) it goes to.
struct DataItem : BaseConfig {
    std::string Feature;

    TypeMod FeatureEnum() const;  // throws std::invalid_argument for a name that is no category

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        BaseConfig::Describe(self, v);
        v.Field("Feature", self.Feature);
    }
    bool operator==(const DataItem&) const = default;
};

// Each entry of ListRewards names its own item and category, so one package can feed several
// categories. The entries take their CodeName from their own JSON, as a table key reaches only the
// package.
struct ConfigTimePackage : BaseConfig {
    std::vector<DataItem> ListRewards;
    float EndSecond = 0;
    float AdsReward = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("ListRewards", self.ListRewards);
        v.Field("EndSecond", self.EndSecond);
        v.Field("AdsReward", self.AdsReward);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const ConfigTimePackage&) const = default;
};

// Coin value of a figure kind; "Normal" serves kinds without their own entry.
struct CurrencyInUnit : BaseConfig {
    int Total = 0;
    float DmgMaxForTakeMax = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("Total", self.Total);
        v.Field("DmgMaxForTakeMax", self.DmgMaxForTakeMax);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const CurrencyInUnit&) const = default;
};

// Named packs of catalogue code names that join category lists.
struct PackageUnitsConfig {
    using Names = std::vector<std::string>;
    // Each list is reached by its member name, not through a map, so a new pack needs both a
    // member here and a line in Describe. There is no CodeName: ReadObjectConfig can fill this
    // record, while ReadDictionaryConfig, which assigns CodeName, would not compile with it.
    Names VaroduSubPack, VaroduItemSubPack, MegaSubPack, TVPack, ZivivaPack, MechaPack, UniquePack, EpicPack,
        ZooSquadPack, ZezavazPack, ZoriPack, Amous, Bmous, Crymb, Bunnyspru, SmileSpr, Blaze, Chameleon,
        Rouge, Shadow, Silver;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("VaroduSubPack", self.VaroduSubPack);
        v.Field("VaroduItemSubPack", self.VaroduItemSubPack);
        v.Field("MegaSubPack", self.MegaSubPack);
        v.Field("TVPack", self.TVPack);
        v.Field("ZivivaPack", self.ZivivaPack);
        v.Field("MechaPack", self.MechaPack);
        v.Field("UniquePack", self.UniquePack);
        v.Field("EpicPack", self.EpicPack);
        v.Field("ZooSquadPack", self.ZooSquadPack);
        v.Field("ZezavazPack", self.ZezavazPack);
        v.Field("ZoriPack", self.ZoriPack);
        v.Field("Amous", self.Amous);
        v.Field("Bmous", self.Bmous);
        v.Field("Crymb", self.Crymb);
        v.Field("Bunnyspru", self.Bunnyspru);
        v.Field("SmileSpr", self.SmileSpr);
        v.Field("Blaze", self.Blaze);
        v.Field("Chameleon", self.Chameleon);
        v.Field("Rouge", self.Rouge);
        v.Field("Shadow", self.Shadow);
        v.Field("Silver", self.Silver);
    }
    bool operator==(const PackageUnitsConfig&) const = default;
};

// The daily rewards by day index 0 to 6.
struct DailyRewardConfig : BaseConfig {
    // The position in the list is the day index, so order is part of the data: swapping two
    // entries swaps their days. The vector's length is not fixed by the type, so check it before
    // indexing.
    std::vector<DataItem> Rewards;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        BaseConfig::Describe(self, v);
        v.Field("Rewards", self.Rewards);
    }
    bool operator==(const DailyRewardConfig&) const = default;
};

// One choosable customize part and where it sits on its attachment point.
struct ItemCustomize : BaseConfig {
    Vector2Json PosPivot;
    Vector2Json SizePivot;
    Vector3Json RotPivot;
    int Cost = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        BaseConfig::Describe(self, v);
        v.Field("PosPivot", self.PosPivot);
        v.Field("SizePivot", self.SizePivot);
        v.Field("RotPivot", self.RotPivot);
        v.Field("Cost", self.Cost);
    }
    bool operator==(const ItemCustomize&) const = default;
};

// Customize prices and values per level, and the parts of each area ("HEAD", "HAND", "LEG").
struct CustomizeConfigs {
    // Values and prices lie in separate vectors indexed by level. Nothing in the record ties their
    // lengths together, so a level that exists in one list need not exist in another.
    std::vector<float> DataDmgConfigs;
    std::vector<int> CoinDmgConfigs;
    std::vector<float> DataHpConfigs;
    std::vector<int> CoinHpConfigs;
    // The area name exists only as the key of this map; each part in the list carries its own
    // CodeName, which is not the area's.
    OrderedMap<std::string, std::vector<ItemCustomize>> ItemCustomizeConfigs;
    std::vector<int> CostSlotConfigs;

    // Price lookups: a level past the end takes the last entry, a negative level the first.
    // An empty list has no price at all.
    std::optional<int> CoinUpgradeDmg(int level) const;
    // The optional keeps "no price" apart from a price of 0, so test it before use: reading an
    // empty result as 0 would make the upgrade free.
    std::optional<int> CoinUpgradeHp(int level) const;
    std::optional<int> CoinOpenSlot(int level) const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("DataDmgConfigs", self.DataDmgConfigs);
        v.Field("CoinDmgConfigs", self.CoinDmgConfigs);
        v.Field("DataHpConfigs", self.DataHpConfigs);
        v.Field("CoinHpConfigs", self.CoinHpConfigs);
        v.Field("ItemCustomizeConfigs", self.ItemCustomizeConfigs);
        v.Field("CostSlotConfigs", self.CostSlotConfigs);
    }
    bool operator==(const CustomizeConfigs&) const = default;
};

// ---- Shapes of template tunables (kept in templates; listed so they carry the same names) ----

struct Vector2Config {
    float X = 0;
    float Y = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("X", self.X);
        v.Field("Y", self.Y);
    }
    bool operator==(const Vector2Config&) const = default;
};

struct Vector3Config {
    float X = 0;
    float Y = 0;
    float Z = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("X", self.X);
        v.Field("Y", self.Y);
        v.Field("Z", self.Z);
    }
    bool operator==(const Vector3Config&) const = default;
};

struct ActivityUnitConfig {
    int MaxTeamID = 0;
    float RangePickupConfig = 0;
    float RangeLockAtConfig = 0;
    bool attackInAwake = false;
    Vector2Config centerPickUp;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("MaxTeamID", self.MaxTeamID);
        v.Field("RangePickupConfig", self.RangePickupConfig);
        v.Field("RangeLockAtConfig", self.RangeLockAtConfig);
        v.Field("attackInAwake", self.attackInAwake);
        v.Field("centerPickUp", self.centerPickUp);
    }
    bool operator==(const ActivityUnitConfig&) const = default;
};

// Tunables of one body part. The part's name is not stored here: it is the key in
// UnitConfig::Bodyparts, so code that hands on a record by itself must pass the name along too.
struct BodypartsConfig {
    float OriginMass = 0;
    bool IsWeakness = false;
    float MaxBodyPartsHP = 0;
    float DmgWithBleeding = 0;
    float ParameterPhysic = 0;
    float ParameterRangeBreakWithImpact = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("OriginMass", self.OriginMass);
        v.Field("IsWeakness", self.IsWeakness);
        v.Field("MaxBodyPartsHP", self.MaxBodyPartsHP);
        v.Field("DmgWithBleeding", self.DmgWithBleeding);
        v.Field("ParameterPhysic", self.ParameterPhysic);
        v.Field("ParameterRangeBreakWithImpact", self.ParameterRangeBreakWithImpact);
    }
    bool operator==(const BodypartsConfig&) const = default;
};

struct UnitConfig : BaseConfig {
    float RangePunch = 0;
    float movementForce = 0;
    float jumpForce = 0;
    float MaxHp = 0;
    Vector2Config AngleArmR, AngleArmL, AngleLegR, AngleLegL, AngleFootR, AngleFootL;
    // The type is qualified because the member takes the same name. After this line the bare name
    // inside the struct means the member, and an unqualified declaration would change the name's
    // meaning within the class, which compilers may reject.
    game::ActivityUnitConfig ActivityUnitConfig;
    OrderedMap<std::string, BodypartsConfig> Bodyparts;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("RangePunch", self.RangePunch);
        v.Field("movementForce", self.movementForce);
        v.Field("jumpForce", self.jumpForce);
        v.Field("MaxHp", self.MaxHp);
        v.Field("AngleArmR", self.AngleArmR);
        v.Field("AngleArmL", self.AngleArmL);
        v.Field("AngleLegR", self.AngleLegR);
        v.Field("AngleLegL", self.AngleLegL);
        v.Field("AngleFootR", self.AngleFootR);
        v.Field("AngleFootL", self.AngleFootL);
        v.Field("ActivityUnitConfig", self.ActivityUnitConfig);
        v.Field("Bodyparts", self.Bodyparts);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const UnitConfig&) const = default;
};

struct ActivityItemConfig {
    float RangeLookAt = 0;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("RangeLookAt", self.RangeLookAt);
    }
    bool operator==(const ActivityItemConfig&) const = default;
};

struct ToolsConfig : BaseConfig {
    bool IsTwoHand = false;
    float Dmg = 0;
    float Weight = 0;
    float RangeUse = 0;
    float ParameterPhysic = 0;
    int ParameterRangeBreakBody = 0;
    float ParameterForceImpact = 0;
    std::string CanBreakMaterialString;  // a MeshMaterial name
    std::string ValueAnimATK_LString;    // an AnimWeapons name
    std::string ValueAnimATK_RString;    // an AnimWeapons name
    Vector3Config PosSpamR, RotSpamR, PosSpamL, RotSpamL;
    game::ActivityItemConfig ActivityItemConfig;

    // There is no enum member beside the text that could fall out of step with it: the three
    // strings are what is read, compared and written, and these accessors give their enum form.
    MeshMaterial CanBreakMaterial() const;
    AnimWeapons ValueAnimATK_L() const;
    AnimWeapons ValueAnimATK_R() const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("IsTwoHand", self.IsTwoHand);
        v.Field("Dmg", self.Dmg);
        v.Field("Weight", self.Weight);
        v.Field("RangeUse", self.RangeUse);
        v.Field("ParameterPhysic", self.ParameterPhysic);
        v.Field("ParameterRangeBreakBody", self.ParameterRangeBreakBody);
        v.Field("ParameterForceImpact", self.ParameterForceImpact);
        v.Field("CanBreakMaterialString", self.CanBreakMaterialString);
        v.Field("ValueAnimATK_LString", self.ValueAnimATK_LString);
        v.Field("ValueAnimATK_RString", self.ValueAnimATK_RString);
        v.Field("PosSpamR", self.PosSpamR);
        v.Field("RotSpamR", self.RotSpamR);
        v.Field("PosSpamL", self.PosSpamL);
        v.Field("RotSpamL", self.RotSpamL);
        v.Field("ActivityItemConfig", self.ActivityItemConfig);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const ToolsConfig&) const = default;
};

struct BaseActionConfig : BaseConfig {
    float dmgDefault = 0;
    float breakMeshDefault = 0;
    float ForceImpactDefault = 0;
    std::string CanBreakMaterialDefaultString;  // a MeshMaterial name

    MeshMaterial CanBreakMaterialDefault() const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("dmgDefault", self.dmgDefault);
        v.Field("breakMeshDefault", self.breakMeshDefault);
        v.Field("ForceImpactDefault", self.ForceImpactDefault);
        v.Field("CanBreakMaterialDefaultString", self.CanBreakMaterialDefaultString);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const BaseActionConfig&) const = default;
};

// The flags and ranges are independent values: with Raycast false, rangeRayCast still holds
// whatever was read, and no accessor here combines the two.
struct ShootActionConfig : BaseConfig {
    bool Raycast = false;
    float ReloadTime = 0;
    float rangeRayCast = 0;
    float rangeSphereCast = 0;
    float vanTocBullet = 0;
    bool FightOnStart = false;
    bool localArm = false;
    bool SmartArm = false;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("Raycast", self.Raycast);
        v.Field("ReloadTime", self.ReloadTime);
        v.Field("rangeRayCast", self.rangeRayCast);
        v.Field("rangeSphereCast", self.rangeSphereCast);
        v.Field("vanTocBullet", self.vanTocBullet);
        v.Field("FightOnStart", self.FightOnStart);
        v.Field("localArm", self.localArm);
        v.Field("SmartArm", self.SmartArm);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const ShootActionConfig&) const = default;
};

struct PunchConfig : BaseConfig {
    float Damage = 0;
    float DmgParameter = 0;
    int RangeValue = 0;
    // The values stay raw JSON, so each parameter may be of its own kind, such as a number, a text
    // or a list, and the kind must be checked before converting. GetSpecialParameter gives a
    // pointer to a stored value, so do not keep it past the record or a change to this map.
    OrderedMap<std::string, Json> SpecialParameter;  // keyed by TypeParameterSkill name

    // Damage at level 1; any other level deals nothing.
    float DmgWithLevel(int level) const;
    // The value stored under the constant's name, or nullptr.
    const Json* GetSpecialParameter(TypeParameterSkill kind) const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("Damage", self.Damage);
        v.Field("DmgParameter", self.DmgParameter);
        v.Field("RangeValue", self.RangeValue);
        v.Field("SpecialParameter", self.SpecialParameter);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const PunchConfig&) const = default;
};

// Wraps one list of numbers, so a list of lists is written as objects: Params read from
// [{"Values": [1, 2]}, {"Values": [3]}] has 3 at Params[1].Values[0]. The inner lists may differ
// in length.
struct ParameterEffect {
    std::vector<float> Values;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("Values", self.Values);
    }
    bool operator==(const ParameterEffect&) const = default;
};

struct EffectConfig : BaseConfig {
    float Duration = 0;
    // Separate from Duration, so a duration of 0 and no duration at all can be told apart.
    bool HasDuration = false;
    float Interval = 0;
    // One bad name makes the whole TriggerPoints() call throw, so the caller gets no partial list.
    std::vector<std::string> TriggerPonitsStr;  // TriggerPoint names
    std::vector<ParameterEffect> Params;

    // Each name parsed in order; a name that is no TriggerPoint throws std::invalid_argument.
    std::vector<TriggerPoint> TriggerPoints() const;

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("Duration", self.Duration);
        v.Field("HasDuration", self.HasDuration);
        v.Field("Interval", self.Interval);
        // The string is the JSON key and has to match the data letter for letter; changing it cuts
        // the member off from tables already written with this spelling.
        v.Field("TriggerPonitsStr", self.TriggerPonitsStr);
        v.Field("Params", self.Params);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const EffectConfig&) const = default;
};

}  // namespace game
