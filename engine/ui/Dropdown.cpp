/*
 * Keeps a selected index into a list of options and builds a pop-up list on demand. Show creates
 * the list under the root canvas with its own high sorting order, a full-size blocker and a
 * scrolling panel of item buttons. An item's click goes through SetValue and then Hide, while the
 * blocker only hides. Index changes pass through a clamp and refresh the caption. The list is not
 * a child of the dropdown, so disabling or destroying the dropdown has to remove it explicitly.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiImage.h"

namespace bb {

namespace {
constexpr float kListPadding = 12;
constexpr float kItemSpacing = 6;
constexpr int kListSortingBoost = 30000;  // the open list sits above every other layer
}  // namespace

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
    t.Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value_)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("maxVisibleItems", &Dropdown::maxVisibleItems)
        .Field("listStyle", &Dropdown::listStyle)
        .Field("itemStyle", &Dropdown::itemStyle)
        .Field("selectedItemStyle", &Dropdown::selectedItemStyle)
        .Field("itemTextStyle", &Dropdown::itemTextStyle)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
}

void Dropdown::Awake() {
    Selectable::Awake();
    // A loaded value may lie outside the options; it is clamped here without running
    // onValueChanged.
    value_ = options.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

// Clamping comes before the comparison: with three options, index 9 becomes 2, and if 2 is already
// selected nothing is refreshed or notified. The caption is updated before listeners run, so they
// see the new state.
void Dropdown::Set(int index, bool notify) {
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (index == value_) return;
    value_ = index;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

int Dropdown::IndexOf(const std::string& option) const {
    auto it = std::find(options.begin(), options.end(), option);
    return it == options.end() ? -1 : static_cast<int>(it - options.begin());
}

// Keeps the index, not the chosen text: index 4 with three new options becomes 2. Listeners are
// not told, and a list that is already open is not rebuilt.
void Dropdown::SetOptions(std::vector<std::string> list) {
    options = std::move(list);
    value_ = options.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

// Does nothing without a caption; with no options the caption is cleared.
void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get())
        caption->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : "";
}

bool Dropdown::Press() {
    if (!IsInteractable()) return false;
    if (IsExpanded())
        Hide();
    else
        Show();
    return true;
}

void Dropdown::OnPointerClick() {
    Press();
}

// Can be called with no list open, as OnDisable and OnDestroy may do.
void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) Destroy(list);
    list_.Reset();
}

GameObject* Dropdown::BuildItem(Transform& content, int index) {
    GameObject* item = CreateUiObject("Item " + std::to_string(index), &content);
    item->AddComponent<LayoutElement>()->preferredHeight = itemHeight;
    AddImage(*item, index == value_ ? selectedItemStyle : itemStyle);
    auto* button = item->AddComponent<Button>();
    // The button lives outside the dropdown's subtree, so it holds a Ref and checks it instead of
    // keeping a raw pointer. SetValue comes first, so onValueChanged runs before the list is
    // removed.
    button->onClick.AddListener([ref = Ref<Dropdown>(this), index] {
        if (Dropdown* d = ref.Get()) {
            d->SetValue(index);
            d->Hide();
        }
    });
    GameObject* label = CreateUiObject("Label", &item->transform(), "stretch");
    RectTransform& lr = *label->GetComponent<RectTransform>();
    lr.SetSizeDelta({-56, 0});
    Text* text = AddText(*label, options[index], itemTextStyle);
    text->alignment = TextAnchor::MiddleLeft;
    return item;
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    const Canvas* here = gameObject()->GetComponentInParent<Canvas>();
    if (!here) return;
    const Canvas* root = here->rootCanvas();
    // Hanging the list from the root canvas lets it cover the whole output, whatever the size of
    // the dropdown's own parents. The const_cast is needed because rootCanvas returns a const
    // pointer.
    GameObject* list = CreateUiObject("Dropdown List", &const_cast<Canvas*>(root)->transform(), "stretch");
    list_ = list;
    auto* layer = list->AddComponent<Canvas>();
    layer->overrideSorting = true;
    // A root at order 10 puts the list at 30010.
    layer->sortingOrder = root->sortingOrder + kListSortingBoost;
    RectTransform& listRect = *list->GetComponent<RectTransform>();

    // A see-through blocker closes the list on a touch anywhere else.
    GameObject* blocker = CreateUiObject("Blocker", &list->transform(), "stretch");
    AddImage(*blocker)->color = {0, 0, 0, 0};
    blocker->AddComponent<Button>()->onClick.AddListener([ref = Ref<Dropdown>(this)] {
        if (Dropdown* d = ref.Get()) d->Hide();
    });

    // The panel hangs below the control, or above it when the screen ends first.
    int shown = std::clamp(static_cast<int>(options.size()), 1, std::max(maxVisibleItems, 1));
    // Five shown items of height 60 need 300 for the rows, 24 for four gaps and 24 for padding,
    // 348 in all. At least one row is counted even if maxVisibleItems is zero or negative.
    float height = shown * itemHeight + (shown - 1) * kItemSpacing + 2 * kListPadding;
    RectTransform& own = RequireRectTransform(*gameObject());
    auto corners = own.GetWorldCorners();
    // Corners 0 and 3 give the middle of the bottom edge, 1 and 2 the middle of the top. Both are
    // converted to the list's space, where the fit is tested and the panel is placed.
    Vec2 below = listRect.WorldToLocal((corners[0] + corners[3]) * 0.5f);
    Vec2 above = listRect.WorldToLocal((corners[1] + corners[2]) * 0.5f);
    // Opens upward only when the panel does not fit below and does fit above; if neither side has
    // room it opens downward.
    bool up = below.y - height < listRect.rect().yMin() && above.y + height <= listRect.rect().yMax();
    GameObject* panel = CreateUiObject("Panel", &list->transform());
    RectTransform& pr = *panel->GetComponent<RectTransform>();
    // The pivot sits on the edge nearest the control, so the panel's height extends away from it.
    pr.SetPivot({0.5f, up ? 0.0f : 1.0f});
    pr.SetSizeDelta({own.rect().width, height});
    pr.SetAnchoredPosition(up ? above + Vec2{0, 8} : below - Vec2{0, 8});
    AddImage(*panel, listStyle);

    GameObject* viewport = CreateUiObject("Viewport", &panel->transform(), "stretch");
    // The viewport stretches with the panel, so a size delta of -24 leaves 12 on each side.
    viewport->GetComponent<RectTransform>()->SetSizeDelta({-2 * kListPadding, -2 * kListPadding});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = CreateUiObject("Content", &viewport->transform(), "topStretch");
    content->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = kItemSpacing;
    // Rows keep itemHeight instead of being stretched, and the fitter below makes the content as
    // tall as all of them: ten rows of 60 give 654, which scrolls in a 324 viewport.
    column->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    // Builds a row for every option, not only the visible ones.
    for (int i = 0; i < static_cast<int>(options.size()); ++i) BuildItem(content->transform(), i);

    auto* scroll = panel->AddComponent<ScrollRect>();
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->movementType = MovementType::Clamped;
}

}  // namespace bb
