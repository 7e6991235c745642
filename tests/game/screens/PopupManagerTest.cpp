// Popups by name, the list of shown popups and the back stack, and the back action.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "ShellScreenWorld.h"

namespace game::shelltest {
namespace {

using PopupManagerTest = ShellScreenWorld;

// Turns the manager's references into plain pointers so that a whole list, order included, can be
// compared with one EXPECT_EQ.
std::vector<PopupBase*> Popups(const std::vector<bb::Ref<PopupBase>>& refs) {
    std::vector<PopupBase*> out;
    for (const auto& r : refs) out.push_back(r.Get());
    return out;
}

TEST_F(PopupManagerTest, GetPopupCopiesTheTemplateUnderTheManagerOrGivesNothing) {
    PopupManager* manager = PopupManager::Instance();
    EXPECT_EQ(manager->GetPopup("NoSuchPopup"), nullptr);
    bb::GameObject* copy = manager->GetPopup("ProbeOne", false, {30, 40, 0});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), &manager->transform());
    EXPECT_TRUE(copy->activeSelf());
    // An interface element sits at the anchored zero, whatever position was asked for.
    EXPECT_EQ(copy->GetComponent<bb::RectTransform>()->anchoredPosition(), (bb::Vec2{0, 0}));
    // A copy requested as inactive is still created and returned, but it does not enter the active
    // list, which holds just the first copy.
    bb::GameObject* hidden = manager->GetPopup("ProbeTwo", true, {}, false, false);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(Popups(manager->ActivePopups()), (std::vector<PopupBase*>{copy->GetComponent<ProbePopup>()}));
}

// ProbeNoStack is built with addToBackStack false, so it is listed as active yet absent from the
// back stack. Closing the middle popup must keep the order of the others in both lists.
TEST_F(PopupManagerTest, ClosingTakesAPopupOutOfTheMiddleOfTheBackStack) {
    ProbePopup* one = Open("ProbeOne");
    ProbePopup* two = Open("ProbeTwo");
    ProbePopup* three = Open("ProbeThree");
    ProbePopup* free = Open("ProbeNoStack");
    PopupManager* manager = PopupManager::Instance();
    EXPECT_EQ(Popups(manager->ActivePopups()), (std::vector<PopupBase*>{one, two, three, free}));
    EXPECT_EQ(Popups(manager->BackStackPopups()), (std::vector<PopupBase*>{one, two, three}));

    int closed = 0;
    two->onPopupClosed.AddListener([&] { ++closed; });
    // Closing takes effect inside the call: the clean-up count, the event and both lists are
    // checked before another frame runs. The object itself goes later, when the frame ends.
    two->OnCloseBtnClick();
    EXPECT_EQ(two->cleanUps, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Popups(manager->BackStackPopups()), (std::vector<PopupBase*>{one, three}));
    EXPECT_EQ(Popups(manager->ActivePopups()), (std::vector<PopupBase*>{one, three, free}));
    Frames(1);
    EXPECT_EQ(closed, 1);  // the destruction at the end of the frame raises nothing more
    EXPECT_TRUE(manager->HaveBackStackPopup());
}

// ProbeKeep has hideIsDestroy false, so Hide deactivates it and still raises the closed event. It
// was opened first, before ProbeOne, and must come back last.
TEST_F(PopupManagerTest, AHiddenKeptPopupReturnsToTheTopWhenShownAgain) {
    ProbePopup* keep = Open("ProbeKeep");
    ProbePopup* one = Open("ProbeOne");
    int closed = 0;
    keep->onPopupClosed.AddListener([&] { ++closed; });
    keep->Hide();
    Frames(1);
    ASSERT_TRUE(bb::Ref<ProbePopup>(keep));  // deactivated, not destroyed
    EXPECT_FALSE(keep->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    // Activating the object directly, without going through GetPopup, is enough to put the popup
    // back into both lists, at their end.
    keep->gameObject()->SetActive(true);
    EXPECT_EQ(Popups(PopupManager::Instance()->BackStackPopups()), (std::vector<PopupBase*>{one, keep}));
    EXPECT_EQ(Popups(PopupManager::Instance()->ActivePopups()), (std::vector<PopupBase*>{one, keep}));
}

TEST_F(PopupManagerTest, TheBackKeyClosesTheTopPopupUnlessItIsModal) {
    ProbePopup* one = Open("ProbeOne");
    // Held as a reference rather than a pointer because the back key destroys this popup, and the
    // test then asks whether it is gone.
    bb::Ref<ProbePopup> two = Open("ProbeTwo");
    input.KeyPress(SDLK_ESCAPE);
    Frames(2);
    EXPECT_FALSE(two);
    EXPECT_EQ(Popups(PopupManager::Instance()->BackStackPopups()), (std::vector<PopupBase*>{one}));

    ProbePopup* modal = Open("ProbeModal");
    input.KeyPress(SDLK_ESCAPE);
    Frames(2);
    EXPECT_TRUE(modal->IsShown());  // the modal top ignores it, and nothing below is closed
    EXPECT_TRUE(one->IsShown());
    EXPECT_EQ(Popups(PopupManager::Instance()->BackStackPopups()), (std::vector<PopupBase*>{one, modal}));
}

// Covers both ways in: the popup's own back handler, which does nothing for a popup outside the
// stack, and the manager's, which finds no top popup to close.
TEST_F(PopupManagerTest, APopupOffTheBackStackIgnoresTheBackAction) {
    ProbePopup* free = Open("ProbeNoStack");
    free->OnBackBtnClick();
    EXPECT_TRUE(free->IsShown());
    PopupManager::Instance()->OnBackBtnClick();  // an empty stack: nothing happens
    EXPECT_TRUE(free->IsShown());
}

TEST_F(PopupManagerTest, CloseAllAndClearAllEmptyTheLists) {
    ProbePopup* one = Open("ProbeOne");
    Open("ProbeModal");
    PopupManager* manager = PopupManager::Instance();
    // CloseAll also closes the modal popup: being modal holds off the back action, not this call.
    // The count in one can still be read because no frame has run since the closing.
    manager->CloseAll();
    EXPECT_TRUE(manager->ActivePopups().empty());
    EXPECT_FALSE(manager->HaveBackStackPopup());
    EXPECT_EQ(one->cleanUps, 1);

    Open("ProbeTwo");
    // ProbeKeep would survive a plain Hide as an inactive child. ClearAll must remove it too,
    // which the check for no children after one frame proves.
    Open("ProbeKeep");
    manager->ClearAll();
    EXPECT_TRUE(manager->ActivePopups().empty());
    Frames(1);
    EXPECT_TRUE(manager->transform().children().empty());
}

// The closers are added as builder, unit, item but must run as unit, item, builder, so the order
// comes from the activity constant and not from the time of registration.
TEST_F(PopupManagerTest, ClearAllPopupActivityRunsTheClosersInTheirOrder) {
    std::vector<int> order;
    int late =
        PopupManager::AddPopupActivityCloser(PopupManager::kActivityBuilder, [&] { order.push_back(5); });
    int first =
        PopupManager::AddPopupActivityCloser(PopupManager::kActivityUnit, [&] { order.push_back(0); });
    int item = PopupManager::AddPopupActivityCloser(PopupManager::kActivityItem, [&] { order.push_back(1); });
    PopupManager::Instance()->ClearAllPopupActivity();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 5}));
    // The closers are registered through static functions and capture the local vector by
    // reference. They must be removed before the test ends, or a later run would write to a vector
    // that no longer exists.
    for (int id : {late, first, item}) PopupManager::RemovePopupActivityCloser(id);
    order.clear();
    PopupManager::Instance()->ClearAllPopupActivity();
    EXPECT_TRUE(order.empty());
}

// Each CreateSingle call builds a new copy, runs the init callback on it and stores it in held.
// The copy held before is destroyed by the end of the frame, so both exist for a short time and
// their addresses must differ.
TEST_F(PopupManagerTest, TheCreationPatternReplacesTheHeldCopy) {
    static bb::Ref<ProbePopup> held;
    int inits = 0;
    ProbePopup* first = PopupBase::CreateSingle<ProbePopup>(held, "ProbeOne", [&](ProbePopup&) { ++inits; });
    bb::Ref<ProbePopup> firstRef(first);
    ProbePopup* second = PopupBase::CreateSingle<ProbePopup>(held, "ProbeOne", [&](ProbePopup&) { ++inits; });
    EXPECT_NE(first, second);
    EXPECT_EQ(held.Get(), second);
    EXPECT_EQ(inits, 2);
    Frames(1);
    EXPECT_FALSE(firstRef);
    // A name without a template returns null and also leaves held empty, so a failed creation does
    // not keep the earlier popup in the reference.
    EXPECT_EQ(PopupBase::CreateSingle<ProbePopup>(held, "NoSuchPopup", {}), nullptr);
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace game::shelltest
