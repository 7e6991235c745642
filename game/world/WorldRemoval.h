#pragma once
// Taking a thing out of the world. Things that fall below a map's kill depth and bodies the physics
// gives up on (a pose that is not finite) leave the way the player's delete takes them: through the
// world registry (its counts and popups follow), and what the registry keeps (a decoration) or
// does not know goes back to its pool or is destroyed.
namespace bb {
class GameObject;
}

namespace game {

// `thing` is the spawned object (a figure's root, an item); absent or inactive things are ignored.
void RemoveFromWorld(bb::GameObject* thing);
// Routes the physics world's removals through RemoveFromWorld (once, with the game's types).
void InstallWorldRemoval();

}  // namespace game
