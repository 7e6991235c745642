#pragma once
// The picture browser the creator's picks open on desktop: the folders and PNG pictures of one
// folder (the player's pictures folder at first, then wherever the player goes or types), a tap on
// a picture answers the pick. Dropping a picture file onto the window answers it as well.
// Entries are only listed and opened as pictures; nothing found here is ever run.
#include <filesystem>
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

    static void Reflect(bb::TypeBuilder<PopupPickPicture>& t);
    // Opens the browser for the photo service's open pick (installed as its gallery).
    static PopupPickPicture* Create();
    // Where the next browser opens: the folder the last one showed.
    static std::filesystem::path& LastFolder();

    bb::Ref<bb::Text> FolderText;
    bb::Ref<bb::InputField> FolderInput;
    bb::Ref<bb::Transform> ListContainer;
    bb::Ref<bb::Text> ProblemText;
    const bb::Template* EntryTemplate = nullptr;

    void Init();
    // Lists a folder; one that cannot be opened leaves the list as it was, with a message.
    bool OpenFolder(const std::filesystem::path& folder);
    void OpenParent();
    void OpenPictures();
    void OpenTypedFolder();
    // A listed entry was tapped: a folder opens, a picture answers the pick.
    void OpenEntry(const std::filesystem::path& entry, bool isFolder);
    void OnCloseBtnClick() override;
    void OnBackBtnClick() override { OnCloseBtnClick(); }

    const std::filesystem::path& folder() const { return folder_; }
    // The names listed, folders first (with a trailing "/"), each group by name.
    const std::vector<std::string>& listed() const { return listed_; }
    // The line under the list: why the last file or folder could not be used.
    void ShowProblem(const std::string& problem);

protected:
    void OnClosedBookkeeping() override;

private:
    std::filesystem::path folder_;
    std::vector<std::string> listed_;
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
