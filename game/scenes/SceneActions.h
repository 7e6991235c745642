#pragma once
// What the player does with saved scenes, shared by the pause popup and the scripted driver:
// save the running sandbox world under a name (with a picture of the screen), load one, rename
// and delete. Each returns "" on success or the message for the player.
#include <string>

#include "game/scenes/SceneSlots.h"

namespace game {

std::string SaveWorldAs(const std::string& name);
// Starts loading: the world is the saved one after kRestoreFrames frames.
std::string LoadWorldFrom(const std::string& name);
std::string RenameScene(const std::string& from, const std::string& to);
std::string DeleteScene(const std::string& name);

// The picture shown beside a slot: the current frame scaled down to this width, as PNG bytes.
inline constexpr int kThumbnailWidth = 240;
std::vector<uint8_t> ThumbnailPng();

}  // namespace game
