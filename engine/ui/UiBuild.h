#pragma once
// Building interface objects from code (widgets that make their own parts, tests, tools):
// templates are the usual way; these keep the code short where a tree is made at run time.
#include <string>

#include "engine/core/GameObject.h"

namespace bb {

class RectTransform;
class Text;
class UiImage;

// A new object with a RectTransform under parent, on the parent's layer, placed by a preset of
// RectTransform ("stretch", "center", ...; "" keeps the default centre anchors).
GameObject* CreateUiObject(const std::string& name, Transform* parent, std::string_view preset = "");
// An image on the object, with a theme image style when style is not empty.
UiImage* AddImage(GameObject& object, const std::string& style = "");
// A text on the object, with a theme text style when style is not empty.
Text* AddText(GameObject& object, const std::string& text, const std::string& style = "");

}  // namespace bb
