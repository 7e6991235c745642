#pragma once
// The creator: the list of the player's mods (one row each: enable, edit, delete) and the editor,
// which shows a template figure in the middle of the view and a settings panel beside it. A mod is
// made from a template, gets pictures for its parts and an icon from the player's files, a name,
// a category and per-part settings, and is saved into the player record.
//
// The editor works on a copy of the mod's setup: leaving without saving changes nothing the game
// uses (the sandbox keeps showing the mod as it was saved).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/creator/ChildDataView.h"
#include "game/creator/DataSetupModView.h"
#include "game/resources/ResourceCollection.h"
#include "game/save/DataMod.h"
#include "game/save/DataSetupMod.h"
#include "game/screens/ScreenBase.h"

namespace bb {
class Dropdown;
class InputField;
class Slider;
class Text;
class Toggle;
class UiImage;
}  // namespace bb

namespace game {

class PhotoManager;

class ScreenCreator : public ScreenBase {
    BB_COMPONENT(ScreenCreator)
public:
    static ScreenCreator* Instance();
    static void Reflect(bb::TypeBuilder<ScreenCreator>& t);

    // Template every saved mod is edited on, whatever template it was made from.
    static constexpr const char* kEditTemplate = "UnitDefault";
    static constexpr const char* kSavedMessage = "Mod saved";
    static constexpr const char* kNoTemplateMessage = "This template cannot be used.";

    // ---- Interface, bound in the screen's template ----
    bb::Ref<bb::GameObject> MainUI;                // the list view
    bb::Ref<bb::GameObject> Custom;                // the editor
    std::vector<bb::Ref<bb::GameObject>> Tabs;     // the settings tabs
    std::vector<bb::Ref<bb::UiImage>> TabButtons;  // their buttons, lit while their tab shows
    bb::Ref<bb::Transform> ListContainer;          // the rows of the list
    bb::Ref<bb::GameObject> EmptyHint;             // shown while there is no mod
    const bb::Template* ItemModsTemplate = nullptr;
    std::string ModelCatalogue = "Objects/CreatorModelCollection";
    bb::Ref<bb::InputField> NameInput;
    bb::Ref<bb::Dropdown> TypeDropdown;
    bb::Ref<bb::UiImage> IconImage;
    bb::Ref<bb::Slider> SizeSlider;
    bb::Ref<bb::Text> SizeValue;
    bb::Ref<bb::Text> PartName;
    bb::Ref<bb::UiImage> PartPicture;  // the selected part's picture, beside its button
    bb::Ref<bb::Dropdown> ColliderDropdown;
    bb::Ref<bb::InputField> ColliderX, ColliderY, ColliderWidth, ColliderHeight;
    bb::Ref<bb::Toggle> WeaknessToggle, BurnToggle, CorrosiveToggle;
    bb::Ref<bb::InputField> WeightInput, ResistanceInput;
    bb::Ref<bb::Dropdown> MaterialDropdown;
    bb::Color TabOnColor{1, 0.82f, 0.1f, 1};
    bb::Color TabOffColor{0.32f, 0.42f, 0.72f, 1};
    float FocusViewportX = 0.28f;  // where across the view the chosen part is shown (0 left, 1 right)
    float FigureViewSize = 1.5f;   // the camera's half height while it shows the whole figure
    float PartViewSize = 1.05f;    // ... and while it shows the chosen part

    // ---- State ----
    std::optional<DataMod> CurrentData;              // the mod being edited
    bb::Ref<DataSetupModView> CurrentDataSetupView;  // the shown model
    ChildDataMod* currentChildDataMod = nullptr;     // the selected part's entry
    bb::Ref<ChildDataView> currentChildDataView;
    bool IsEditing() const { return CurrentData.has_value(); }
    const DataSetupMod& EditedSetup() const { return editSetup_; }
    const std::shared_ptr<bb::Texture>& IconTexture() const { return iconTexture_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnActive() override;
    void OnDeactive() override;
    bool OnBackBtnClick() override;

    // ---- The list ----
    void ResetResourceMods();
    // Loads the catalogue of template models (once).
    void LoadingResourceMods();
    void CreateNew();
    // IMPORT: a shared mod file opened in the file browser.
    void ImportMod();
    void EditUnit(const DataMod& dataMod);

    // ---- The editor ----
    // A new mod from the template of that code name, from the template popup's tab.
    void StartCustom(const std::string& tabType, const std::string& Codename);
    void SetupData(const std::string& codenameDefault);
    void EndCustom();
    void SaveMod();
    void SelectedSettingTab(int index);
    void UnSelectedTab();
    void SelectedFirst();
    void SetCurrentBodypartsMod(ChildDataMod* current);
    // Selects the part before or after the selected one (the arrows beside the part's name).
    void SelectPreviousPart();
    void SelectNextPart();

    // Editing handlers, bound to the inputs.
    void SetName();
    void SetType();
    void SetIcon();
    void LoadTextureIcon();
    void SetTexture();
    void SetSizeTexture();
    void LoadTextureChild();
    void SetSprite(const std::shared_ptr<bb::Sprite>& sprite);
    void SetProperties();
    void SetCollider();
    void SetIsWeakness();
    void SetIsBurn();
    void SetIsCorrosive();
    void SetWeight();
    void SetTypeMaterial();
    void SetResistanceInput();
    // The picture of a stored record, or nothing.
    std::shared_ptr<bb::Texture> LoadPhotoDefault(const TextureSave& textureSave) const;

private:
    PhotoManager* Photo() const;
    void ShowEditor(bool shown);
    void DestroyModel();
    void SelectStep(int step);
    void FocusCamera(bb::Vec2 point, float size) const;
    void Highlight();
    void RestoreSavedPictures(const DataMod& mod) const;
    void TapParts();

    std::shared_ptr<bb::Texture> iconTexture_;
    DataSetupMod editSetup_;
    std::optional<ObjectCollection> models_;
    bool pointerDownOnWorld_ = false;
    bool blockedLastFrame_ = false;
    bb::Vec2 pointerDownAt_;
};

}  // namespace game
