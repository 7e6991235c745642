#pragma once
// A text entry box. A press gives it the keyboard (SDL text input starts, letter shortcuts pause);
// typed text is appended within characterLimit (code points, 0 for none) and contentType; Backspace
// removes the last character; Return, Escape or a press elsewhere ends the edit and runs onEndEdit.
// textComponent shows the text, placeholder shows while it is empty, a blinking caret while focused.
//
// Templates: {"type": "InputField", "text": "", "textComponent": "Text", "placeholder": "Placeholder",
//   "characterLimit": 20, "contentType": "Standard", "readOnly": false, "caretColor": "#ffffff",
//   "onValueChanged": [...], "onEndEdit": [...]}
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class Text;
class UiImage;

class InputField : public Selectable, public ISelectHandler {
    BB_COMPONENT(InputField)
public:
    static void Reflect(TypeBuilder<InputField>& t);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Color caretColor{1, 1, 1, 1};
    float caretWidth = 4;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); onValueChanged runs when it changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    // Takes the keyboard / ends the edit as a press or a Return would.
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const char* utf8) override;
    void OnKey(int sdlKeycode) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::string Filter(const std::string& typed) const;
    void Append(const std::string& typed);
    void UpdateVisuals();
    void PlaceCaret();

    std::string text_;
    bool focused_ = false;
    float blinkStart_ = 0;
    Ref<UiImage> caret_;
};

// Number of UTF-8 code points in the text.
size_t CodePointCount(const std::string& text);

}  // namespace bb
