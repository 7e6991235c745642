/*
 * Keeps an edited UTF-8 string and mirrors it into a label, a placeholder and a blinking caret.
 * Typed text passes through Filter and Append into SetText, which cuts it to the limit and reports
 * a change; Backspace takes the same last step. Focus starts in OnSelect and ends in OnDeselect,
 * which switch SDL text input and the input system's typing state together, so the two must stay
 * paired. Editing happens only at the end of the text, so no cursor index is kept.
 */
#include "engine/ui/InputField.h"

#include <SDL_keyboard.h>
#include <SDL_keycode.h>

#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiImage.h"

namespace bb {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx; the other bytes start a code point.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Drops the trailing continuation bytes, then the lead byte: for the bytes C3 A9 both go in one
// call. An empty string stays empty.
void PopCodePoint(std::string& s) {
    while (!s.empty() && Continuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// The text cut to at most `limit` code points.
std::string Limit(const std::string& s, int limit) {
    if (limit <= 0) return s;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (Continuation(s[i])) continue;
        // This byte starts the first code point over the limit, so the cut never splits one: "aéb"
        // with limit 2 is cut at byte 3, leaving "aé".
        if (count == static_cast<size_t>(limit)) return s.substr(0, i);
        ++count;
    }
    return s;
}
}  // namespace

size_t CodePointCount(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += Continuation(c) ? 0 : 1;
    return n;
}

void InputField::Reflect(TypeBuilder<InputField>& t) {
    // "text" is bound to the member itself and so bypasses SetText; Awake applies the limit to it
    // without an event.
    t.Base<Selectable>()
        .Field("text", &InputField::text_)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("readOnly", &InputField::readOnly)
        .Field("caretColor", &InputField::caretColor)
        .Field("caretWidth", &InputField::caretWidth)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

void InputField::Awake() {
    Selectable::Awake();
    text_ = Limit(text_, characterLimit);
    UpdateVisuals();
}

void InputField::SetText(const std::string& value) {
    std::string v = Limit(value, characterLimit);
    // Compared after the cut, so typing into a full field raises no event: with limit 3, "abc"
    // plus "d" is "abc" again.
    if (v == text_) return;
    text_ = std::move(v);
    UpdateVisuals();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Limit(value, characterLimit);
    UpdateVisuals();
}

// Works byte by byte and checks both the current text and what was accepted so far, so one long
// input obeys the same rules as single keys. On an empty field "-1-2" becomes "-12" for
// IntegerNumber, and "1.2.3" becomes "1.23" for DecimalNumber.
std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    for (size_t i = 0; i < typed.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c < 0x20 || c == 0x7f) continue;  // no control characters or new lines
        bool ascii = c < 0x80;
        switch (contentType) {
            case ContentType::Standard:
                out += static_cast<char>(c);
                break;
            case ContentType::Alphanumeric:
                if (ascii && std::isalnum(c)) out += static_cast<char>(c);
                break;
            case ContentType::IntegerNumber:
                if (ascii && (std::isdigit(c) || (c == '-' && text_.empty() && out.empty())))
                    out += static_cast<char>(c);
                break;
            case ContentType::DecimalNumber: {
                bool hasDot = text_.find('.') != std::string::npos || out.find('.') != std::string::npos;
                if (ascii &&
                    (std::isdigit(c) || (c == '-' && text_.empty() && out.empty()) || (c == '.' && !hasDot)))
                    out += static_cast<char>(c);
                break;
            }
        }
    }
    return out;
}

void InputField::Append(const std::string& typed) {
    std::string add = Filter(typed);
    if (add.empty()) return;
    SetText(text_ + add);
    blinkStart_ = Time::unscaledTime();
}

// Goes through the event system when there is one, so that its selection and this field's focus
// agree.
void InputField::ActivateInputField() {
    if (EventSystem* es = EventSystem::Current())
        es->SetSelected(gameObject());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (EventSystem* es = EventSystem::Current(); es && es->currentSelected() == gameObject())
        es->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnSelect() {
    if (focused_ || readOnly || !IsInteractable()) return;
    focused_ = true;
    blinkStart_ = Time::unscaledTime();
    SDL_StartTextInput();
    if (Input* input = Input::Current()) input->SetTypingText(true);
    UpdateVisuals();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the listeners run, so a listener that ends the edit again finds nothing to
    // do.
    focused_ = false;
    SDL_StopTextInput();
    if (Input* input = Input::Current()) input->SetTypingText(false);
    UpdateVisuals();
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const char* utf8) {
    if (focused_ && utf8) Append(utf8);
}

void InputField::OnKey(int key) {
    if (!focused_) return;
    if (key == SDLK_BACKSPACE) {
        std::string shorter = text_;
        PopCodePoint(shorter);
        SetText(shorter);
        blinkStart_ = Time::unscaledTime();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
        // Escape keeps the typed text, just as Return does.
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A disabled field must not hold on to the keyboard; an edit in progress ends here and runs
    // onEndEdit.
    DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // The blink depends on time alone, so the caret needs a refresh even when no key arrives.
    UpdateVisuals();
}

void InputField::UpdateVisuals() {
    if (Text* label = textComponent.Get()) label->text = text_;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* label = textComponent.Get();
    UiImage* caret = caret_.Get();
    if (!focused_ || !label) {
        if (caret) caret->SetEnabled(false);
        return;
    }
    // Created at the first focus as a child of the label, then reused.
    if (!caret) {
        GameObject* go = CreateUiObject("Caret", &label->transform());
        caret = AddImage(*go);
        // Keeps the caret from catching touches meant for the field.
        caret->raycastTarget = false;
        caret_ = caret;
    }
    caret->color = caretColor;
    // Lit for the first 0.55 of each second since blinkStart_: 2.3 s after a key it shows, at 2.7
    // s it is hidden. Each edit restarts the cycle, so the caret is lit while typing.
    bool visible = std::fmod(Time::unscaledTime() - blinkStart_, 1.0f) < 0.55f;
    caret->SetEnabled(visible);
    RectTransform& area = label->rectTransform();
    Rect r = area.rect();
    // Left edge of the drawn text: a centred text 100 wide in a rectangle 300 wide starts 100 from
    // the left.
    float x0 = r.x + AnchorX(label->alignment) * (r.width - label->textSize().x);
    float height = label->effectiveFontSize() * 1.15f;
    float y = r.y + AnchorY(label->alignment) * (r.height - height) + height * 0.5f;
    RectTransform& cr = *caret->gameObject()->GetComponent<RectTransform>();
    cr.SetSizeDelta({caretWidth, height});
    // Subtracting the centre turns the point into an offset from the middle of the label.
    cr.SetAnchoredPosition(Vec2{x0 + label->PrefixWidth(text_.size()) + caretWidth, y} - r.center());
}

}  // namespace bb
