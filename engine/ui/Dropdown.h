#pragma once
// A choice among text options: shows the chosen one in captionText; a click opens a list of the
// options above everything else (a scrolling list when there are many), a click on an option
// picks it and closes the list, a click outside closes it. The list's look comes from theme styles.
//
// Templates: {"type": "Dropdown", "options": ["Small", "Medium", "Large"], "value": 1,
//   "captionText": "Label", "itemHeight": 96, "maxVisibleItems": 5, "listStyle": "dropdownList",
//   "itemStyle": "dropdownItem", "selectedItemStyle": "dropdownItemSelected", "itemTextStyle": "body",
//   "onValueChanged": [...]}
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace bb {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
    BB_COMPONENT(Dropdown)
public:
    static void Reflect(TypeBuilder<Dropdown>& t);

    std::vector<std::string> options;
    Ref<Text> captionText;
    float itemHeight = 96;
    int maxVisibleItems = 5;
    std::string listStyle = "dropdownList";
    std::string itemStyle = "dropdownItem";
    std::string selectedItemStyle = "dropdownItemSelected";
    std::string itemTextStyle = "body";
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; onValueChanged runs when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The index of the option with this text, or -1.
    int IndexOf(const std::string& option) const;
    void SetOptions(std::vector<std::string> list);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's root (nullptr when closed); its items are named "Item 0", "Item 1", ...
    GameObject* listObject() const { return list_.Get(); }

    void OnPointerClick() override;
    bool Press();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int index, bool notify);
    GameObject* BuildItem(Transform& content, int index);

    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace bb
