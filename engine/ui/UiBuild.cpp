/*
 * Makes an interface object under a parent and hangs a styled image or text on it, so callers need
 * not add and set up the components themselves.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace bb {

GameObject* CreateUiObject(const std::string& name, Transform* parent, std::string_view preset) {
    GameObject* go = GameObject::Create(name, parent);
    if (parent) go->layer = parent->gameObject()->layer;
    RectTransform& rt = RequireRectTransform(*go);
    // An unknown preset is logged but is not fatal: the object is still returned to the caller.
    if (!preset.empty() && !rt.ApplyPreset(preset))
        LogError("CreateUiObject: unknown preset " + std::string(preset));
    return go;
}

UiImage* AddImage(GameObject& object, const std::string& style) {
    auto* image = object.AddComponent<UiImage>();
    if (!style.empty()) image->ApplyStyle(style);
    return image;
}

Text* AddText(GameObject& object, const std::string& text, const std::string& style) {
    auto* label = object.AddComponent<Text>();
    if (!style.empty()) label->ApplyStyle(style);
    // Set after the style, so the caller's string is what stays on the label.
    label->text = text;
    return label;
}

}  // namespace bb
