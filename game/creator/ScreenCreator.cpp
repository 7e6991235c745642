/*
 * Runs the mod creator, a list of the player's mods and an editor that take turns on one screen.
 * StartCustom and EditUnit put a working copy in CurrentData, and SetupData builds the figure and
 * editSetup_, whose entries the field handlers change in place. SaveMod writes that setup into the
 * record and the setup cache before saving; EndCustom drops the copy and brings the saved pictures
 * back. Picture picks call back into this screen, so they are cancelled before it goes. Update
 * turns taps on the figure into a part selection while nothing else takes the input.
 */
#include "game/creator/ScreenCreator.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/creator/ItemMods.h"
#include "game/creator/PopupChooseTheTemplate.h"
#include "game/creator/PopupPickPicture.h"
#include "game/creator/SharedFiles.h"
#include "game/input/CameraCreator.h"
#include "game/pools/PoolExtension.h"
#include "game/resources/PhotoManager.h"
#include "game/save/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PopupManager.h"
#include "game/screens/PopupMessage.h"
#include "game/util/JsonMapper.h"

namespace game {

namespace {

// Awake fills this reference and OnDestroy empties it; Instance() reads it in between.
bb::Ref<ScreenCreator>& TheInstance() {
    static bb::Ref<ScreenCreator> instance;
    return instance;
}

// A decimal number typed by the player; nothing unless the whole text is a finite number.
std::optional<float> ParseNumber(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    // Text of spaces alone stops here, because strtof would return 0 for it and look like a typed
    // zero.
    if (!*begin) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    while (end && *end == ' ') ++end;
    // What is left after the number must be empty: " 12 " gives 12, while "12kg" and "abc" give
    // nothing. "1e99" overflows a float to infinity and is refused too, as is "nan".
    if (!end || *end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string NumberText(float value) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros, so 0.5 reads "0.5" and 1234567
    // reads "1.23457e+06". That form stays well inside 32 characters.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Spaces before "Arm", "Leg", "L"/"R": "UpperArmR" reads "Upper Arm R".
std::string ReadablePartName(const std::string& code) {
    std::string out;
    for (size_t i = 0; i < code.size(); ++i) {
        // The first letter gets no space before it. Neighbouring capitals are parted as well, so
        // "ABC" reads "A B C".
        if (i > 0 && std::isupper(static_cast<unsigned char>(code[i]))) out += ' ';
        out += code[i];
    }
    return out;
}

template <class E>
std::vector<std::string> EnumOptionNames() {
    std::vector<std::string> names;
    // The order of these names matters: SetProperties and SetCollider use the enum's number as the
    // drop-down index, so option n has to be the entry with value n.
    for (const auto& entry : EnumEntries<E>()) names.emplace_back(entry.name);
    return names;
}

void SetShown(const bb::Ref<bb::GameObject>& object, bool shown) {
    if (bb::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

ScreenCreator* ScreenCreator::Instance() {
    return TheInstance().Get();
}

void ScreenCreator::Reflect(bb::TypeBuilder<ScreenCreator>& t) {
    t.Base<ScreenBase>()
        .Field("MainUI", &ScreenCreator::MainUI)
        .Field("Custom", &ScreenCreator::Custom)
        .Field("Tabs", &ScreenCreator::Tabs)
        .Field("TabButtons", &ScreenCreator::TabButtons)
        .Field("ListContainer", &ScreenCreator::ListContainer)
        .Field("EmptyHint", &ScreenCreator::EmptyHint)
        .Field("ItemModsTemplate", &ScreenCreator::ItemModsTemplate)
        .Field("ModelCatalogue", &ScreenCreator::ModelCatalogue)
        .Field("NameInput", &ScreenCreator::NameInput)
        .Field("TypeDropdown", &ScreenCreator::TypeDropdown)
        .Field("IconImage", &ScreenCreator::IconImage)
        .Field("SizeSlider", &ScreenCreator::SizeSlider)
        .Field("SizeValue", &ScreenCreator::SizeValue)
        .Field("PartName", &ScreenCreator::PartName)
        .Field("PartPicture", &ScreenCreator::PartPicture)
        .Field("ColliderDropdown", &ScreenCreator::ColliderDropdown)
        .Field("ColliderX", &ScreenCreator::ColliderX)
        .Field("ColliderY", &ScreenCreator::ColliderY)
        .Field("ColliderWidth", &ScreenCreator::ColliderWidth)
        .Field("ColliderHeight", &ScreenCreator::ColliderHeight)
        .Field("WeaknessToggle", &ScreenCreator::WeaknessToggle)
        .Field("BurnToggle", &ScreenCreator::BurnToggle)
        .Field("CorrosiveToggle", &ScreenCreator::CorrosiveToggle)
        .Field("WeightInput", &ScreenCreator::WeightInput)
        .Field("ResistanceInput", &ScreenCreator::ResistanceInput)
        .Field("MaterialDropdown", &ScreenCreator::MaterialDropdown)
        .Field("TabOnColor", &ScreenCreator::TabOnColor)
        .Field("TabOffColor", &ScreenCreator::TabOffColor)
        .Field("FocusViewportX", &ScreenCreator::FocusViewportX)
        .Field("FigureViewSize", &ScreenCreator::FigureViewSize)
        .Field("PartViewSize", &ScreenCreator::PartViewSize)
        .Method("CreateNew", &ScreenCreator::CreateNew)
        .Method("ImportMod", &ScreenCreator::ImportMod)
        .Method("EndCustom", &ScreenCreator::EndCustom)
        .Method("SaveMod", &ScreenCreator::SaveMod)
        .Method("SelectedSettingTab", &ScreenCreator::SelectedSettingTab)
        .Method("UnSelectedTab", &ScreenCreator::UnSelectedTab)
        .Method("SelectedFirst", &ScreenCreator::SelectedFirst)
        .Method("SelectPreviousPart", &ScreenCreator::SelectPreviousPart)
        .Method("SelectNextPart", &ScreenCreator::SelectNextPart)
        .Method("SetName", &ScreenCreator::SetName)
        .Method("SetType", &ScreenCreator::SetType)
        .Method("LoadTextureIcon", &ScreenCreator::LoadTextureIcon)
        .Method("LoadTextureChild", &ScreenCreator::LoadTextureChild)
        .Method("SetSizeTexture", &ScreenCreator::SetSizeTexture)
        .Method("SetIsWeakness", &ScreenCreator::SetIsWeakness)
        .Method("SetIsBurn", &ScreenCreator::SetIsBurn)
        .Method("SetIsCorrosive", &ScreenCreator::SetIsCorrosive)
        .Method("SetWeight", &ScreenCreator::SetWeight)
        .Method("SetTypeMaterial", &ScreenCreator::SetTypeMaterial)
        .Method("SetResistanceInput", &ScreenCreator::SetResistanceInput);
}

void ScreenCreator::Awake() {
    TheInstance() = this;
    if (bb::Dropdown* material = MaterialDropdown.Get())
        material->SetOptions(EnumOptionNames<MeshMaterial>());
    if (bb::Dropdown* collider = ColliderDropdown.Get())
        collider->SetOptions(EnumOptionNames<ColliderType>());
}

void ScreenCreator::OnDestroy() {
    DestroyModel();
    if (PhotoManager* photo = Photo()) {
        // Open picks hold callbacks that capture this screen, so they are cancelled before the
        // object is gone.
        photo->CancelPick();
        photo->onPickProblem = {};
        photo->onDropWithoutPick = {};
    }
    // The check keeps a screen that registered itself in the meantime from being cleared by the
    // old one.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

PhotoManager* ScreenCreator::Photo() const {
    GUIManager* gui = GUIManager::Instance();
    return gui ? gui->photoManager() : nullptr;
}

// ---- The list ----

void ScreenCreator::OnActive() {
    if (PhotoManager* photo = Photo()) {
        photo->onPickProblem = [](const std::string& problem) {
            // The browser, when there is one, shows the problem in its own line, and the message
            // popup repeats it.
            if (PopupPickPicture* browser = PopupPickPicture::instance.Get()) browser->ShowProblem(problem);
            PopupMessage::Create(problem, bb::Color::FromBytes(255, 70, 60, 255), 3);
        };
        // A picture dropped onto the editor goes to the chosen part (the first one when none is).
        photo->onDropWithoutPick = [] {
            ScreenCreator* screen = Instance();
            PopupManager* popups = PopupManager::Existing();
            if (screen && screen->IsEditing() && !(popups && !popups->ActivePopups().empty()))
                screen->LoadTextureChild();
        };
    }
    LoadingResourceMods();
    // Coming back to the screen starts at the list, with no mod or model left from an earlier
    // visit.
    CurrentData.reset();
    DestroyModel();
    ShowEditor(false);
    ResetResourceMods();
}

void ScreenCreator::OnDeactive() {
    // Leaving the creator from the editor drops what was not saved, as its back button does.
    if (IsEditing()) EndCustom();
    // EndCustom has cancelled the pick already when a mod was being edited; this covers the case
    // where none was.
    if (PhotoManager* photo = Photo()) photo->CancelPick();
}

bool ScreenCreator::OnBackBtnClick() {
    // False leaves the press to the caller; true tells it that the press was used up by leaving
    // the editor.
    if (!IsEditing()) return false;
    EndCustom();
    return true;
}

void ScreenCreator::LoadingResourceMods() {
    // The catalogue is kept after the first load. As long as models_ is empty, the next call tries
    // again.
    if (!models_) models_ = ObjectCollection::Load(ModelCatalogue);
}

void ScreenCreator::ResetResourceMods() {
    bb::Transform* list = ListContainer.Get();
    if (!list) return;
    // The old rows go first, so calling this again after a change does not list a mod twice.
    DestroyAllChildWithPool(*list);
    GameManager* game = GameManager::Instance();
    int index = 0;
    if (game && ItemModsTemplate)
        for (const auto& [id, mod] : game->gamerData().AllMods) {
            bb::GameObject* go = UISpawn(ItemModsTemplate, bb::Vec2{0, 0}, list);
            ItemMods* row = go ? go->GetComponent<ItemMods>() : nullptr;
            if (!row) continue;
            // The number rises only for rows that were really made, so the names run ModRow0,
            // ModRow1 without gaps. The hint below appears when it is still 0, which includes a
            // missing game or row template.
            go->name = "ModRow" + std::to_string(index++);  // the driver's `press` finds rows by place
            row->Init(mod);
        }
    SetShown(EmptyHint, index == 0);
}

void ScreenCreator::CreateNew() {
    PopupChooseTheTemplate::Create();
}

void ScreenCreator::ImportMod() {
    OpenImportBrowser([](const std::string& message, bool ok) {
        PopupMessage::Create(message, ok ? bb::Color::FromBytes(90, 230, 120, 255) : bb::Color::FromBytes(255, 70, 60, 255),
                             3);
    });
}

void ScreenCreator::EditUnit(const DataMod& dataMod) {
    // The editor works on a copy, so the caller's record does not change while the player edits.
    CurrentData = dataMod;
    SetupData(kEditTemplate);
    ShowEditor(true);
    UnSelectedTab();
}

// ---- The editor ----

void ScreenCreator::StartCustom(const std::string& tabType, const std::string& Codename) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // An unknown tab name becomes NONE, and CreateNewMod decides whether a mod can come of it.
    // When it gives none, the player sees a message and CurrentData stays as it was.
    const TabType tab = TryToEnum<TabType>(tabType).value_or(TabType::NONE);
    std::optional<DataMod> mod = game->CreateNewMod(tab, Codename);
    if (!mod) {
        PopupMessage::Create(kNoTemplateMessage, bb::Color::FromBytes(255, 70, 60, 255), 2);
        return;
    }
    CurrentData = std::move(*mod);
    SetupData(Codename);
    ShowEditor(true);
    UnSelectedTab();
}

void ScreenCreator::SetupData(const std::string& codenameDefault) {
    // The old figure goes first, because its parts refer to entries of editSetup_, which is
    // replaced below.
    DestroyModel();
    LoadingResourceMods();
    if (!CurrentData) return;
    // A code the catalogue does not know falls back to the general edit template. If that is
    // missing too, the fields still work, but there is no figure.
    const bb::Template* model = models_ ? models_->GetGameObj(codenameDefault) : nullptr;
    if (!model && models_) model = models_->GetGameObj(kEditTemplate);
    bb::GameObject* go = model ? bb::Instantiate(*model) : nullptr;
    if (go) go->transform().SetPosition(bb::Vec3{0, 0, 0});
    CurrentDataSetupView = go ? go->GetComponent<DataSetupModView>() : nullptr;

    // The copy the editor works on: the cached setup, else the stored text.
    GameManager* game = GameManager::Instance();
    editSetup_ = {};
    const DataSetupMod* cached = nullptr;
    if (game)
        if (auto it = game->SetupDataCache.find(CurrentData->ModID); it != game->SetupDataCache.end())
            cached = &it->second;
    if (cached) {
        // Copied, not referenced, so edits stay out of the cache until SaveMod puts them there.
        editSetup_ = *cached;
    } else {
        try {
            if (auto parsed = ParseDataSetupMod(CurrentData->DataSetupMod)) editSetup_ = std::move(*parsed);
        } catch (const std::exception&) {
            // A setup that cannot be read edits as an empty one: the parts keep their pictures.
        }
    }
    // This has to follow the filling of editSetup_: the view is given its address, and replacing
    // the entries afterwards would leave the parts pointing at old ones.
    if (DataSetupModView* view = CurrentDataSetupView.Get()) view->Init(&editSetup_, CurrentData->ModID);

    if (bb::InputField* name = NameInput.Get()) name->SetTextWithoutNotify(CurrentData->CodeName);
    // The stored category when the drop-down offers it (editing keeps it), else the first option.
    if (bb::Dropdown* type = TypeDropdown.Get())
        type->SetValueWithoutNotify(std::max(0, type->IndexOf(CurrentData->TypeString)));
    // These calls read the widgets back so that the record matches what is shown. For a stored
    // category the drop-down lacks, the negative index was raised to 0, and SetType now writes the
    // first option into the record.
    SetName();
    SetType();
    SetIcon();
    // The old selection pointed into the setup that was just replaced, so it is dropped before
    // SetTexture and Highlight look at it.
    currentChildDataMod = nullptr;
    currentChildDataView.Reset();
    if (bb::Text* part = PartName.Get()) part->SetText("Tap a part of the figure");
    SetTexture();
    Highlight();
    // The camera frames the whole figure.
    bb::Bounds all;
    if (DataSetupModView* view = CurrentDataSetupView.Get())
        for (const auto& ref : view->bodyPartsModList)
            if (ChildDataView* part = ref.Get(); part && part->Sprite) {
                // Adding both corners of a part grows the frame around it: parts spanning x 0 to 2
                // and 3 to 5 give 0 to 5, centred on 2.5. Empty bounds are left out so that they
                // do not pull the centre away.
                const bb::Bounds b = part->Sprite->bounds();
                if (!b.empty()) {
                    all.Encapsulate(b.min);
                    all.Encapsulate(b.max);
                }
            }
    FocusCamera(all.empty() ? bb::Vec2{0, 0} : all.center(), FigureViewSize);
}

void ScreenCreator::EndCustom() {
    // The pick ends first, as its callback would otherwise write into the state cleared below.
    if (PhotoManager* photo = Photo()) photo->CancelPick();
    // Pictures picked but not saved leave the caches: the saved ones come back.
    if (CurrentData)
        if (GameManager* game = GameManager::Instance())
            if (const DataMod* saved = game->gamerData().AllMods.Find(CurrentData->ModID))
                RestoreSavedPictures(*saved);
    // Cleared after the pictures are restored, because that step still needs the mod's ID.
    CurrentData.reset();
    DestroyModel();
    currentChildDataMod = nullptr;
    currentChildDataView.Reset();
    iconTexture_.reset();
    ResetResourceMods();
    ShowEditor(false);
}

void ScreenCreator::SaveMod() {
    GameManager* game = GameManager::Instance();
    if (!CurrentData || !game) return;
    // With no icon texture the stored icon data stays as it is.
    if (iconTexture_) CurrentData->IconRes = PhotoManager::MakeSavePhoto(*iconTexture_);
    // The part views edit the entries of this setup in place.
    if (DataSetupModView* view = CurrentDataSetupView.Get())
        for (const auto& ref : view->bodyPartsModList)
            if (ChildDataView* part = ref.Get(); part && part->childData)
                editSetup_.bodyparts.insert_or_assign(part->childData->CodeName, *part->childData);
    // The text is written after the icon and the part entries are in place, so it holds the latest
    // values.
    CurrentData->DataSetupMod = WriteJsonText(editSetup_);
    // SetupData prefers this cache to the stored text, so without the update reopening the mod
    // would show the setup from before the save.
    game->SetupDataCache.insert_or_assign(CurrentData->ModID, editSetup_);
    game->SaveDataMod(*CurrentData);
    // This comes after the cache update because RestoreSavedPictures reads the parts' pictures
    // from that cache.
    if (const DataMod* saved = game->gamerData().AllMods.Find(CurrentData->ModID))
        RestoreSavedPictures(*saved);
    PopupMessage::Create(kSavedMessage, bb::Color::FromBytes(90, 230, 120, 255), 1.5f);
}

void ScreenCreator::RestoreSavedPictures(const DataMod& mod) const {
    GameManager* game = GameManager::Instance();
    GameResources* resources = GameResources::Current();
    if (!game || !resources) return;
    // The names used here have to match the ones the picks were made under: IconName() for the
    // icon and, for a part, its CodeName followed by the mod's ID, so part "ArmL" of mod "7" is
    // "ArmL7".
    resources->pictures().AddOrChangeTexture2DModCacheAfterSave(mod.IconName(), &mod.IconRes);
    auto setup = game->SetupDataCache.find(mod.ModID);
    if (setup == game->SetupDataCache.end()) return;
    for (const auto& [code, part] : setup->second.bodyparts)
        if (!part.TextureRes.InformationInBytes.empty())
            resources->pictures().AddOrChangeTexture2DModCacheAfterSave(part.CodeName + mod.ModID,
                                                                        &part.TextureRes);
}

void ScreenCreator::ShowEditor(bool shown) {
    SetShown(MainUI, !shown);
    SetShown(Custom, shown);
}

void ScreenCreator::DestroyModel() {
    // Without a model there is nothing to destroy, so callers need not check first.
    if (DataSetupModView* view = CurrentDataSetupView.Get()) bb::Destroy(view->gameObject());
    CurrentDataSetupView.Reset();
}

void ScreenCreator::SelectedSettingTab(int index) {
    // An index outside the list hides the tabs and turns their buttons off.
    for (size_t i = 0; i < Tabs.size(); ++i) SetShown(Tabs[i], static_cast<int>(i) == index);
    for (size_t i = 0; i < TabButtons.size(); ++i)
        if (bb::UiImage* button = TabButtons[i].Get())
            button->color = static_cast<int>(i) == index ? TabOnColor : TabOffColor;
    // The tab's fields need a part to show, so one is chosen when none is yet.
    SelectedFirst();
}

void ScreenCreator::UnSelectedTab() {
    for (const auto& tab : Tabs) SetShown(tab, false);
    for (const auto& ref : TabButtons)
        if (bb::UiImage* button = ref.Get()) button->color = TabOffColor;
}

void ScreenCreator::SelectedFirst() {
    // An existing selection is kept; otherwise the first entry in the setup's own order is taken.
    if (currentChildDataMod || editSetup_.bodyparts.empty()) return;
    SetCurrentBodypartsMod(&editSetup_.bodyparts.begin()->second);
}

void ScreenCreator::SetCurrentBodypartsMod(ChildDataMod* current) {
    if (!current) return;
    // This is a pointer to the entry itself, not a copy, so the handlers change the setup
    // directly. It holds as long as that entry stays in place.
    currentChildDataMod = current;
    // The matching view is searched by the address of its data. When none matches, the values can
    // still be edited, but no part is scaled or framed.
    currentChildDataView.Reset();
    if (DataSetupModView* view = CurrentDataSetupView.Get())
        for (const auto& ref : view->bodyPartsModList)
            if (ChildDataView* part = ref.Get(); part && part->childData == current)
                currentChildDataView = part;
    // The WithoutNotify calls matter: filling a widget must not run its handler, which would write
    // back into the part while the fields are half filled.
    if (bb::Slider* slider = SizeSlider.Get()) slider->SetValueWithoutNotify(current->ScaleTexture);
    if (bb::Text* value = SizeValue.Get()) value->SetText(NumberText(current->ScaleTexture));
    if (bb::Text* part = PartName.Get()) part->SetText(ReadablePartName(current->CodeName));
    SetProperties();
    SetCollider();
    SetTexture();
    Highlight();
    if (ChildDataView* part = currentChildDataView.Get())
        FocusCamera(part->transform().position().xy(), PartViewSize);
}

void ScreenCreator::SelectStep(int step) {
    if (editSetup_.bodyparts.empty()) return;
    std::vector<ChildDataMod*> entries;
    int at = -1;
    for (auto& [key, entry] : editSetup_.bodyparts) {
        // Entries are told apart by address, which gives the place of the current selection in the
        // setup's order.
        if (&entry == currentChildDataMod) at = static_cast<int>(entries.size());
        entries.push_back(&entry);
    }
    const int count = static_cast<int>(entries.size());
    // Adding count before the second remainder keeps the result from going negative: with 5 parts,
    // stepping back from 0 gives (-1 + 5) % 5 = 4, and stepping on from 4 gives 0. With nothing
    // selected, either direction starts at the first part.
    const int next = at < 0 ? 0 : ((at + step) % count + count) % count;
    SetCurrentBodypartsMod(entries[next]);
}

void ScreenCreator::SelectPreviousPart() {
    SelectStep(-1);
}
void ScreenCreator::SelectNextPart() {
    SelectStep(1);
}

void ScreenCreator::FocusCamera(bb::Vec2 point, float size) const {
    CameraCreator* aimer = CameraCreator::Instance();
    if (!aimer) return;
    // The settings panel covers the right of the view: the point goes to the middle of the rest.
    float shift = 0;
    if (bb::Camera* camera = aimer->camera.Get()) {
        // The size is set before the shift is worked out, because the shift depends on it. A size
        // of 0 or less keeps the present zoom.
        if (size > 0) camera->orthographicSize = size;
        // The view is 2 * size * aspect wide. With size 5 and aspect 1.6 that is 16; a
        // FocusViewportX of 0.35 gives 0.15 * 16 = 2.4, so the camera aims 2.4 to the right and
        // the point appears at 35% of the width.
        shift = (0.5f - FocusViewportX) * 2 * camera->orthographicSize * camera->aspect();
    }
    aimer->SetTarget({point.x + shift, point.y});
}

void ScreenCreator::Highlight() {
    DataSetupModView* view = CurrentDataSetupView.Get();
    if (!view) return;
    for (const auto& ref : view->bodyPartsModList)
        if (ChildDataView* part = ref.Get())
            part->SetHighlighted(part == currentChildDataView.Get(), currentChildDataMod != nullptr);
}

// ---- Editing handlers ----

void ScreenCreator::SetName() {
    if (!CurrentData) return;
    bb::InputField* field = NameInput.Get();
    if (!field) return;
    const std::string& typed = field->text();
    // A name is needed: the catalogue lists the mod under it. An empty one puts the old one back.
    if (typed.find_first_not_of(' ') == std::string::npos) {
        field->SetTextWithoutNotify(CurrentData->CodeName);
        return;
    }
    // Spaces around a real name are kept as typed.
    CurrentData->CodeName = typed;
}

void ScreenCreator::SetType() {
    if (!CurrentData) return;
    bb::Dropdown* type = TypeDropdown.Get();
    if (!type || type->options.empty()) return;
    // The clamp guards the lookup: with 3 options a value of 7 becomes 2 and -1 becomes 0. It
    // needs the empty check above, since an upper limit of -1 would lie below the lower one.
    CurrentData->TypeString = type->options[static_cast<size_t>(
        std::clamp<int>(type->value(), 0, static_cast<int>(type->options.size()) - 1))];
}

void ScreenCreator::SetIcon() {
    if (!CurrentData) return;
    // iconTexture_ holds the current icon, loaded here or picked later, and SaveMod encodes the
    // record's icon from it.
    iconTexture_ = LoadPhotoDefault(CurrentData->IconRes);
    if (bb::UiImage* icon = IconImage.Get()) icon->sprite = ToSprite(iconTexture_);
}

void ScreenCreator::LoadTextureIcon() {
    PhotoManager* photo = Photo();
    if (!CurrentData || !photo) return;
    // The picked icon goes to the texture and the preview; the record's own icon data waits for
    // SaveMod.
    photo->PickImage(CurrentData->IconName(), [this](const std::shared_ptr<bb::Texture>& picture) {
        iconTexture_ = picture;
        if (bb::UiImage* icon = IconImage.Get()) icon->sprite = ToSprite(picture);
    });
}

void ScreenCreator::LoadTextureChild() {
    PhotoManager* photo = Photo();
    if (!CurrentData || !photo) return;
    // A picture needs a part to go to, so the first one is chosen when none is. A setup without
    // parts ends the call below.
    SelectedFirst();
    if (!currentChildDataMod) return;
    const std::string key = currentChildDataMod->CodeName + CurrentData->ModID;
    // This points into editSetup_, so the pick must not outlive that setup; EndCustom and
    // OnDestroy cancel an open one.
    ChildDataMod* part = currentChildDataMod;
    photo->PickImage(key, [this, key, part](const std::shared_ptr<bb::Texture>&) {
        // The pick belongs to the part it was opened for, even if another was selected meanwhile.
        if (currentChildDataMod != part) SetCurrentBodypartsMod(part);
        GameResources* resources = GameResources::Current();
        // The sprite comes from the picture cache under the key the pick was opened with, not from
        // the texture passed in. Without resources, SetSprite gets null and leaves the part as it
        // is.
        SetSprite(resources ? resources->pictures().GetOrCreateSpriteMod(key) : nullptr);
    });
}

void ScreenCreator::SetTexture() {
    bb::UiImage* preview = PartPicture.Get();
    if (!preview) return;
    ChildDataView* part = currentChildDataView.Get();
    preview->sprite = part && part->Sprite ? part->Sprite->sprite : nullptr;
    // Alpha 0 hides the preview when the part has no sprite to show.
    preview->color = preview->sprite ? bb::Color{1, 1, 1, 1} : bb::Color{1, 1, 1, 0};
}

void ScreenCreator::SetSprite(const std::shared_ptr<bb::Sprite>& sprite) {
    ChildDataView* part = currentChildDataView.Get();
    if (!sprite) return;
    if (currentChildDataMod && sprite->texture()) {
        // The picture is encoded into the part's entry straight away, so the size check in
        // SetSizeTexture finds data for it.
        currentChildDataMod->TextureRes = PhotoManager::MakeSavePhoto(*sprite->texture());
        // A new picture starts at the size of the part it replaces; the slider changes it.
        const bb::Vec2 size = part ? part->TemplateSize() : bb::Vec2{};
        if (size.x > 0 && size.y > 0) {
            // The larger of the two ratios is taken: a sprite of 200 by 100 on a template of 100
            // by 100 gives max(2, 1) = 2. The check above keeps the division away from zero.
            const float fit = std::max(sprite->rect().width / size.x, sprite->rect().height / size.y);
            if (bb::Slider* slider = SizeSlider.Get()) {
                slider->SetValueWithoutNotify(fit);
                // Read back from the slider, so the stored scale is the one the slider really
                // holds; SetSizeTexture reads the same value again.
                currentChildDataMod->ScaleTexture = slider->value();
            } else {
                currentChildDataMod->ScaleTexture = fit;
            }
        }
    }
    // The new sprite is shown before SetSizeTexture runs, so the scale is applied to it and not to
    // the old one.
    if (part) part->ShowSprite(sprite);
    SetSizeTexture();
    SetTexture();
}

void ScreenCreator::SetSizeTexture() {
    if (!currentChildDataMod) return;
    if (bb::Slider* slider = SizeSlider.Get()) currentChildDataMod->ScaleTexture = slider->value();
    if (bb::Text* value = SizeValue.Get()) value->SetText(NumberText(currentChildDataMod->ScaleTexture));
    // The scale is stored in either case, but the figure is resized only for a part with its own
    // picture; one still showing the template's picture keeps its size.
    if (ChildDataView* part = currentChildDataView.Get();
        part && !currentChildDataMod->TextureRes.InformationInBytes.empty())
        part->SetScale(currentChildDataMod->ScaleTexture);
    SetTexture();
}

void ScreenCreator::SetProperties() {
    const ChildDataMod* part = currentChildDataMod;
    if (!part) return;
    if (bb::Toggle* t = WeaknessToggle.Get()) t->SetIsOnWithoutNotify(part->isWeakness);
    if (bb::Toggle* t = BurnToggle.Get()) t->SetIsOnWithoutNotify(part->isBurn);
    if (bb::Toggle* t = CorrosiveToggle.Get()) t->SetIsOnWithoutNotify(part->isCorrosive);
    if (bb::InputField* f = WeightInput.Get()) f->SetTextWithoutNotify(NumberText(part->Weight));
    // A material name that is not known shows as NONE. The stored text does not change until the
    // player picks an option.
    if (bb::Dropdown* d = MaterialDropdown.Get())
        d->SetValueWithoutNotify(
            static_cast<int>(TryToEnum<MeshMaterial>(part->TypeMaterialString).value_or(MeshMaterial::NONE)));
    if (bb::InputField* f = ResistanceInput.Get()) f->SetTextWithoutNotify(NumberText(part->Resistance));
}

void ScreenCreator::SetCollider() {
    const ChildDataMod* part = currentChildDataMod;
    if (!part) return;
    // An unknown collider name is shown as BOX in the same way, without touching the entry.
    if (bb::Dropdown* d = ColliderDropdown.Get())
        d->SetValueWithoutNotify(
            static_cast<int>(TryToEnum<ColliderType>(part->ColliderTypeString).value_or(ColliderType::BOX)));
    if (bb::InputField* f = ColliderX.Get()) f->SetTextWithoutNotify(NumberText(part->ColliderPos.X));
    if (bb::InputField* f = ColliderY.Get()) f->SetTextWithoutNotify(NumberText(part->ColliderPos.Y));
    if (bb::InputField* f = ColliderWidth.Get()) f->SetTextWithoutNotify(NumberText(part->ColliderSize.X));
    if (bb::InputField* f = ColliderHeight.Get()) f->SetTextWithoutNotify(NumberText(part->ColliderSize.Y));
}

void ScreenCreator::SetIsWeakness() {
    // With no part selected the toggle has nothing to write to and is ignored, as in the other two
    // toggle handlers.
    if (bb::Toggle* t = WeaknessToggle.Get(); t && currentChildDataMod)
        currentChildDataMod->isWeakness = t->isOn();
}

void ScreenCreator::SetIsBurn() {
    if (bb::Toggle* t = BurnToggle.Get(); t && currentChildDataMod) currentChildDataMod->isBurn = t->isOn();
}

void ScreenCreator::SetIsCorrosive() {
    if (bb::Toggle* t = CorrosiveToggle.Get(); t && currentChildDataMod)
        currentChildDataMod->isCorrosive = t->isOn();
}

void ScreenCreator::SetWeight() {
    bb::InputField* f = WeightInput.Get();
    if (!f || !currentChildDataMod) return;
    // Text that is not a number leaves the old weight. The field is rewritten either way, so with
    // a weight of 5, "12kg" turns back into "5", and "007" becomes "7".
    if (auto value = ParseNumber(f->text())) currentChildDataMod->Weight = *value;
    f->SetTextWithoutNotify(NumberText(currentChildDataMod->Weight));
}

void ScreenCreator::SetResistanceInput() {
    bb::InputField* f = ResistanceInput.Get();
    if (!f || !currentChildDataMod) return;
    // Refused input puts the old resistance back into the field, as for the weight.
    if (auto value = ParseNumber(f->text())) currentChildDataMod->Resistance = *value;
    f->SetTextWithoutNotify(NumberText(currentChildDataMod->Resistance));
}

void ScreenCreator::SetTypeMaterial() {
    bb::Dropdown* d = MaterialDropdown.Get();
    if (!d || !currentChildDataMod || d->options.empty()) return;
    // The option's name is stored, not its number; SetProperties turns it back into an index, so
    // the options must keep the enum's names.
    currentChildDataMod->TypeMaterialString = d->options[static_cast<size_t>(
        std::clamp<int>(d->value(), 0, static_cast<int>(d->options.size()) - 1))];
}

std::shared_ptr<bb::Texture> ScreenCreator::LoadPhotoDefault(const TextureSave& textureSave) const {
    return PhotoManager::LoadPhotoSave(&textureSave);
}

// ---- Touching the model ----

void ScreenCreator::Update() {
    if (!IsEditing()) return;
    bb::Input* input = bb::Input::Current();
    PhotoManager* photo = Photo();
    PopupManager* popups = PopupManager::Existing();
    // The null test stands first because typingText() is asked of the same pointer at the end.
    const bool blocked = !input || (photo && photo->IsPicking()) ||
                         (popups && !popups->ActivePopups().empty()) || input->typingText();
    // The back key that closed a window or ended typing this frame is spent: it does not also leave.
    const bool wasBlocked = std::exchange(blockedLastFrame_, blocked);
    if (blocked) {
        // A press begun before a window opened is forgotten, so releasing the button after the
        // window closes does not count as a tap.
        pointerDownOnWorld_ = false;
        return;
    }
    if (input->GetShortcut(bb::Shortcut::Back)) {
        // Even a spent back press ends the frame here, so it is not followed by a tap on the
        // figure.
        if (!wasBlocked) EndCustom();
        return;
    }
    TapParts();
}

void ScreenCreator::TapParts() {
    bb::Input* input = bb::Input::Current();
    if (input->GetMouseButtonDown(0)) {
        // Where the press began decides: one that starts on the interface selects nothing, even if
        // it is released over the figure.
        pointerDownOnWorld_ = !GUIManager::IsPointerOverInterface();
        pointerDownAt_ = input->mousePosition();
    }
    // The exchange clears the flag on release, so one press gives one tap at most.
    if (!input->GetMouseButtonUp(0) || !std::exchange(pointerDownOnWorld_, false)) return;
    // Moving by (10, 20) is a distance of about 22.4 and still a tap; (20, 20) is about 28.3 and a
    // drag.
    if (bb::Vec2::Distance(pointerDownAt_, input->mousePosition()) > 24) return;  // a drag, not a tap
    bb::Camera* camera = bb::Camera::main();
    DataSetupModView* view = CurrentDataSetupView.Get();
    if (!camera || !view) return;
    const bb::Vec2 world = camera->ScreenToWorldPoint(bb::Vec3{input->mousePosition(), 0}).xy();
    ChildDataView* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : view->bodyPartsModList) {
        float distance = 0;
        if (ChildDataView* part = ref.Get();
            part && part->childData && part->Contains(world, &distance) && distance < bestDistance) {
            best = part;
            bestDistance = distance;
        }
    }
    // A tap beside the figure finds no part and leaves the selection as it is.
    if (best) SetCurrentBodypartsMod(best->childData);
}

}  // namespace game
