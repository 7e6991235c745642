#pragma once
// Dressing one attachment point of a customized figure (the preview of the customize screen and the
// figure in the world alike): the point's old part goes back to its pool, then the part of the code
// name is spawned under it and placed by its entry in the area's list.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/config/ConfigRecords.h"

namespace game {

struct UnitCustomizeSave;

inline constexpr std::string_view kAreaHead = "HEAD";
inline constexpr std::string_view kAreaHand = "HAND";
inline constexpr std::string_view kAreaLeg = "LEG";

// The area's entry of that code name in the customize table, or nullptr.
const ItemCustomize* FindItemCustomize(std::string_view area, std::string_view codeName);

// Empties the point, then wears the part (nothing for an empty code name or one without a part
// template). Returns the worn part or nullptr.
bb::GameObject* DressPoint(bb::Transform* point, const std::string& codeName, std::string_view area);

// The five attachment points of a figure, dressed from a record. The head stays bare while the
// record has a face picture.
struct CustomizePoints {
    bb::Transform* head = nullptr;
    bb::Transform* rHand = nullptr;
    bb::Transform* lHand = nullptr;
    bb::Transform* rLeg = nullptr;
    bb::Transform* lLeg = nullptr;

    void DressAll(const UnitCustomizeSave& save) const;
    void DressHead(const UnitCustomizeSave& save) const;
    void DressHands(const UnitCustomizeSave& save) const;
    void DressLegs(const UnitCustomizeSave& save) const;
};

}  // namespace game
