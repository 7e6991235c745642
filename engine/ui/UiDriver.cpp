/*
 * Turns the live interface into a JSON listing and carries out presses on its entries. Both entry
 * points start from a fresh collection, which lays out the canvases, walks the layers back to
 * front and describes what is still visible. A press then picks one entry by path or name, checks
 * that nothing covers its centre, acts on its control and describes it again. The collected
 * entries hold plain object pointers, so a collection must not be kept beyond the call that made
 * it.
 */
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLookup.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFrame.h"

namespace bb {

namespace {
// The path is stored beside the JSON because matching and the error messages need it as a plain
// string.
struct Element {
    GameObject* object = nullptr;
    std::string path;
    Json info;
};

// Climbs from the object to its root and puts each parent's name in front, so the root's name
// comes first.
std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// Keeps one decimal: 12.34 becomes 123.4, rounds to 123 and gives 12.3.
float Round1(float v) {
    return std::round(v * 10) / 10;
}

// First active label below the object (its caption).
std::string LabelOf(GameObject& go) {
    Text* t = go.GetComponentInChildren<Text>();
    return t ? t->text : "";
}

// The search starts at the parent, so a control does not count as inside itself. It keeps a
// button's caption from being listed as a separate Text.
bool InsideControl(const GameObject& go) {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Selectable>()) return true;
    return false;
}

// Kind, text and value of an element; nothing for objects the driver does not list.
std::optional<Json> Describe(GameObject& go) {
    Json j = Json::object();
    j["value"] = nullptr;
    j["interactable"] = true;
    // The first component found decides the kind, so an object with both a Toggle and a Button is
    // listed as a Toggle. Act tests in the same order; keep the two in step, or a press would work
    // a different control from the one listed.
    if (auto* d = go.GetComponent<Dropdown>()) {
        j["kind"] = "Dropdown";
        j["value"] = d->value();
        j["options"] = d->options;
        j["text"] = d->value() < static_cast<int>(d->options.size()) ? d->options[d->value()] : "";
        j["interactable"] = d->IsInteractable();
    } else if (auto* f = go.GetComponent<InputField>()) {
        j["kind"] = "InputField";
        j["value"] = f->text();
        j["text"] = f->text();
        // A read-only field is reported as not interactable because Act refuses it on the same
        // condition.
        j["interactable"] = f->IsInteractable() && !f->readOnly;
    } else if (auto* s = go.GetComponent<Slider>()) {
        j["kind"] = "Slider";
        j["value"] = s->value();
        j["text"] = "";
        j["interactable"] = s->IsInteractable();
    } else if (auto* t = go.GetComponent<Toggle>()) {
        j["kind"] = "Toggle";
        j["value"] = t->isOn();
        j["text"] = LabelOf(go);
        j["interactable"] = t->IsInteractable();
    } else if (auto* b = go.GetComponent<Button>()) {
        j["kind"] = "Button";
        j["text"] = LabelOf(go);
        j["interactable"] = b->IsInteractable();
    } else if (auto* sr = go.GetComponent<ScrollRect>()) {
        j["kind"] = "ScrollRect";
        j["value"] = std::round(sr->verticalNormalizedPosition() * 1000) / 1000;
        j["text"] = "";
    } else if (EventSystem::FindHandler<IPointerClickHandler>(&go) == &go) {
        // The lookup must give back this very object; any other result means the click belongs to
        // a different one.
        j["kind"] = "Clickable";
        j["text"] = LabelOf(go);
    } else if (auto* label = go.GetComponent<Text>(); label && label->enabled() && !InsideControl(go)) {
        if (label->text.empty()) return std::nullopt;
        j["kind"] = "Text";
        j["text"] = label->text;
    } else {
        return std::nullopt;
    }
    return j;
}

// Clip and alpha are passed by value, so what one branch narrows or fades does not reach its
// siblings.
void Walk(GameObject& go, const Transform& layerRoot, std::optional<Rect> clip, float alpha,
          std::vector<Element>& out) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    // A nested canvas that starts its own layer is visited by Collect separately; walking into it
    // here would list its elements twice.
    if (&go.transform() != &layerRoot)
        if (const Canvas* c = FindUi<Canvas>(go); c && c->startsLayer()) return;
    // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, while a group that ignores its parents
    // starts again from its own alpha.
    if (const CanvasGroup* g = FindUi<CanvasGroup>(go); g && g->enabled())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.001f) return;
    const RectTransform* rt = FindUi<RectTransform>(go);
    if (rt) {
        Rect r = rt->worldRect();
        std::optional<Rect> seen = IntersectClip(clip, r);
        // More than half a unit must remain in both directions after clipping. A hidden parent
        // does not end the walk, since its children may lie outside its rectangle.
        bool visible = seen->width > 0.5f && seen->height > 0.5f;
        if (visible)
            if (std::optional<Json> info = Describe(go)) {
                (*info)["name"] = go.name;
                (*info)["path"] = PathOf(go);
                (*info)["rect"] = Json::array({Round1(r.x), Round1(r.y), Round1(r.width), Round1(r.height)});
                out.push_back({&go, PathOf(go), std::move(*info)});
            }
        // Narrowed after the object's own entry is made, so a mask clips its children and not
        // itself.
        if (const RectMask2D* mask = FindUi<RectMask2D>(go); mask && mask->enabled())
            clip = IntersectClip(clip, r);
    }
    for (size_t i = 0; i < go.transform().children().size(); ++i)
        Walk(*go.transform().children()[i]->gameObject(), layerRoot, clip, alpha, out);
}

std::vector<Element> Collect() {
    // Layout has to run first, because the walk reads world rectangles.
    UpdateCanvasLayouts();
    std::vector<Element> out;
    for (Canvas* layer : CanvasLayers()) {
        // Taken from the parent, since Walk applies the layer's own group itself.
        float alpha =
            layer->transform().parent() ? GroupStateOf(*layer->transform().parent()->gameObject()).alpha : 1;
        std::optional<Rect> clip;
        // A nested layer is still clipped by the masks above it, so these are gathered before the
        // walk starts.
        for (const Transform* t = layer->transform().parent(); t; t = t->parent())
            if (auto* mask = FindUi<RectMask2D>(*t->gameObject()); mask && mask->enabled())
                if (auto* rt = FindUi<RectTransform>(*t->gameObject()))
                    clip = IntersectClip(clip, rt->worldRect());
        Walk(*layer->gameObject(), layer->transform(), clip, alpha, out);
    }
    return out;
}

// An exact path wins at once, then a path tail, then a bare name. The slash test makes tails end
// on whole names: "Menu/Play" fits "GUI/Menu/Play" but not "GUI/MainMenu/Play".
const Element* Match(const std::vector<Element>& elements, std::string_view key) {
    const Element* tail = nullptr;
    const Element* named = nullptr;
    for (const Element& e : elements) {
        if (e.path == key) return &e;
        if (e.path.size() > key.size() && e.path.ends_with(key) &&
            e.path[e.path.size() - key.size() - 1] == '/')
            tail = &e;  // later ones are on top
        if (e.object->name == key) named = &e;
    }
    return tail ? tail : named;
}

// True for the element itself or anything below it; a null hit gives false.
bool Within(const GameObject* hit, const GameObject& element) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == &element) return true;
    return false;
}

// Something else on top at the element's centre, or nothing when it is reachable.
std::optional<std::string> Cover(GameObject& go) {
    const RectTransform* rt = FindUi<RectTransform>(go);
    if (!rt) return std::nullopt;
    GameObject* hit = EventSystem::RaycastAt(rt->worldRect().center());
    // Hitting the element's own child, such as a button's label, does not count as covered, and
    // neither does hitting nothing.
    if (!hit || Within(hit, go)) return std::nullopt;
    return PathOf(*hit);
}

// Returns an empty string on success and otherwise the reason, which PressElement passes on as the
// error.
std::string Act(GameObject& go, const Json& value) {
    if (auto* d = go.GetComponent<Dropdown>()) {
        if (!d->IsInteractable()) return "not interactable";
        if (value.is_null()) return d->Press() ? "" : "not interactable";
        // Values that are neither an integer nor a string become -1 and fail the range check
        // below. With three options, 0 to 2 are accepted and 3 is refused.
        int index = value.is_number_integer() ? value.get<int>()
                    : value.is_string()       ? d->IndexOf(value.get<std::string>())
                                              : -1;
        if (index < 0 || index >= static_cast<int>(d->options.size())) return "no option " + JsonExcerpt(value);
        d->SetValue(index);
        d->Hide();
        return "";
    }
    if (auto* f = go.GetComponent<InputField>()) {
        if (!f->IsInteractable() || f->readOnly) return "not interactable";
        f->ActivateInputField();
        if (!value.is_null()) {
            if (!value.is_string()) return "an input field takes a text";
            f->SetText(value.get<std::string>());
            // Ends the edit once the text is in; without a value the field is left active.
            f->DeactivateInputField();
        }
        return "";
    }
    if (auto* s = go.GetComponent<Slider>()) {
        if (!s->IsInteractable()) return "not interactable";
        if (!value.is_number()) return "a slider needs a number value";
        s->SetValue(value.get<float>());
        return "";
    }
    if (auto* t = go.GetComponent<Toggle>()) {
        if (!t->IsInteractable()) return "not interactable";
        // A bool sets the state outright; any other value, null included, flips it like a click.
        if (value.is_boolean()) {
            t->SetIsOn(value.get<bool>());
            return "";
        }
        t->Press();
        return "";
    }
    if (auto* b = go.GetComponent<Button>()) return b->Press() ? "" : "not interactable";
    if (auto* sr = go.GetComponent<ScrollRect>()) {
        if (!value.is_number()) return "a scroll view needs a position (0 bottom, 1 top)";
        // Stopped first, so a scroll still in motion does not carry the view away from the
        // position set next.
        sr->StopMovement();
        sr->SetVerticalNormalizedPosition(value.get<float>());
        return "";
    }
    // Reached by plain clickables and also by labels, which fail here when no handler takes the
    // click.
    bool clicked =
        EventSystem::Execute<IPointerClickHandler>(&go, [](IPointerClickHandler& h) { h.OnPointerClick(); });
    return clicked ? "" : "nothing to press";
}
}  // namespace

Json ListInterfaceElements() {
    Json out = Json::array();
    for (Element& e : Collect()) out.push_back(std::move(e.info));
    return out;
}

PressResult PressElement(std::string_view nameOrPath, const Json& value) {
    PressResult result;
    std::vector<Element> elements = Collect();
    const Element* e = Match(elements, nameOrPath);
    if (!e) {
        result.error = "no visible interface element '" + std::string(nameOrPath) + "'";
        return result;
    }
    // The press may destroy the object, so it is held through a Ref that can be asked afterwards
    // whether it is still there.
    Ref<GameObject> target(e->object);
    if (std::optional<std::string> cover = Cover(*e->object)) {
        result.error = "'" + e->path + "' is covered by '" + *cover + "'";
        result.element = e->info;
        return result;
    }
    result.error = Act(*e->object, value);
    result.ok = result.error.empty();
    // The entry from before the press is the fallback, kept when the object is gone or no longer
    // describable, for instance a label whose text became empty.
    result.element = e->info;
    if (GameObject* go = target.Get())
        if (std::optional<Json> fresh = Describe(*go)) {
            (*fresh)["name"] = go->name;
            (*fresh)["path"] = PathOf(*go);
            (*fresh)["rect"] = e->info["rect"];
            // The fresh entry carries the old rectangle, because the layout is not run again after
            // the press.
            result.element = std::move(*fresh);
        }
    return result;
}

}  // namespace bb
