/*
 * Settles an import whose name is already taken and reports the outcome through a callback. Create
 * keeps the pending import and the callback; the two buttons meet in Answer, which stores the
 * import and reports success or the error text, while closing lets the import go.
 */
#include "game/creator/PopupImportChoice.h"

#include "engine/ui/Text.h"

namespace game {

void PopupImportChoice::Reflect(bb::TypeBuilder<PopupImportChoice>& t) {
    t.Base<PopupBase>()
        .Field("Question", &PopupImportChoice::Question)
        .Method("OnReplace", &PopupImportChoice::OnReplace)
        .Method("OnKeepBoth", &PopupImportChoice::OnKeepBoth);
}

PopupImportChoice* PopupImportChoice::Create(std::shared_ptr<PendingImport> pending, ImportDone done) {
    return CreateSingle<PopupImportChoice>(instance, kPopupName, [&](PopupImportChoice& p) {
        p.pending_ = std::move(pending);
        p.done_ = std::move(done);
        if (bb::Text* q = p.Question.Get())
            q->SetText("You already have a " + p.pending_->What() + " called \"" + p.pending_->Name() +
                       "\".\nReplace it with the imported one, or keep both?");
    });
}

void PopupImportChoice::OnReplace() { Answer(true); }

void PopupImportChoice::OnKeepBoth() { Answer(false); }

void PopupImportChoice::Answer(bool replace) {
    // Both members are emptied before anything else runs, so a second press finds no pending
    // import and stores nothing twice.
    std::shared_ptr<PendingImport> pending = std::exchange(pending_, nullptr);
    ImportDone done = std::exchange(done_, nullptr);
    Hide();
    if (!pending) return;
    const std::string error = pending->Store(replace);
    if (error.empty()) sharedFileImported.Invoke();
    if (done)
        done(error.empty() ? "Imported the " + pending->What() + " \"" + pending->Name() + "\"" +
                                 (replace ? " in place of yours." : " beside yours.")
                           : error,
             error.empty());
}

void PopupImportChoice::OnCloseBtnClick() {
    ImportDone done = std::exchange(done_, nullptr);
    // Noted before the reset, so closing after an answer reports nothing. A cancel is passed on as
    // ok, since it is not an error.
    const bool asked = pending_ != nullptr;
    pending_.reset();
    Hide();
    if (done && asked) done("Nothing was imported.", true);
}

}  // namespace game
