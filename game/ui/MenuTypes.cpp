#include "game/ui/MenuTypes.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundsController.h"
#include "game/ui/PopupCarMode.h"
#include "game/ui/PopupMenu.h"

namespace game {
void RegisterMenuTypes() {
    bb::TypeRegistry::Register<AudioManager>();
    bb::TypeRegistry::Register<SoundsController>();
    bb::TypeRegistry::Register<PopupMenu>();
    bb::TypeRegistry::Register<PopupCarMode>();
}
}  // namespace game
