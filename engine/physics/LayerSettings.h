#pragma once
// The project's 32 physics layers: their names and which pairs collide. Loaded once per physics
// world from "Config/Physics2D" (shared by every scene); by default every pair collides.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bb {

class LayerSettings {
public:
    static constexpr int kLayerCount = 32;
    static constexpr const char* kResourcePath = "Config/Physics2D";

    LayerSettings();

    // Reads the project file; a missing or broken file is reported and leaves the defaults.
    static LayerSettings LoadProject();
    // Applies a settings document; on a problem returns false with a message and changes nothing.
    bool Apply(const nlohmann::json& document, std::string& error);

    // "" for an unnamed layer or an index out of range.
    const std::string& LayerToName(int layer) const;
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;

    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && ((masks_[a] >> b) & 1u); }
    void SetCollides(int a, int b, bool collide);
    uint32_t CollisionMask(int layer) const { return Valid(layer) ? masks_[layer] : 0; }
    void SetCollisionMask(int layer, uint32_t mask);

    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::array<std::string, kLayerCount> names_;
    std::array<uint32_t, kLayerCount> masks_;
};

}  // namespace bb
