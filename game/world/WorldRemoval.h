#pragma once
// Things the physics world gives up on (fallen below the map's kill depth, or a pose that is not
// finite) leave the way the player's delete takes them: RemoveFromWorld, through the world registry
// so its counts and popups follow. What that leaves in place (a decoration the player may not
// delete, or anything without a registry) goes back to its pool or is destroyed.
namespace game {

// Routes the physics world's removals (once, with the game's types).
void InstallWorldRemoval();

}  // namespace game
