/*
 * Shows one folder at a time as a list of rows and turns a tap or a typed path into a picture, a
 * shared file or a target folder, depending on browsing_. Create and CreateFor set that mode and
 * open a first folder; OpenFolder then does the reading, sorting and row building for the buttons,
 * the text field and the rows. OpenEntry and ChooseFolder pass the result on, either to the photo
 * service or to the chosen_ callback. The remembered folders are static, so they outlive a single
 * popup.
 */
#include "game/creator/PopupPickPicture.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/pools/PoolExtension.h"
#include "game/resources/PhotoManager.h"
#include "game/screens/GUIManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

PhotoManager* Photo() {
    GUIManager* gui = GUIManager::Instance();
    return gui ? gui->photoManager() : nullptr;
}

std::string LowerExtension(const fs::path& file) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold in non-English names. The dot is part of the result, so "A.PNG" gives ".png".
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    std::error_code ec;
    // An unset, empty or vanished HOME falls back to the working folder. The error_code overloads
    // keep these checks from throwing.
    if (home && *home && fs::is_directory(home, ec)) return home;
    return fs::current_path(ec);
}

std::string SizeText(std::uintmax_t bytes) {
    // Whole-number division rounds down: 1536 bytes read "1 KB" and 1048575 bytes still read "1023
    // KB".
    if (bytes < 1024) return std::to_string(bytes) + " B";
    if (bytes < 1024 * 1024) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

}  // namespace

void PopupPickPicture::Reflect(bb::TypeBuilder<PopupPickPicture>& t) {
    t.Base<PopupBase>()
        .Field("FolderText", &PopupPickPicture::FolderText)
        .Field("FolderInput", &PopupPickPicture::FolderInput)
        .Field("ListContainer", &PopupPickPicture::ListContainer)
        .Field("ProblemText", &PopupPickPicture::ProblemText)
        .Field("TitleText", &PopupPickPicture::TitleText)
        .Field("HomeLabel", &PopupPickPicture::HomeLabel)
        .Field("PlaceholderText", &PopupPickPicture::PlaceholderText)
        .Field("HereButton", &PopupPickPicture::HereButton)
        .Field("EntryTemplate", &PopupPickPicture::EntryTemplate)
        .Field("ProblemColor", &PopupPickPicture::ProblemColor)
        .Field("DoneColor", &PopupPickPicture::DoneColor)
        .Method("OpenParent", &PopupPickPicture::OpenParent)
        .Method("OpenPictures", &PopupPickPicture::OpenPictures)
        .Method("OpenTypedFolder", &PopupPickPicture::OpenTypedFolder)
        .Method("ChooseFolder", &PopupPickPicture::ChooseFolder);
}

fs::path& PopupPickPicture::LastFolder() {
    static fs::path folder;
    return folder;
}

fs::path& PopupPickPicture::LastShareFolder() {
    static fs::path folder;
    return folder;
}

PopupPickPicture* PopupPickPicture::Create() {
    return CreateSingle<PopupPickPicture>(instance, kPopupName, [](PopupPickPicture& p) { p.Init(); });
}

PopupPickPicture* PopupPickPicture::CreateFor(BrowseFor what, const std::string& title, ChosenFn chosen) {
    return CreateSingle<PopupPickPicture>(instance, kPopupName, [&](PopupPickPicture& p) {
        p.InitFor(what, title, std::move(chosen));
    });
}

void PopupPickPicture::InitFor(BrowseFor what, const std::string& title, ChosenFn chosen) {
    browsing_ = what;
    chosen_ = std::move(chosen);
    // Picture mode has its own set-up in Init and does not use the title.
    if (what == BrowseFor::Picture) {
        Init();
        return;
    }
    if (bb::Text* t = TitleText.Get()) t->SetText(title);
    if (bb::Text* home = HomeLabel.Get()) home->SetText("HOME");
    if (bb::Text* hint = PlaceholderText.Get())
        hint->SetText(what == BrowseFor::Folder ? "Type a folder and press Enter" : "Type a folder or file and press Enter");
    if (bb::GameObject* here = HereButton.Get()) here->SetActive(what == BrowseFor::Folder);
    ShowProblem("");
    std::error_code ec;
    // The checks run left to right: nothing remembered, folder gone, or opening it failed. The
    // first that holds leads to the start folder.
    if (LastShareFolder().empty() || !fs::is_directory(LastShareFolder(), ec) || !OpenFolder(LastShareFolder()))
        OpenPictures();
}

void PopupPickPicture::Init() {
    browsing_ = BrowseFor::Picture;
    if (bb::GameObject* here = HereButton.Get()) here->SetActive(false);
    if (PhotoManager* photo = Photo()) {
        // The handler finds the popup through instance instead of capturing it, so a late call
        // after the popup is gone or hidden does nothing.
        photo->onPickClosed = [] {
            if (PopupPickPicture* open = instance.Get(); open && open->IsShown()) open->Hide();
        };
    }
    ShowProblem("");
    std::error_code ec;
    if (LastFolder().empty() || !fs::is_directory(LastFolder(), ec) || !OpenFolder(LastFolder()))
        OpenPictures();
}

void PopupPickPicture::OnClosedBookkeeping() {
    // Closing the picture browser ends the pick without a picture.
    if (browsing_ != BrowseFor::Picture) return;
    if (PhotoManager* photo = Photo()) {
        // The handler is removed before the cancel, so the cancel cannot call Hide on a popup that
        // is already closing.
        photo->onPickClosed = {};
        photo->CancelPick();
    }
}

void PopupPickPicture::OnCloseBtnClick() {
    Hide();
}

void PopupPickPicture::ShowLine(const std::string& line, const bb::Color& color) {
    // Kept even when there is no text object, so shownMessage() still tells what was reported.
    message_ = line;
    if (bb::Text* text = ProblemText.Get()) {
        text->SetText(line);
        text->color = color;
    }
}

void PopupPickPicture::ShowProblem(const std::string& problem) { ShowLine(problem, ProblemColor); }

void PopupPickPicture::ShowDone(const std::string& message) { ShowLine(message, DoneColor); }

// The test looks at the last extension, so "punch.mod.json" counts as ".json".
bool PopupPickPicture::Lists(const fs::path& file, bool isFolder) const {
    if (isFolder) return true;
    switch (browsing_) {
        case BrowseFor::Picture: return LowerExtension(file) == ".png";
        case BrowseFor::SharedFile:
        case BrowseFor::Folder: return LowerExtension(file) == ".json";
    }
    return false;
}

bool PopupPickPicture::OpenFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::path shown = fs::weakly_canonical(folder, ec);
    // An own copy is needed: the argument may refer to LastFolder() itself or to the path of a
    // row, and both can change further down.
    const fs::path target = ec ? folder : shown;
    if (!fs::is_directory(target, ec)) {
        ShowProblem("That folder cannot be opened.");
        return false;
    }
    struct Entry {
        fs::path path;
        std::string name;
        bool isFolder;
        std::uintmax_t size;
    };
    std::vector<Entry> entries;
    fs::directory_iterator it(target, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        ShowProblem("That folder cannot be opened.");
        return false;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // A read error part-way ends the loop, and the entries gathered so far are still shown.
        if (ec) break;
        const fs::path& path = it->path();
        std::string name = path.filename().string();
        if (name.empty() || name[0] == '.') continue;  // hidden entries stay hidden
        // A separate error code per entry keeps one unreadable entry from ending the whole
        // listing.
        std::error_code entryError;
        const bool isFolder = it->is_directory(entryError);
        if (isFolder) {
            entries.push_back({path, name, true, 0});
        } else if (it->is_regular_file(entryError) && Lists(path, false)) {
            entries.push_back({path, name, false, it->file_size(entryError)});
        }
    }
    // Folders come before files, then names compare byte by byte, so "Zoo" sorts before "apple".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.isFolder != b.isFolder ? a.isFolder : a.name < b.name;
    });
    // The failing returns lie above this point, so a folder that cannot be opened changes neither
    // folder_ nor the remembered folder.
    folder_ = target;
    (browsing_ == BrowseFor::Picture ? LastFolder() : LastShareFolder()) = target;
    if (bb::Text* text = FolderText.Get()) text->SetText(target.string());
    if (bb::InputField* input = FolderInput.Get()) input->SetTextWithoutNotify("");
    const char* none = browsing_ == BrowseFor::Picture      ? "No folders or PNG pictures here."
                       : browsing_ == BrowseFor::SharedFile ? "No folders or shared files (.json) here."
                                                            : "No folders here: SAVE HERE writes into this one.";
    // This also clears a message left from the previous folder. The "Showing the first" line
    // shares the same text, so it has to be set later.
    ShowProblem(entries.empty() ? none : "");

    listed_.clear();
    bb::Transform* list = ListContainer.Get();
    if (list) DestroyAllChildWithPool(*list);
    // The cut comes after sorting, so folders are kept ahead of files. With 450 entries, 300 are
    // listed and the message names both numbers.
    const size_t shown_count = std::min(entries.size(), kMaxEntries);
    for (size_t i = 0; i < shown_count; ++i) {
        const Entry& e = entries[i];
        // Filled before the check for a container and template, so listed() is right even when no
        // rows can be built.
        listed_.push_back(e.isFolder ? e.name + "/" : e.name);
        if (!list || !EntryTemplate) continue;
        bb::GameObject* go = UISpawn(EntryTemplate, bb::Vec2{0, 0}, list);
        PictureFileRow* row = go ? go->GetComponent<PictureFileRow>() : nullptr;
        if (!row) continue;
        go->name = "Entry" + e.name;  // the driver's `press` finds entries by name
        row->path = e.path;
        row->isFolder = e.isFolder;
        if (bb::Text* label = row->Label.Get())
            label->SetText(e.isFolder ? "\u25b8 " + e.name + "/" : e.name + "   (" + SizeText(e.size) + ")");
    }
    if (entries.size() > shown_count)
        ShowProblem("Showing the first " + std::to_string(shown_count) + " of " +
                    std::to_string(entries.size()) + " entries.");
    return true;
}

void PopupPickPicture::OpenParent() {
    // The parent of "/" is "/" itself, so at the root this lists the root again.
    if (!folder_.empty() && folder_.has_parent_path()) OpenFolder(folder_.parent_path());
}

void PopupPickPicture::OpenPictures() {
    OpenFolder(browsing_ == BrowseFor::Picture ? UserPicturesFolder() : HomeFolder());
}

void PopupPickPicture::ChooseFolder() {
    if (browsing_ != BrowseFor::Folder || folder_.empty()) return;
    ChosenFn chosen = chosen_;  // the call may close the browser
    if (chosen) chosen(*this, folder_);
}

void PopupPickPicture::Choose(const fs::path& path) {
    std::error_code ec;
    if (browsing_ == BrowseFor::Folder) {
        // A path that cannot be opened as a folder stops here with its message, and the folder
        // shown before is not chosen by mistake.
        if (OpenFolder(path)) ChooseFolder();
        return;
    }
    // A path that does not exist is not a directory either, so it is handled as a file.
    OpenEntry(path, fs::is_directory(path, ec));
}

void PopupPickPicture::OpenTypedFolder() {
    bb::InputField* input = FolderInput.Get();
    if (!input || input->text().empty()) return;
    fs::path typed(input->text());
    // "~/Art" drops two characters and joins "Art" to the home folder; for a lone "~" the min
    // gives 1, which leaves an empty rest. With HOME unset the text is taken as a relative path.
    if (input->text() == "~" || input->text().rfind("~/", 0) == 0)
        if (const char* home = std::getenv("HOME"))
            typed = fs::path(home) / input->text().substr(std::min<size_t>(2, input->text().size()));
    // Relative input counts from the folder shown, not from the program's working folder.
    if (typed.is_relative()) typed = folder_ / typed;
    std::error_code ec;
    if (browsing_ != BrowseFor::Folder && fs::is_regular_file(typed, ec)) {
        OpenEntry(typed, false);  // a file's own path opens it
        return;
    }
    OpenFolder(typed);
}

void PopupPickPicture::OpenEntry(const fs::path& entry, bool isFolder) {
    if (isFolder) {
        OpenFolder(entry);
        return;
    }
    if (browsing_ == BrowseFor::Folder) {
        ShowProblem("Open a folder, then press SAVE HERE.");
        return;
    }
    if (browsing_ == BrowseFor::SharedFile) {
        ChosenFn chosen = chosen_;  // the call may close the browser
        if (chosen) chosen(*this, entry);
        return;
    }
    // The browser is not hidden here; the onPickClosed handler set in Init does that when the
    // photo service calls it.
    if (PhotoManager* photo = Photo()) photo->AnswerPick(entry);
}

void PictureFileRow::Reflect(bb::TypeBuilder<PictureFileRow>& t) {
    t.Base<bb::Component>().Field("Label", &PictureFileRow::Label).Method("OnTap", &PictureFileRow::OnTap);
}

void PictureFileRow::OnTap() {
    // Opening a folder clears the rows, this one included, so nothing of the row may be used after
    // this call.
    if (PopupPickPicture* popup = PopupPickPicture::instance.Get()) popup->OpenEntry(path, isFolder);
}

}  // namespace game
