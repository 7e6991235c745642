#pragma once
// The game's file browser. For the creator's picture picks it lists the folders and PNG pictures
// of one folder (the player's pictures folder at first, then wherever the player goes or types),
// and a tap on a picture answers the pick; dropping a picture file onto the window answers it as
// well. For shared files it lists folders and share files (".json") from the home folder, and a
// tap on a file opens it; for choosing a folder it lists folders (and the shared files already
// there), and SAVE HERE chooses the folder shown. Entries are only listed and opened as pictures or documents; nothing found here
// is ever run.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/screens/PopupBase.h"

namespace bb {
class InputField;
class Text;
class Transform;
class Template;
}  // namespace bb

namespace game {

class PopupPickPicture : public PopupBase {
    BB_COMPONENT(PopupPickPicture)
public:
    static constexpr const char* kPopupName = "PopupPickPicture";
    static constexpr size_t kMaxEntries = 300;  // a folder of thousands lists its first ones
    static inline bb::Ref<PopupPickPicture> instance;

    enum class BrowseFor { Picture, SharedFile, Folder };
    // What a tap on a file (SharedFile) or SAVE HERE (Folder) does with the path.
    using ChosenFn = std::function<void(PopupPickPicture& browser, const std::filesystem::path& path)>;

    static void Reflect(bb::TypeBuilder<PopupPickPicture>& t);
    // Opens the browser for the photo service's open pick (installed as its gallery).
    static PopupPickPicture* Create();
    // Opens the browser on shared files or on folders, starting where the last such browser was
    // (the home folder at first).
    static PopupPickPicture* CreateFor(BrowseFor what, const std::string& title, ChosenFn chosen);
    // Where the next picture browser opens: the folder the last one showed.
    static std::filesystem::path& LastFolder();
    // ... and where the next browser of shared files or folders opens.
    static std::filesystem::path& LastShareFolder();

    bb::Ref<bb::Text> FolderText;
    bb::Ref<bb::InputField> FolderInput;
    bb::Ref<bb::Transform> ListContainer;
    bb::Ref<bb::Text> ProblemText;
    bb::Ref<bb::Text> TitleText;
    bb::Ref<bb::Text> HomeLabel;          // the label of the button that opens the start folder
    bb::Ref<bb::Text> PlaceholderText;    // the hint in the empty folder field
    bb::Ref<bb::GameObject> HereButton;  // SAVE HERE, shown while choosing a folder
    const bb::Template* EntryTemplate = nullptr;
    bb::Color ProblemColor{1, 0.54f, 0.48f, 1};
    bb::Color DoneColor{0.55f, 0.95f, 0.6f, 1};

    void Init();
    void InitFor(BrowseFor what, const std::string& title, ChosenFn chosen);
    BrowseFor browsing() const { return browsing_; }
    // Lists a folder; one that cannot be opened leaves the list as it was, with a message.
    bool OpenFolder(const std::filesystem::path& folder);
    void OpenParent();
    // The start folder: the pictures folder for pictures, else the home folder.
    void OpenPictures();
    void OpenTypedFolder();
    // SAVE HERE: the folder shown is chosen.
    void ChooseFolder();
    // A file or folder chosen by path (a tap, a typed path, a drop or the driver), as fits the
    // browser: a picture answers the pick, a shared file is opened, a folder is chosen.
    void Choose(const std::filesystem::path& path);
    // A listed entry was tapped: a folder opens, a picture answers the pick.
    void OpenEntry(const std::filesystem::path& entry, bool isFolder);
    void OnCloseBtnClick() override;
    void OnBackBtnClick() override { OnCloseBtnClick(); }

    const std::filesystem::path& folder() const { return folder_; }
    // The names listed, folders first (with a trailing "/"), each group by name.
    const std::vector<std::string>& listed() const { return listed_; }
    // The line under the list: why the last file or folder could not be used.
    void ShowProblem(const std::string& problem);
    // The same line, green: what was just done.
    void ShowDone(const std::string& message);
    const std::string& shownMessage() const { return message_; }

protected:
    void OnClosedBookkeeping() override;

private:
    bool Lists(const std::filesystem::path& file, bool isFolder) const;
    void ShowLine(const std::string& text, const bb::Color& color);

    std::filesystem::path folder_;
    std::vector<std::string> listed_;
    BrowseFor browsing_ = BrowseFor::Picture;
    ChosenFn chosen_;
    std::string message_;
};

// One row of the picture browser (pooled).
class PictureFileRow : public bb::Component {
    BB_COMPONENT(PictureFileRow)
public:
    static void Reflect(bb::TypeBuilder<PictureFileRow>& t);
    bb::Ref<bb::Text> Label;
    std::filesystem::path path;
    bool isFolder = false;
    void OnTap();
};

}  // namespace game
