#pragma once
// What the player does with saved scenes, shared by the pause popup and the scripted driver:
// save the running sandbox world under a name (with a picture of the screen), load one, rename
// and delete. Each returns "" on success or the message for the player.
#include <functional>
#include <optional>
#include <string>

#include "game/scenes/SceneSlots.h"

namespace game {

std::string SaveWorldAs(const std::string& name);
// Starts loading: the world is the saved one after kRestoreFrames frames.
std::string LoadWorldFrom(const std::string& name);
// Where loads take their world from: the slot, unless this gives one (a replay gives back the
// world its recording loaded, whatever the slot holds now). Told of every world loaded.
inline std::function<std::optional<bb::Json>(const std::string& name)> worldForLoad;
inline std::function<void(const bb::Json& world)> worldLoaded;
std::string RenameScene(const std::string& from, const std::string& to);
std::string DeleteScene(const std::string& name);

// The picture shown beside a slot: the current frame scaled down to this width, as PNG bytes.
inline constexpr int kThumbnailWidth = 240;
std::vector<uint8_t> ThumbnailPng();

}  // namespace game
