/*
 * Reduces the state of the world to one 64-bit number, so that two worlds can be compared cheaply.
 * HashWorld visits the live components, hashes the chosen fields of each with its own Hasher and
 * adds the results, which makes the total independent of the visiting order. Within one Hasher the
 * order of Add calls does matter. Adding, dropping or reordering a field changes the hashes, so
 * they no longer match values recorded before.
 */
#include "game/scenes/WorldHash.h"

#include <bit>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"

namespace game {

namespace {

// splitmix64: every input bit moves every output bit.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Chains values: each Add mixes the new value into the state left by the earlier ones. An int or a
// byte fits the three overloads equally well and would be ambiguous, so callers cast to uint64_t
// first.
class Hasher {
public:
    Hasher& Add(uint64_t v) {
        h_ = Mix(h_ ^ v);
        return *this;
    }
    // Hashes the exact bits, so the smallest difference counts. Negative zero equals 0.0f but has
    // other bits, so both are brought to 0.0f first.
    Hasher& Add(float f) { return Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f == 0.0f ? 0.0f : f))); }
    Hasher& Add(bool b) { return Add(static_cast<uint64_t>(b ? 1 : 2)); }
    uint64_t Get() const { return h_; }

private:
    uint64_t h_ = 0x243f6a8885a308d3ull;
};

uint64_t HashPicture(const MeshCanBreak& mesh) {
    uint64_t record = 0;  // the record is unordered: a sum of its entries
    // Packs the cell into one number, x in the upper half and y in the lower. Going through
    // uint32_t stops a negative y from spreading its sign over x: (1, -1) gives
    // 0x00000001FFFFFFFF.
    for (const auto& [c, colour] : mesh.KeysVer2())
        record += Hasher()
                      .Add(static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32 | static_cast<uint32_t>(c.y))
                      .Add(colour.r)
                      .Add(colour.g)
                      .Add(colour.b)
                      .Add(colour.a)
                      .Get();
    Hasher h;
    h.Add(record).Add(static_cast<uint64_t>(mesh.VisiblePixelCount()));
    if (mesh.cloneTexture)
        for (uint8_t byte : mesh.cloneTexture->image().pixels) h.Add(static_cast<uint64_t>(byte));
    return h.Get();
}

}  // namespace

WorldHash HashWorld(bb::Engine& engine) {
    WorldHash out;
    engine.ForEachObject([&](bb::GameObject& go) {
        if (go.IsDestroying()) return;
        for (bb::Component* c : go.components()) {
            if (c->IsDestroying()) continue;
            if (auto* rb = dynamic_cast<bb::Rigidbody2D*>(c)) {
                bb::BodyState s;
                // A body that has no state to give is neither hashed nor counted.
                if (!rb->GetState(s)) continue;
                ++out.bodies;
                // Added rather than combined with XOR, under which two components in the same
                // state would cancel out. The sum may wrap around, which is well defined for
                // unsigned numbers.
                out.hash += Hasher()
                                .Add(s.position.x)
                                .Add(s.position.y)
                                .Add(s.angle)
                                .Add(s.velocity.x)
                                .Add(s.velocity.y)
                                .Add(s.angularVelocity)
                                .Get();
            } else if (auto* unit = dynamic_cast<Unit*>(c)) {
                ++out.units;
                out.hash += Hasher().Add(unit->currentHp).Add(unit->MaxHp).Add(unit->isDeath).Add(unit->IsPainful).Get();
            } else if (auto* part = dynamic_cast<BodyParts*>(c)) {
                out.hash += Hasher()
                                .Add(part->currentBodyPartsHP)
                                .Add(part->isBrokenBodyPart)
                                .Add(part->isDownBodyPart)
                                .Add(part->isFalenBodyPart)
                                .Add(part->IsCorrosive)
                                .Add(part->IsCorrosived)
                                .Add(part->IsFreeze)
                                .Get();
            } else if (auto* mesh = dynamic_cast<MeshCanBreak*>(c); mesh && mesh->HasDamageCopy()) {
                ++out.meshes;
                out.hash += HashPicture(*mesh);
            }
        }
    });
    return out;
}

bb::Json WorldHashJson(bb::Engine& engine) {
    const WorldHash h = HashWorld(engine);
    // Sixteen digits and the terminator. The hash is sent as text with leading zeros, since
    // readers that hold JSON numbers as doubles would lose the low bits of a 64-bit value.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.hash));
    return {{"hash", hex}, {"bodies", h.bodies}, {"units", h.units}, {"meshes", h.meshes}};
}

}  // namespace game
