/*
 * Finds a template or sprite by code name, trying the screen manager's catalogue first. A name the
 * catalogue lacks falls through to the library just as a missing manager does.
 */
#include "game/figures/FigureResources.h"

#include "engine/render/SpriteLibrary.h"
#include "game/screens/GUIManager.h"

namespace game {

const bb::Template* FindResourceObj(std::string_view codeName, TypeResourceObj type) {
    if (GUIManager* gui = GUIManager::Instance())
        if (const bb::Template* t = gui->GetResourceObj(codeName, type)) return t;
    return bb::TemplateLibrary::Instance().Find(codeName);
}

std::shared_ptr<bb::Sprite> FindResourceSprite(std::string_view codeName, TypeResourceSprite type) {
    if (GUIManager* gui = GUIManager::Instance())
        if (auto sprite = gui->GetResourceSprite(codeName, type)) return sprite;
    // Contains is asked first, so an unknown name yields null without calling Find.
    auto& library = bb::SpriteLibrary::Instance();
    return library.Contains(codeName) ? library.Find(codeName) : nullptr;
}

}  // namespace game
