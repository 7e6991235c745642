#pragma once
// One slot's worth of clothes carried by a clothes object: the sprite family, the slot and, per
// renderer of the slot, where the piece sits and how large it is.
//   {"codeName": "PoliceShirt", "type": "Shirt", "localPos": [[0, 0], [0, 0]], "size": [[1, 1], [1, 1]]}
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/figures/ClothesType.h"

namespace game {

struct ClothesPack {
    std::string codeName;  // sprite i of the slot is the CLOTHES sprite codeName + i
    ClothesType type = ClothesType::Hat;
    std::vector<bb::Vec2> localPos;  // local position of renderer i
    std::vector<bb::Vec2> size;      // local scale of renderer i
};

}  // namespace game

template <>
struct bb::FieldCodec<game::ClothesPack> {
    static void Read(game::ClothesPack& v, const Json& j, LoadContext& ctx);
    static Json Write(const game::ClothesPack& v);
};
