#pragma once
// The template chooser of the creator: tabs of figure templates; picking one starts a new mod.
#include <string>
#include <vector>

#include "game/screens/PopupBase.h"

namespace bb {
class UiImage;
}

namespace game {

class PopupChooseTheTemplate : public PopupBase {
    BB_COMPONENT(PopupChooseTheTemplate)
public:
    static constexpr const char* kPopupName = "PopupChooseTheTemplate";
    static inline bb::Ref<PopupChooseTheTemplate> instance;

    static void Reflect(bb::TypeBuilder<PopupChooseTheTemplate>& t);
    static PopupChooseTheTemplate* Create();

    std::vector<std::string> TabNames;              // TabType names, in tab order
    std::vector<bb::Ref<bb::GameObject>> TabGrids;  // the templates of each tab
    std::vector<bb::Ref<bb::UiImage>> TabButtons;
    bb::Color TabOnColor{1, 0.82f, 0.1f, 1};
    bb::Color TabOffColor{0.32f, 0.42f, 0.72f, 1};

    // Shows the first tab and the templates' icons.
    void Init();
    void SelectedTab(std::string tabType);
    void SelectedTemplate(std::string codenameDefault);
    const std::string& selectedTab() const { return selectedTab_; }

private:
    std::string selectedTab_;
};

}  // namespace game
