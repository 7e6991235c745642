/*
 * Lets scripts inspect the object control popups and press on them. The "popups" query takes the
 * last open one in the manager's list and hands it to the describer for its type; each describer
 * starts from Common and adds its own target and buttons. The "hold" step finds an element by name
 * among the active popups and keeps a finger on its centre for a given time. Button states are
 * read from the colours on screen, so a report shows what the player sees.
 */
#include "game/popups/PopupDriver.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/driver/GameHost.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/UiLookup.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/BodyParts.h"
#include "game/figures/Unit.h"
#include "game/items/ActivityItem.h"
#include "game/items/ActivityObject.h"
#include "game/items/ItemController.h"
#include "game/popups/PopupActivityItem.h"
#include "game/popups/PopupActivityObject.h"
#include "game/popups/PopupActivityUnit.h"
#include "game/screens/PopupManager.h"

namespace game {

namespace {

using bb::Json;

// Keeps three decimals so that tiny float differences do not reach the report: 0.12345 becomes
// 123.45, then 123, then 0.123.
float Round3(float v) {
    return std::round(v * 1000) / 1000;
}

bool PanelShown(const bb::Slider* slider) {
    return PopupActivityBase::SliderShown(slider);
}

// The caller passes the shown state because the size sliders take theirs from the popup's
// isShowResize flag and the others from the slider itself. A missing slider becomes null.
Json SliderInfo(const bb::Slider* slider, bool shown) {
    if (!slider) return nullptr;
    return {{"shown", shown},
            {"value", Round3(slider->value())},
            {"min", Round3(slider->minValue)},
            {"max", Round3(slider->maxValue)}};
}

// An exact colour match, so it holds only if the button was painted with this same colour value.
bool IsOn(const bb::UiImage* button, bb::Color on) {
    return button && button->color == on;
}

Json Common(const PopupActivityBase& popup) {
    Json j;
    j["open"] = popup.GetType().name;
    j["title"] = popup.text ? Json(popup.text->text) : Json(nullptr);
    j["sliders"] = {{"weight", SliderInfo(popup.sliderWeght.Get(), PanelShown(popup.sliderWeght.Get()))},
                    {"sizeX", SliderInfo(popup.sliderX.Get(), popup.isShowResize)},
                    {"sizeY", SliderInfo(popup.sliderY.Get(), popup.isShowResize)}};
    const bb::RectTransform* size = popup.RectSize.Get();
    const bool sizeShown = size && size->gameObject()->activeInHierarchy();
    // The position stays null while the panel is hidden. Otherwise it is the midpoint of two
    // opposite corners, so corners (100, 40) and (300, 80) give (200, 60).
    Json at = nullptr;
    if (sizeShown) {
        auto c = size->GetWorldCorners();
        at = Json::array({Round3((c[0].x + c[2].x) / 2), Round3((c[0].y + c[2].y) / 2)});
    }
    j["sizePanel"] = {{"shown", sizeShown}, {"at", at}};
    return j;
}

// Each target field is null on its own when its source is missing; "part" is null when the last
// touched object does not belong to this figure.
Json UnitPopup(const PopupActivityUnit& popup) {
    Json j = Common(popup);
    ActivityUnit* activity = popup.Target();
    Unit* unit = activity ? activity->unit.Get() : nullptr;
    BodyParts* part = popup.CurrentPart();
    j["target"] = {{"kind", "unit"},
                   {"id", unit ? Json(unit->id) : Json(nullptr)},
                   {"codeName", unit ? Json(unit->CodeName()) : Json(nullptr)},
                   {"part", part ? Json(part->gameObject()->name) : Json(nullptr)}};
    // Adds to the sliders object that Common has already filled, so Common must run first.
    j["sliders"]["range"] = SliderInfo(popup.sliderAutoAtk.Get(), popup.RangeShown());
    j["buttons"] = {{"autoAtk", IsOn(popup.buttonAutoAtk.Get(), popup.OnColorAutoAtk)},
                    {"freeze", IsOn(popup.buttonFreeze.Get(), popup.OnColorAutoAtk)},
                    {"follow", IsOn(popup.buttonFollow.Get(), popup.OnColorAutoAtk)}};
    // Taken from the lit chooser button and not from the figure's team: a lit "Team3" gives 3, and
    // no lit button gives null.
    Json chosen = nullptr;
    if (const bb::GameObject* chooser = popup.SetTeamObj.Get())
        for (bb::Transform* child : chooser->transform().children()) {
            const std::string& name = child->gameObject()->name;
            if (name.rfind("Team", 0) == 0 && IsOn(bb::FindUi<bb::UiImage>(*child->gameObject()), popup.OnColorAutoAtk))
                chosen = std::stoi(name.substr(4));
        }
    j["team"] = {{"shown", popup.TeamShown()}, {"chosen", chosen}};
    return j;
}

Json ItemPopup(const PopupActivityItem& popup) {
    Json j = Common(popup);
    ActivityItem* activity = popup.Target();
    ItemController* item = activity ? activity->Item() : nullptr;
    j["target"] = {{"kind", "item"},
                   {"id", item ? Json(item->id) : Json(nullptr)},
                   {"name", activity ? Json(activity->gameObject()->name) : Json(nullptr)},
                   {"codeName", item ? Json(item->CodeName()) : Json(nullptr)}};
    j["buttons"] = {{"aim", IsOn(popup.buttonAutoAtk.Get(), popup.OnColorAutoAtk)},
                    {"freeze", IsOn(popup.buttonFreeze.Get(), popup.OnColorAutoAtk)}};
    // activeSelf looks at the object's own switch only, not at its parents.
    const bb::GameObject* actions = popup.ActionObj.Get();
    j["actions"] = actions && actions->activeSelf();
    return j;
}

Json ObjectPopup(const PopupActivityObject& popup) {
    Json j = Common(popup);
    ActivityObject* object = popup.Target();
    j["target"] = {{"kind", "object"}, {"name", object ? Json(object->gameObject()->name) : Json(nullptr)}};
    // This panel keeps its lit colour in Active, where the figure and item panels use
    // OnColorAutoAtk.
    j["buttons"] = {{"freeze", IsOn(popup.freezeButton.Get(), popup.Active)}};
    return j;
}

// The active object of that name among the popups' objects, topmost (last drawn) first.
bb::GameObject* FindInPopups(const std::string& name) {
    // The walk visits a parent before its children and siblings in order, and each match
    // overwrites the one before, so the last match wins. An inactive or dying object ends the walk
    // for its whole subtree.
    PopupManager* manager = PopupManager::Existing();
    if (!manager) return nullptr;
    bb::GameObject* found = nullptr;
    std::function<void(bb::Transform&)> walk = [&](bb::Transform& t) {
        bb::GameObject* go = t.gameObject();
        if (go->IsDestroying() || !go->activeInHierarchy()) return;
        if (go->name == name) found = go;
        for (bb::Transform* child : t.children()) walk(*child);
    };
    walk(manager->transform());
    return found;
}

// Accepts a bare name or an object with "element" and optional "seconds", and throws a StepError
// when the name is not a string.
void Hold(bb::ScriptDriver& d, const Json& args, const Json&) {
    Json name = args.is_object() && args.contains("element") ? args["element"] : args;
    if (!name.is_string())
        throw bb::StepError("hold: expected {\"element\": NAME, \"seconds\": S} or a popup element's name, got " +
                            bb::JsonExcerpt(args));
    // Unknown keys are rejected because a misspelt "seconds" would otherwise silently hold for the
    // default 0.5.
    if (args.is_object())
        for (auto it = args.begin(); it != args.end(); ++it)
            if (it.key() != "element" && it.key() != "seconds")
                throw bb::StepError("hold: unknown key '" + it.key() + "' (element, seconds)");
    const double seconds = args.is_object() && args.contains("seconds")
                               ? bb::ScriptDriver::ReadNumber(args["seconds"], "seconds", 0, 3600)
                               : 0.5;
    bb::GameObject* go = FindInPopups(name.get<std::string>());
    const bb::RectTransform* rect = go ? bb::FindUi<bb::RectTransform>(*go) : nullptr;
    if (!rect) throw bb::StepError("hold: no shown popup element named " + bb::JsonExcerpt(name));
    const auto c = rect->GetWorldCorners();
    const bb::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    bb::Input& input = d.host().input();
    input.BeginTouch(at);
    // The press gets a frame of its own before the finger is reported as resting.
    d.RunFrames(1);
    // Time becomes a whole number of frames: if a frame were 0.02 seconds, 0.5 would give 25. Zero
    // seconds gives no resting frames, leaving a plain tap of two frames.
    const int frames = static_cast<int>(std::lround(seconds / bb::GameHost::kScriptFrame));
    for (int i = 0; i < frames; ++i) {
        input.MoveTouch(at);  // a finger that stays where it is
        d.RunFrames(1);
    }
    input.EndTouch(at);
    // One more frame lets the release be processed before the script's next step.
    d.RunFrames(1);
}

// The object control popups, whichever module builds them.
bool IsObjectPopup(const PopupBase& popup) {
    static const char* const kNames[] = {"PopupActivityUnit",    "PopupActivityItem",   "PopupActivityObject",
                                         "PopupActivityMachine", "PopupBuilderActivity", "PopupAvtivityDriving"};
    // The type name catches listed popups that do not derive from PopupActivityBase; the cast
    // below catches derived ones whose name is not listed.
    for (const char* name : kNames)
        if (popup.GetType().name == name) return true;
    return dynamic_cast<const PopupActivityBase*>(&popup) != nullptr;
}

}  // namespace

// With nothing open the result is a null "open" and a count of 0. With several open, the last in
// the list is described and all are counted.
nlohmann::json QueryPopups() {
    bb::Json j = {{"open", nullptr}, {"openCount", 0}};
    PopupManager* manager = PopupManager::Existing();
    if (!manager) return j;
    int count = 0;
    const PopupBase* last = nullptr;
    for (const bb::Ref<PopupBase>& ref : manager->ActivePopups())
        if (const PopupBase* popup = ref.Get(); popup && !popup->IsDestroying() && IsObjectPopup(*popup)) {
            ++count;
            last = popup;
        }
    if (!last) return j;
    // The specific types are tried before PopupActivityBase, which they derive from; tried first,
    // the base would match them and their own fields would be lost.
    if (auto* unit = dynamic_cast<const PopupActivityUnit*>(last))
        j = UnitPopup(*unit);
    else if (auto* item = dynamic_cast<const PopupActivityItem*>(last))
        j = ItemPopup(*item);
    else if (auto* object = dynamic_cast<const PopupActivityObject*>(last))
        j = ObjectPopup(*object);
    else if (auto* base = dynamic_cast<const PopupActivityBase*>(last))
        j = Common(*base);
    else
        j["open"] = last->GetType().name;  // a popup another module describes
    // Set last because the describers replace j as a whole.
    j["openCount"] = count;
    return j;
}

// Nothing above is reachable from a script until this has run on its driver.
void RegisterPopupDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("popups", [](bb::GameHost&) { return QueryPopups(); });
    driver.AddStep("hold", &Hold);
}

}  // namespace game
