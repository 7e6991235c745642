/*
 * Runs the saved-scenes window and its rows. Init sets the mode, proposes a name and calls
 * Refresh, which rebuilds the rows from the slots in the data folder. Each row keeps its slot's
 * name and a Ref to the window, and passes button presses to the window's Load, Rename, Export or
 * Delete. The scene actions behind these return an error text that is empty on success, and the
 * window shows the result. Saving, renaming, deleting and importing end in a Refresh, so the rows
 * are replaced.
 */
#include "game/scenes/PopupScenes.h"

#include <ctime>

#include "engine/assets/Png.h"
#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/SceneActions.h"
#include "game/scenes/SceneFiles.h"
#include "game/screens/PopupPause.h"

namespace game {

namespace {

// Takes seconds since the epoch and gives local time. A four-digit year makes 16 characters, so
// the buffer has room to spare.
std::string TimeText(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Removes spaces only, not tabs. For "  ab " the first kept index is 2 and the last 3, so
// substr(2, 2) gives "ab"; a text of spaces alone gives an empty one.
std::string Trimmed(std::string s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

void PopupScenes::Reflect(bb::TypeBuilder<PopupScenes>& t) {
    t.Base<PopupBase>()
        .Field("NameField", &PopupScenes::NameField)
        .Field("List", &PopupScenes::List)
        .Field("Message", &PopupScenes::Message)
        .Field("Title", &PopupScenes::Title)
        .Field("SaveButton", &PopupScenes::SaveButton)
        .Method("OnSave", &PopupScenes::OnSave)
        .Method("OnImport", &PopupScenes::OnImport);
}

PopupScenes* PopupScenes::Create(bool saving) {
    return CreateSingle<PopupScenes>(instance, kPopupName, [saving](PopupScenes& p) { p.Init(saving); });
}

void PopupScenes::Init(bool saving) {
    if (bb::Text* title = Title.Get()) title->SetText(saving ? "SAVE SCENE" : "LOAD SCENE");
    if (bb::GameObject* save = SaveButton.Get()) save->SetActive(saving);
    // A free name to start from: "Scene 1", "Scene 2", ...
    std::string name = "Scene 1";
    // With "Scene 1" and "Scene 2" taken, n = 1 tries "Scene 2" and n = 2 tries "Scene 3", which
    // is free and ends the loop. Without a data folder the name stays "Scene 1".
    if (std::optional<SceneSlots> slots = SceneSlots::OfDataFolder())
        for (int n = 1; slots->Find(name); ++n) name = "Scene " + std::to_string(n + 1);
    if (bb::InputField* field = NameField.Get()) field->SetText(name);
    Refresh();
}

std::string PopupScenes::FieldName() const {
    const bb::InputField* field = NameField.Get();
    return field ? Trimmed(field->text()) : "";
}

void PopupScenes::Say(const std::string& text) {
    if (bb::Text* m = Message.Get()) m->SetText(text);
}

void PopupScenes::Refresh() {
    bb::RectTransform* list = List.Get();
    if (!list) return;
    // Loops over a copy of the child list, so that destroying children cannot disturb the
    // iteration.
    for (bb::Transform* child : std::vector<bb::Transform*>(list->transform().children())) bb::Destroy(child->gameObject());
    std::optional<SceneSlots> slots = SceneSlots::OfDataFolder();
    if (!slots) {
        Say("Scenes are saved in the data folder, and there is none.");
        return;
    }
    const bb::Template* row = bb::TemplateLibrary::Instance().Find(kRowTemplate);
    if (!row) return;
    for (const SceneSlot& slot : slots->List())
        if (bb::GameObject* go = bb::Instantiate(*row, &list->transform()))
            if (SceneSlotRow* r = go->GetComponent<SceneSlotRow>()) r->Set(*this, slot);
}

void PopupScenes::OnSave() {
    const std::string name = FieldName();
    std::optional<SceneSlots> slots = SceneSlots::OfDataFolder();
    // The first press on an existing, undamaged slot only remembers the name and asks. A second
    // press with the same name goes on to save, while a different existing name in the field asks
    // anew.
    if (slots && confirmOverwrite_ != name)
        if (std::optional<SceneSlot> old = slots->Find(name); old && !old->damaged) {
            confirmOverwrite_ = name;
            Say("\"" + name + "\" exists: press SAVE HERE again to replace it.");
            return;
        }
    // Cleared whether or not the save succeeds, so the next save over this slot asks again.
    confirmOverwrite_.clear();
    const std::string error = SaveWorldAs(name);
    Say(error.empty() ? "Saved \"" + name + "\"." : error);
    // Comes after Say, so without a data folder the message from Refresh is the one that remains.
    Refresh();
}

void PopupScenes::Load(const std::string& name) {
    // The pause ends first: the loaded scene brings its own time scale.
    if (PopupPause* pause = PopupPause::instance.Get()) pause->OnCloseBtnClick();
    const std::string error = LoadWorldFrom(name);
    // On failure the window stays open to show the reason, although the pause has already been
    // ended.
    if (!error.empty()) {
        Say(error);
        return;
    }
    OnCloseBtnClick();
}

void PopupScenes::Rename(const std::string& name) {
    // The row supplies the old name, the window's text field the new one.
    const std::string to = FieldName();
    const std::string error = RenameScene(name, to);
    Say(error.empty() ? "Renamed to \"" + to + "\"." : error);
    Refresh();
}

void PopupScenes::Export(const std::string& name) {
    // The name is captured by value: the reference points into a row, which a Refresh may destroy
    // before a folder is picked. The returned pair holds the message and whether the export
    // succeeded.
    OpenExportBrowser("EXPORT SCENE", [name](const std::filesystem::path& folder) {
        std::filesystem::path written;
        const std::string error = ExportSceneInto(name, folder, &written);
        if (!error.empty()) return std::make_pair(error, false);
        return std::make_pair("Saved " + written.filename().string() + " in " + folder.string(), true);
    });
}

void PopupScenes::OnImport() {
    // The browser may answer after this window has closed. The Ref lets the callback notice that
    // and do nothing, where a captured this would dangle.
    bb::Ref<PopupScenes> self = this;
    OpenImportBrowser([self](const std::string& message, bool) {
        if (PopupScenes* p = self.Get()) {
            p->Say(message);
            p->Refresh();
        }
    });
}

void PopupScenes::Delete(const std::string& name) {
    const std::string error = DeleteScene(name);
    Say(error.empty() ? "Deleted \"" + name + "\"." : error);
    // Must stay last: name refers to the string inside the row that Refresh destroys.
    Refresh();
}

// ---- A row ----

void SceneSlotRow::Reflect(bb::TypeBuilder<SceneSlotRow>& t) {
    t.Base<bb::Component>()
        .Field("Thumb", &SceneSlotRow::Thumb)
        .Field("Name", &SceneSlotRow::Name)
        .Field("Info", &SceneSlotRow::Info)
        .Field("DeleteLabel", &SceneSlotRow::DeleteLabel)
        .Field("LoadButton", &SceneSlotRow::LoadButton)
        .Field("RenameButton", &SceneSlotRow::RenameButton)
        .Field("ExportButton", &SceneSlotRow::ExportButton)
        .Field("DeleteButton", &SceneSlotRow::DeleteButton)
        .Method("OnLoad", &SceneSlotRow::OnLoad)
        .Method("OnRename", &SceneSlotRow::OnRename)
        .Method("OnExport", &SceneSlotRow::OnExport)
        .Method("OnDelete", &SceneSlotRow::OnDelete);
}

void SceneSlotRow::Set(PopupScenes& popup, const SceneSlot& slot) {
    popup_ = &popup;
    slot_ = slot.name;
    gameObject()->name = "Slot " + slot.name;
    if (bb::Text* n = Name.Get()) n->SetText(slot.name);
    if (bb::Text* i = Info.Get()) i->SetText(slot.damaged ? "damaged: " + slot.problem : TimeText(slot.savedAt));
    // A damaged slot keeps only its delete button. Set never shows a button again, so it relies on
    // a newly made row, which is what Refresh gives it.
    if (slot.damaged) {
        if (bb::GameObject* b = LoadButton.Get()) b->SetActive(false);
        if (bb::GameObject* b = RenameButton.Get()) b->SetActive(false);
        if (bb::GameObject* b = ExportButton.Get()) b->SetActive(false);
    }
    bb::UiImage* thumb = Thumb.Get();
    // Without a thumbnail, or when the file does not load, the image keeps what the row template
    // gave it.
    if (!thumb || slot.thumbnail.empty()) return;
    if (std::optional<bb::Image> picture = bb::LoadPngFile(slot.thumbnail)) {
        thumb->sprite = bb::Sprite::Create(bb::Texture::FromImage(std::move(*picture), bb::FilterMode::Bilinear));
        thumb->color = {1, 1, 1, 1};
    }
}

void SceneSlotRow::OnLoad() {
    if (PopupScenes* p = popup_.Get()) p->Load(slot_);
}

void SceneSlotRow::OnRename() {
    if (PopupScenes* p = popup_.Get()) p->Rename(slot_);
}

void SceneSlotRow::OnExport() {
    if (PopupScenes* p = popup_.Get()) p->Export(slot_);
}

void SceneSlotRow::OnDelete() {
    // The first press arms the row and changes the label, the second deletes. Nothing disarms a
    // row, but a Refresh replaces it with an unarmed one.
    if (!deleteArmed_) {
        deleteArmed_ = true;
        if (bb::Text* label = DeleteLabel.Get()) label->SetText("SURE?");
        return;
    }
    if (PopupScenes* p = popup_.Get()) p->Delete(slot_);
}

}  // namespace game
