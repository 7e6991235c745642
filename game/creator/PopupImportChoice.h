#pragma once
// Asked before an imported scene or mod takes the place of one of the player's: REPLACE writes
// over it, KEEP BOTH stores the import beside it under a free name, CANCEL (or closing) changes
// nothing.
#include <memory>
#include <string>

#include "game/creator/SharedFiles.h"
#include "game/screens/PopupBase.h"

namespace bb {
class Text;
}

namespace game {

class PopupImportChoice : public PopupBase {
    BB_COMPONENT(PopupImportChoice)
public:
    static constexpr const char* kPopupName = "PopupImportChoice";
    static inline bb::Ref<PopupImportChoice> instance;
    static void Reflect(bb::TypeBuilder<PopupImportChoice>& t);
    static PopupImportChoice* Create(std::shared_ptr<PendingImport> pending, ImportDone done);

    bb::Ref<bb::Text> Question;

    void OnReplace();
    void OnKeepBoth();
    void OnCloseBtnClick() override;
    void OnBackBtnClick() override { OnCloseBtnClick(); }

private:
    void Answer(bool replace);

    std::shared_ptr<PendingImport> pending_;
    ImportDone done_;
};

}  // namespace game
