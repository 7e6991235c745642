/*
 * Gives typed answers from the raw strings and lists of the parsed config records. Enum names are
 * converted at each call and not stored, so an answer follows the field's current text; upgrade
 * and slot prices share one lookup that forces the level into the list's range.
 */
#include "game/config/ConfigRecords.h"

#include <algorithm>

namespace game {

namespace {

// A level outside the list uses the nearest end: with prices {10, 20, 30}, level -1 gives 10 and
// level 7 gives 30. The empty check must come first, because last would be -1 and clamp needs its
// low bound not above its high one.
std::optional<int> ClampedEntry(const std::vector<int>& prices, int level) {
    if (prices.empty()) return std::nullopt;
    const int last = static_cast<int>(prices.size()) - 1;
    return prices[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

}  // namespace

TypeTimeHSD ConfigItem::TimeHSD() const {
    return ToEnum<TypeTimeHSD>(TimeHSDString);
}

// Returns copies in the table's order, so changing them leaves the record as it was.
std::vector<ConfigItem> MemoryItem::ItemsNormal() const {
    std::vector<ConfigItem> normal;
    std::copy_if(ConfigItems.begin(), ConfigItems.end(), std::back_inserter(normal),
                 [](const ConfigItem& item) { return item.IsNormalItem; });
    return normal;
}

TypeMod DataItem::FeatureEnum() const {
    return ToEnum<TypeMod>(Feature);
}

std::optional<int> CustomizeConfigs::CoinUpgradeDmg(int level) const {
    return ClampedEntry(CoinDmgConfigs, level);
}
std::optional<int> CustomizeConfigs::CoinUpgradeHp(int level) const {
    return ClampedEntry(CoinHpConfigs, level);
}
std::optional<int> CustomizeConfigs::CoinOpenSlot(int level) const {
    return ClampedEntry(CostSlotConfigs, level);
}

MeshMaterial ToolsConfig::CanBreakMaterial() const {
    return ToEnum<MeshMaterial>(CanBreakMaterialString);
}
AnimWeapons ToolsConfig::ValueAnimATK_L() const {
    return ToEnum<AnimWeapons>(ValueAnimATK_LString);
}
AnimWeapons ToolsConfig::ValueAnimATK_R() const {
    return ToEnum<AnimWeapons>(ValueAnimATK_RString);
}

MeshMaterial BaseActionConfig::CanBreakMaterialDefault() const {
    return ToEnum<MeshMaterial>(CanBreakMaterialDefaultString);
}

float PunchConfig::DmgWithLevel(int level) const {
    return level == 1 ? Damage : 0.0f;
}

// The map is keyed by the kind's name as text, so the enum is converted before the search.
const Json* PunchConfig::GetSpecialParameter(TypeParameterSkill kind) const {
    return SpecialParameter.Find(ToStringCached(kind));
}

std::vector<TriggerPoint> EffectConfig::TriggerPoints() const {
    std::vector<TriggerPoint> points;
    points.reserve(TriggerPonitsStr.size());
    for (const auto& name : TriggerPonitsStr) points.push_back(ToEnum<TriggerPoint>(name));
    return points;
}

}  // namespace game
