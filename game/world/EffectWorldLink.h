#pragma once
namespace game {
// Lets area effects and syringes spawn and delete through the loaded map's world registry.
void InstallEffectWorld();
}  // namespace game
