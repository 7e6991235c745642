/*
 * Converts one clothes pack to and from a JSON object, passing each field on to the codec of its
 * type.
 */
#include "game/figures/ClothesPack.h"

namespace bb {

void FieldCodec<game::ClothesPack>::Read(game::ClothesPack& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("a clothes pack is an object with codeName, type, localPos and size, got " + bb::JsonExcerpt(j));
        return;
    }
    // A key that is absent leaves its field as it was in v, and an unknown key is reported as an
    // error.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "codeName")
            FieldCodec<std::string>::Read(v.codeName, *it, ctx);
        else if (it.key() == "type")
            FieldCodec<game::ClothesType>::Read(v.type, *it, ctx);
        else if (it.key() == "localPos")
            FieldCodec<std::vector<Vec2>>::Read(v.localPos, *it, ctx);
        else if (it.key() == "size")
            FieldCodec<std::vector<Vec2>>::Read(v.size, *it, ctx);
        else
            ctx.Error("unknown key '" + it.key() + "' in a clothes pack");
    }
}

Json FieldCodec<game::ClothesPack>::Write(const game::ClothesPack& v) {
    return Json{{"codeName", v.codeName},
                {"type", static_cast<int>(v.type)},
                {"localPos", FieldCodec<std::vector<Vec2>>::Write(v.localPos)},
                {"size", FieldCodec<std::vector<Vec2>>::Write(v.size)}};
}

}  // namespace bb
