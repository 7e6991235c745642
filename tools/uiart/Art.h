#pragma once
// The pictures uiart draws, by name.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"

namespace uiart {

using Pictures = std::vector<std::pair<std::string, bb::Image>>;

// 160 x 160 icons of the menu entries: Creator, Customize, Car, Battle, Shop, Close, Play.
Pictures MenuIcons();
// 360 x 220 views of the sandbox maps: MapCity, MapDesert, MapSnow.
Pictures MapThumbnails();
// 1600 x 50 ground strips (32 x 1 world units): MapCityGround, MapDesertGround, MapSnowGround.
Pictures MapGrounds();

}  // namespace uiart
