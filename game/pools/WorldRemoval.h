#pragma once
// Taking a thing out of the world, the way the player's delete does: a copy a pool handed out goes
// back to its pool, anything else is destroyed. Things that fall below a map's kill depth and bodies
// the physics gives up on (a pose that is not finite) come through here as well.
namespace bb {
class GameObject;
}

namespace game {

// `thing` is the spawned object (a figure's root, an item); absent or inactive things are ignored.
void RemoveFromWorld(bb::GameObject* thing);
// Routes the physics world's removals through RemoveFromWorld (once, with the game's types).
void InstallWorldRemoval();

}  // namespace game
