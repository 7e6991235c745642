/*
 * Makes popups from templates and tracks which are open. PopupBase, as a friend, reports them
 * through AddShown and RemoveShown, which feed the shown list and the back stack; Update turns the
 * back shortcut into a call on the top of that stack. The lists hold Refs that may die at other
 * hands, so Prune runs before they are used. One manager is registered at a time, while the
 * activity closers are static and need no manager.
 */
#include "game/screens/PopupManager.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/PopupBase.h"

namespace game {

namespace {

bb::Ref<PopupManager>& TheInstance() {
    static bb::Ref<PopupManager> instance;
    return instance;
}

struct Closer {
    int id;
    int order;
    std::function<void()> fn;
};

std::vector<Closer>& Closers() {
    static std::vector<Closer> closers;
    return closers;
}

// Drawn above the screens; only used when the scene brings no popup layer of its own.
constexpr int kPopupSortingOrder = 10;
constexpr int kInterfaceLayer = 5;

}  // namespace

void PopupManager::Reflect(bb::TypeBuilder<PopupManager>& t) {
    t.Base<bb::Component>()
        .Method("OnBackBtnClick", &PopupManager::OnBackBtnClick)
        .Method("CloseAll", &PopupManager::CloseAll)
        .Method("ClearAll", &PopupManager::ClearAll);
}

// A manager already being destroyed counts as none, so Instance can make its successor at once.
PopupManager* PopupManager::Existing() {
    PopupManager* m = TheInstance().Get();
    return m && !m->IsDestroying() ? m : nullptr;
}

PopupManager* PopupManager::Instance() {
    if (PopupManager* m = Existing()) return m;
    bb::GameObject* go = bb::GameObject::Create("PopupManager");
    go->layer = kInterfaceLayer;
    bb::RequireRectTransform(*go);
    auto* canvas = go->AddComponent<bb::Canvas>();
    canvas->sortingOrder = kPopupSortingOrder;
    if (bb::Engine* engine = bb::Engine::Current()) engine->DontDestroyOnLoad(go);
    return go->AddComponent<PopupManager>();
}

void PopupManager::Awake() {
    // A second manager removes only its own component, not its object, and returns before
    // ClearAll.
    if (PopupManager* other = Existing(); other && other != this) {
        bb::Destroy(this);  // the first manager keeps its popups
        return;
    }
    TheInstance() = this;
    ClearAll();
}

void PopupManager::OnDestroy() {
    // A rejected duplicate must not clear the reference to the registered manager.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

void PopupManager::Update() {
    // Keeps a duplicate that is still waiting for destruction from handling the same back press
    // twice.
    if (Existing() != this) return;
    bb::Input* input = bb::Input::Current();
    if (input && input->GetShortcut(bb::Shortcut::Back)) OnBackBtnClick();
}

bb::GameObject* PopupManager::GetPopup(std::string_view popupName, bool useDefaultPos, bb::Vec3 pos,
                                       bool /*isMultiInstance*/, bool shouldActive) {
    // Only templates that were found are cached; an unknown name is looked up in the library again
    // on each call.
    auto it = popupsPref.find(popupName);
    const bb::Template* tmpl = it != popupsPref.end() ? it->second : nullptr;
    if (!tmpl) {
        // Templates stay valid for the run; the library answers again if one was replaced.
        tmpl = bb::TemplateLibrary::Instance().Find(std::string(kTemplateFolder) + std::string(popupName));
        if (!tmpl) return nullptr;
        popupsPref[std::string(popupName)] = tmpl;
    }
    bb::GameObject* copy = bb::Instantiate(*tmpl, &transform());
    if (!copy) return nullptr;
    copy->transform().SetLocalPosition(useDefaultPos ? POPUP_DEFAULT_POSITION : pos);
    // A popup with a RectTransform ends at anchored (0, 0), whatever pos was passed.
    if (auto* rect = copy->GetComponent<bb::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    copy->SetActive(shouldActive);
    return copy;
}

void PopupManager::ClearAll() {
    for (bb::Transform* child : transform().children()) {
        if (auto* popup = child->gameObject()->GetComponent<PopupBase>())
            PopupBase::DestroyPopup(popup);
        else
            bb::Destroy(child->gameObject());
    }
    activePopups.clear();
    backStackPopups.clear();
}

void PopupManager::ClearAllPopupActivity() {
    std::vector<Closer> closers = Closers();  // a closer may register or remove others
    // The sort is stable, so closers of equal order run as registered: orders 3, 0, 3 run as 0,
    // first 3, second 3. As this is a copy, one removed during the pass still runs.
    std::stable_sort(closers.begin(), closers.end(),
                     [](const Closer& a, const Closer& b) { return a.order < b.order; });
    for (const Closer& c : closers)
        if (c.fn) c.fn();
}

int PopupManager::AddPopupActivityCloser(int order, std::function<void()> closer) {
    static int nextId = 1;
    Closers().push_back({nextId, order, std::move(closer)});
    // The stored and returned ids match: the first call stores 1, returns 1 and leaves 2 for the
    // next. Ids are not reused after a removal.
    return nextId++;
}

void PopupManager::RemovePopupActivityCloser(int id) {
    std::erase_if(Closers(), [id](const Closer& c) { return c.id == id; });
}

void PopupManager::CloseAll() {
    Prune();
    // Closing a popup can change activePopups, which would break iteration over it, so the loop
    // walks a copy. The newest closes first, and each is tested again because an earlier close may
    // have taken it along.
    std::vector<bb::Ref<PopupBase>> shown = activePopups;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (PopupBase* p = it->Get(); p && p->IsShown()) p->OnCloseBtnClick();
}

void PopupManager::OnBackBtnClick() {
    Prune();
    if (backStackPopups.empty()) return;
    // The entry is not popped here; the popup decides what back means and leaves the stack through
    // RemoveShown.
    if (PopupBase* top = backStackPopups.back().Get()) top->OnBackBtnClick();
}

void PopupManager::RemovePopup(PopupBase* popup) {
    RemoveShown(popup);
}

void PopupManager::AddShown(PopupBase* popup) {
    Prune();
    if (std::find(activePopups.begin(), activePopups.end(), popup) == activePopups.end())
        activePopups.emplace_back(popup);
    if (popup->addToBackStack) backStackPopups.emplace_back(popup);
}

void PopupManager::RemoveShown(PopupBase* popup) {
    std::erase_if(activePopups, [popup](const bb::Ref<PopupBase>& p) { return p.Get() == popup; });
    // Taken out of the middle if need be: the popups above it keep their order.
    std::erase_if(backStackPopups, [popup](const bb::Ref<PopupBase>& p) { return p.Get() == popup; });
    Prune();
}

void PopupManager::Prune() {
    // A Ref can still resolve while its popup is being destroyed, so both states count as gone.
    auto gone = [](const bb::Ref<PopupBase>& p) { return !p.Get() || p->IsDestroying(); };
    std::erase_if(activePopups, gone);
    std::erase_if(backStackPopups, gone);
}

}  // namespace game
