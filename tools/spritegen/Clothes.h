#pragma once
// Outfits: a picture per clothes slot sized to lie over the ordinary person's parts.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Image.h"
#include "tools/spritegen/Colour.h"
#include "tools/spritegen/Layout.h"

namespace spritegen {

// The slots in their game order.
enum class Slot { Hat, Shirt, RSleeve, LSleeve, RPants, LPants, RShoe, LShoe };
std::string_view SlotName(Slot slot);

// The last two are armour: a helmet and plates or pads over the same slots.
enum class Outfit { Police, Chef, Sporty, Knight, Riot };
bool IsArmour(Outfit outfit);

struct OutfitInfo {
    Outfit outfit;
    std::string_view name;
};
const std::vector<OutfitInfo>& Outfits();

struct ClothesPiece {
    Slot slot;
    int index = 0;  // the position in the slot's renderer list: 0 the main piece, 1 the lower piece
    Part over;      // the body part it lies on
    bb::Image image;
    Vec offset;  // picture centre relative to the part's picture centre, pixels (x right, y down)

    std::string FileName() const;  // "Shirt", "Shirt1", ...
};

std::vector<ClothesPiece> DrawOutfit(const OutfitInfo& outfit);

// clothes.json: for every piece its slot, list index, the part it lies on, size and offset in world units.
std::string ClothesJson(const OutfitInfo& outfit);

// The ordinary person wearing the outfit, standing (for the contact sheet and the icon).
bb::Image DressedHuman(const OutfitInfo& outfit);

}  // namespace spritegen
