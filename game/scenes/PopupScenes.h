#pragma once
// The saved-scenes window, opened from the pause window: a name field, SAVE HERE (when saving),
// and the slots newest first, each with its picture, name and time, LOAD, RENAME (to the name in
// the field), EXPORT (into a folder the player picks) and DELETE (pressed twice: the first press
// asks). Saving over a slot asks the same way; a damaged slot shows why and can only be deleted.
// IMPORT opens a shared file in the file browser.
#include <string>

#include "engine/core/Reflection.h"
#include "game/scenes/SceneSlots.h"
#include "game/screens/PopupBase.h"

namespace bb {
class Button;
class InputField;
class RectTransform;
class Text;
class UiImage;
}  // namespace bb

namespace game {

class PopupScenes : public PopupBase {
    BB_COMPONENT(PopupScenes)
public:
    static constexpr const char* kPopupName = "PopupScenes";
    static constexpr const char* kRowTemplate = "Popups/SceneSlotRow";
    static inline bb::Ref<PopupScenes> instance;
    static void Reflect(bb::TypeBuilder<PopupScenes>& t);
    static PopupScenes* Create(bool saving);

    bb::Ref<bb::InputField> NameField;
    bb::Ref<bb::RectTransform> List;
    bb::Ref<bb::Text> Message, Title;
    bb::Ref<bb::GameObject> SaveButton;

    void Init(bool saving);
    void OnSave();
    void OnImport();
    void Refresh();
    void Say(const std::string& text);
    std::string FieldName() const;

    // From a row.
    void Load(const std::string& name);
    void Rename(const std::string& name);
    void Export(const std::string& name);
    void Delete(const std::string& name);

private:
    std::string confirmOverwrite_;  // the slot SAVE HERE replaces at its next press
};

class SceneSlotRow : public bb::Component {
    BB_COMPONENT(SceneSlotRow)
public:
    static void Reflect(bb::TypeBuilder<SceneSlotRow>& t);

    bb::Ref<bb::UiImage> Thumb;
    bb::Ref<bb::Text> Name, Info, DeleteLabel;
    bb::Ref<bb::GameObject> LoadButton, RenameButton, ExportButton, DeleteButton;

    void Set(PopupScenes& popup, const SceneSlot& slot);
    void OnLoad();
    void OnRename();
    void OnExport();
    void OnDelete();

private:
    bb::Ref<PopupScenes> popup_;
    std::string slot_;
    bool deleteArmed_ = false;
};

}  // namespace game
