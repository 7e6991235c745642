/*
 * Makes the creator's components known to the type registry and connects the creator to picture
 * picking, mod files and dropped files. The gallery opener and drop listener are callbacks, so no
 * popup is created and no file imported during registration itself.
 */
#include "game/creator/CreatorTypes.h"

#include "engine/core/Reflection.h"
#include "game/creator/ChildDataView.h"
#include "game/creator/DataSetupModView.h"
#include "game/creator/ItemMods.h"
#include "engine/input/Input.h"
#include "game/creator/ModFiles.h"
#include "game/creator/PopupChooseTheTemplate.h"
#include "game/creator/PopupImportChoice.h"
#include "game/creator/SharedFiles.h"
#include "game/creator/PopupPickPicture.h"
#include "game/creator/ScreenCreator.h"
#include "game/resources/PhotoManager.h"

namespace game {

void RegisterCreatorTypes() {
    bb::TypeRegistry::Register<ScreenCreator>();
    bb::TypeRegistry::Register<ItemMods>();
    bb::TypeRegistry::Register<PopupChooseTheTemplate>();
    bb::TypeRegistry::Register<DataSetupModView>();
    bb::TypeRegistry::Register<ChildDataView>();
    bb::TypeRegistry::Register<PopupPickPicture>();
    bb::TypeRegistry::Register<PictureFileRow>();
    bb::TypeRegistry::Register<PopupImportChoice>();
    PhotoManager::SetGalleryOpener([] { PopupPickPicture::Create(); });
    RegisterModFiles();
    // A function-local static is initialised once, so calling this function again adds no second
    // listener, which would import each dropped file twice.
    static const bool listening = [] {
        bb::Input::fileDropped.AddListener([](const std::string& path) { ImportDroppedFile(path); });
        return true;
    }();
    (void)listening;
}

}  // namespace game
