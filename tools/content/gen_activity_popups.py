#!/usr/bin/env python3
"""Writes the object control popups' templates: the figure, item, object, machine and building block
panels. Each panel sits at the sandbox screen's popup anchor (its right edge there, centred on it),
with its sub-panels (a slider or the team chooser) to its left and a size panel that follows the
object on screen.
Run from the repository root; the output is committed."""
import json
import os

ON = "#3cc45c"    # a switched-on control (confirm green)
OFF = "#ff8c1a"   # a switched-off control (primary orange)
BUTTON = (176, 112)
GAP = 14


def rect(preset=None, pos=(0, 0), size=(0, 0), **extra):
    r = {"type": "RectTransform"}
    if preset:
        r["preset"] = preset
    r.update({"anchoredPosition": list(pos), "sizeDelta": list(size)})
    r.update(extra)
    return r


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def text(value, style="button", size=34, **kw):
    c = {"type": "Text", "text": value, "style": style, "fontSize": size, "raycastTarget": False}
    c.update(kw)
    return c


def call(component, method, arg=None):
    c = {"target": "", "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, pos, label, component, method, style="accent", size=BUTTON, arg=None, label_size=32,
           extra_children=None):
    kids = [node("Label", [rect("stretch", (0, 2)), text(label, "button", label_size)])]
    kids += extra_children or []
    return node(name, [rect("center", pos, size), {"type": "Image", "style": style},
                       {"type": "Button", "style": "default", "pressScale": 0.94,
                        "onClick": [call(component, method, arg)]}], kids)


def hold_button(name, pos, label, component):
    """Use once on a tap; held, the item keeps being used until the finger lifts."""
    return node(name, [rect("center", pos, BUTTON), {"type": "Image", "style": "accent"},
                       {"type": "HoldButtonExtension", "DelayPressed": 0.25, "OnlyListenPressed": True,
                        "OnClick": [call(component, "ClickActive")],
                        "OnHoldButton": [call(component, "HoldActive")],
                        "OnHoldEnd": [call(component, "UnHoldActive")]}],
                [node("Label", [rect("stretch", (0, 2)), text(label, "button", 32)])])


def slider(name, path, pos, width, lo, hi, component, method):
    """A slider whose track fills from the left; `path` is its place from the template's root."""
    return node(name, [rect("center", pos, (width, 84)),
                       {"type": "Slider", "minValue": lo, "maxValue": hi, "value": lo,
                        "fillRect": path + "/Track/Fill", "handleRect": path + "/Track/Handle",
                        "onValueChanged": [call(component, method)]}],
                [node("Track", [rect("middleStretch", (0, 0), (0, 30)), {"type": "Image", "style": "track"}],
                      [node("Fill", [rect("stretch"), {"type": "Image", "style": "fill", "raycastTarget": False}]),
                       node("Handle", [rect(None, (0, 0), (76, 76)), {"type": "Image", "style": "knob"}])])])


def side_panel(name, size, children, active=False):
    """A sub-panel to the left of the main panel, centred on it."""
    return node(name, [rect(None, (-24, 0), size, anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[1, 0.5]),
                       {"type": "Image", "style": "panel"}], children, active)


def slider_panel(name, caption, slider_name, lo, hi, component, method):
    w = 620
    return side_panel(name, (w, 210), [
        node("Caption", [rect("topLeft", (34, -22), (360, 56), pivot=[0, 1]),
                         text(caption, "label", 36, alignment="MiddleLeft")]),
        node("Value", [rect("topRight", (-34, -22), (200, 56), pivot=[1, 1]),
                       text("", "value", 38, alignment="MiddleRight")]),
        slider(slider_name, "Panel/" + name + "/" + slider_name, (0, -38), w - 80, lo, hi, component, method),
    ])


def size_panel(component, lo, hi, uniform):
    """Follows the object on screen: its bottom edge sits a little above the object's centre."""
    w = 600
    rows = [
        node("Title", [rect("top", (0, -18), (w - 60, 52)), text("SIZE", "label", 34)]),
        node("ValueX", [rect("topRight", (-30, -18), (160, 52), pivot=[1, 1]),
                        text("", "value", 34, alignment="MiddleRight")]),
        slider("SliderX", "SizePanel/SliderX", (0, -22 if uniform else 34), w - 80, lo, hi, component, "SetSizeX"),
    ]
    y_row = [node("ValueY", [rect("bottomRight", (-30, 96), (160, 52), pivot=[1, 0]),
                             text("", "value", 34, alignment="MiddleRight")]),
             node("CaptionY", [rect("bottomLeft", (30, 96), (160, 52), pivot=[0, 0]),
                               text("H", "label", 30, alignment="MiddleLeft")]),
             slider("SliderY", "SizePanel/SliderY", (0, -58), w - 80, lo, hi, component, "SetSizeY")]
    if uniform:
        # The two sliders stay locked together: one is all a player needs to see.
        for n in y_row:
            n["active"] = False
        h = 170
    else:
        rows.append(node("CaptionX", [rect("topLeft", (30, -18), (160, 52), pivot=[0, 1]),
                                      text("W", "label", 30, alignment="MiddleLeft")]))
        h = 290
    return node("SizePanel", [rect(None, (0, 0), (w, h), anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5],
                                   pivot=[0.5, -0.8]),
                              {"type": "Image", "style": "panel"}], rows + y_row, active=False)


def grid(buttons):
    """Two columns of buttons under the title, top row first."""
    rows = (len(buttons) + 1) // 2
    height = 110 + rows * BUTTON[1] + (rows - 1) * GAP + 40
    top = height / 2 - 110
    out = []
    for i, make in enumerate(buttons):
        col, row = i % 2, i // 2
        x = (BUTTON[0] + GAP) / 2 * (1 if col else -1)
        y = top - BUTTON[1] / 2 - row * (BUTTON[1] + GAP)
        out.append(make((x, y)))
    return height, out


def main_panel(component, title, buttons, sides):
    width = 2 * BUTTON[0] + GAP + 56
    height, kids = grid(buttons)
    head = [
        node("Title", [rect("topStretch", (-36, -26), (-120, 60)), text(title, "label", 36)]),
        button("Close", (0, 0), "\u2715", component, "OnCloseBtnClick", style="danger", size=(80, 80),
               label_size=40),
    ]
    head[1]["components"][0] = rect("topRight", (-18, -18), (80, 80))
    return node("Panel", [rect(None, (0, 0), (width, height), anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5],
                               pivot=[1, 0.5]),
                          {"type": "Image", "style": "panel"}], head + kids + sides)


def popup(name, fields, panel, size):
    comp = {"type": name, "addToBackStack": True, "hideIsDestroy": True, "text": "Panel/Title",
            "PivotBase": "Panel", "RectSize": "SizePanel",
            "sliderX": "SizePanel/SliderX", "sliderY": "SizePanel/SliderY",
            "valueSizeX": "SizePanel/ValueX", "valueSizeY": "SizePanel/ValueY"}
    comp.update(fields)
    return {"name": name, "layer": 5, "components": [rect("stretch"), comp], "children": [panel, size]}


def popup_unit():
    c = "PopupActivityUnit"
    # Teams 1 to 6, each with its flag (which carries its number). No "no team" choice: a figure keeps
    # the flag it has when it leaves the flagged teams, so that choice would show a wrong flag.
    team_buttons = []
    for i in range(1, 7):
        x = -5 * 56 + (i - 1) * 112
        flag = [node("Flag", [rect("center", (0, 0), (72, 72)),
                              {"type": "Image", "sprite": "FX/FlagTeam%d" % i, "preserveAspect": True,
                               "raycastTarget": False}])]
        team_buttons.append(button("Team%d" % i, (x, -34), "", c, "SetTeam", style="primary", size=(100, 100),
                                   arg=i, extra_children=flag))
    team = side_panel("TeamPanel", (6 * 112 + 40, 210), [
        node("Caption", [rect("topLeft", (34, -20), (400, 52), pivot=[0, 1]),
                         text("TEAM", "label", 36, alignment="MiddleLeft")])] + team_buttons)
    buttons = [
        lambda p: button("PickUpButton", p, "PICK UP", c, "ClickActive", label_size=32),
        lambda p: button("AutoAtkButton", p, "AUTO", c, "ClickAutoAtk", style="primary"),
        lambda p: button("WeightButton", p, "WEIGHT", c, "ClickWeght", label_size=32),
        lambda p: button("FreezeButton", p, "FREEZE", c, "ClickFreeze", style="primary", label_size=32),
        lambda p: button("SizeButton", p, "SIZE", c, "ClickResize"),
        lambda p: button("TeamButton", p, "TEAM", c, "ClickTeam"),
        lambda p: button("CameraButton", p, "CAMERA", c, "ClickFollowCamera", style="primary", label_size=32),
        lambda p: button("FlipButton", p, "FLIP", c, "SetFlip"),
    ]
    sides = [slider_panel("RangePanel", "RANGE", "RangeSlider", 1, 40, c, "SetRangeAtk"),
             slider_panel("WeightPanel", "WEIGHT", "WeightSlider", 1, 500, c, "SetWeghtless"), team]
    fields = {"buttonAutoAtk": "Panel/AutoAtkButton", "buttonFreeze": "Panel/FreezeButton",
              "buttonFollow": "Panel/CameraButton", "OnColorAutoAtk": ON, "OffColorAutoAtk": OFF,
              "sliderAutoAtk": "Panel/RangePanel/RangeSlider", "valueAutoAtk": "Panel/RangePanel/Value",
              "sliderWeght": "Panel/WeightPanel/WeightSlider", "valueWeght": "Panel/WeightPanel/Value",
              "SetTeamObj": "Panel/TeamPanel"}
    return popup(c, fields, main_panel(c, "", buttons, sides), size_panel(c, 0.4, 2.5, False))


def popup_item():
    c = "PopupActivityItem"
    buttons = [
        lambda p: hold_button("UseButton", p, "USE", c),
        lambda p: button("AimButton", p, "AIM", c, "ClickAutoAtk", style="primary"),
        lambda p: button("WeightButton", p, "WEIGHT", c, "ClickWeght", label_size=32),
        lambda p: button("SizeButton", p, "SIZE", c, "ClickResize"),
        lambda p: button("FreezeButton", p, "FREEZE", c, "ClickFreeze", style="primary", label_size=32),
        lambda p: button("FlipButton", p, "FLIP", c, "ClickFlip"),
    ]
    panel = main_panel(c, "", buttons, [slider_panel("WeightPanel", "WEIGHT", "WeightSlider", 0.1, 1000, c,
                                                     "SetWeghtless")])
    # The use and aim buttons form the action group, hidden for items without actions.
    kids = panel["children"]
    use, aim = kids[2], kids[3]
    actions = node("Actions", [rect("stretch")], [use, aim])
    panel["children"] = kids[:2] + [actions] + kids[4:]
    fields = {"buttonAutoAtk": "Panel/Actions/AimButton", "buttonFreeze": "Panel/FreezeButton",
              "OnColorAutoAtk": ON, "OffColorAutoAtk": OFF, "ActionObj": "Panel/Actions",
              "Resize": "SizePanel/Title",
              "sliderWeght": "Panel/WeightPanel/WeightSlider", "valueWeght": "Panel/WeightPanel/Value"}
    return popup(c, fields, panel, size_panel(c, 0.25, 3, True))


def popup_object():
    c = "PopupActivityObject"
    buttons = [
        lambda p: button("WeightButton", p, "WEIGHT", c, "ClickWeght", label_size=32),
        lambda p: button("SizeButton", p, "SIZE", c, "ClickResize"),
        lambda p: button("FreezeButton", p, "FREEZE", c, "ClickFreeze", style="primary", label_size=32),
        lambda p: button("FlipButton", p, "FLIP", c, "ClickFlip"),
    ]
    panel = main_panel(c, "", buttons, [slider_panel("WeightPanel", "WEIGHT \u00d7", "WeightSlider", 0.1, 10, c,
                                                     "SetWeghtless")])
    fields = {"freezeButton": "Panel/FreezeButton", "Active": ON, "UnActive": OFF,
              "sliderWeght": "Panel/WeightPanel/WeightSlider", "valueWeght": "Panel/WeightPanel/Value"}
    return popup(c, fields, panel, size_panel(c, 0.25, 3, True))


def popup_builder():
    """Builder mode's block panel: turn by 45 degrees, nudge (the arrows panel), weight, size and
    ungroup. Its sliders sit to its left, one at a time; it has no size panel that follows."""
    c = "PopupBuilderActivity"
    buttons = [
        lambda p: button("MoveButton", p, "MOVE", c, "OnClickPositions"),
        lambda p: button("UnGroupButton", p, "UNGROUP", c, "ClickUnGroup", style="danger", label_size=30),
        lambda p: button("Rotate45Left", p, "\u21ba 45\u00b0", c, "ClickRotate45", arg=1),
        lambda p: button("Rotate45Right", p, "45\u00b0 \u21bb", c, "ClickRotate45", arg=-1),
        lambda p: button("WeightButton", p, "WEIGHT", c, "ClickWeightless", style="primary", label_size=32),
        lambda p: button("SizeButton", p, "SIZE", c, "ClickReSizeless", style="primary"),
    ]
    pad = (100, 100)
    arrows = side_panel("PositionsPanel", (600, 300), [
        button("MoveUp", (-130, 55), "\u25b2", c, "ClickMoveUp", size=pad, arg=1, label_size=40),
        button("MoveDown", (-130, -75), "\u25bc", c, "ClickMoveUp", size=pad, arg=-1, label_size=40),
        button("MoveLeft", (-240, -10), "\u25c0", c, "ClickMoveRight", size=pad, arg=-1, label_size=40),
        button("MoveRight", (-20, -10), "\u25b6", c, "ClickMoveRight", size=pad, arg=1, label_size=40),
        button("RotateLeft", (130, -10), "\u21ba", c, "ClickRotate", size=pad, arg=1, label_size=44),
        button("RotateRight", (240, -10), "\u21bb", c, "ClickRotate", size=pad, arg=-1, label_size=44),
        node("Caption", [rect("topRight", (-30, -22), (240, 52), pivot=[1, 1]),
                         text("TURN", "label", 32, alignment="MiddleCenter")]),
    ])
    sides = [slider_panel("WeightPanel", "WEIGHT", "WeightSlider", 1, 1000, c, "ChangeWeight"),
             slider_panel("SizePanel", "SIZE", "SizeSlider", 1, 3, c, "ChangeReSize"), arrows]
    panel = main_panel(c, "BLOCK", buttons, sides)
    comp = {"type": c, "addToBackStack": True, "hideIsDestroy": True, "text": "Panel/Title", "PivotBase": "Panel",
            "sliderWeight": "Panel/WeightPanel/WeightSlider", "valueWeight": "Panel/WeightPanel/Value",
            "sliderResize": "Panel/SizePanel/SizeSlider", "valueResize": "Panel/SizePanel/Value",
            "positions": "Panel/PositionsPanel", "Selected": ON, "UnSelected": OFF,
            "StepMove": 0.1, "StepRotate": 5,
            "WeightBnt": "Panel/WeightButton", "ResizeBnt": "Panel/SizeButton"}
    return {"name": c, "layer": 5, "components": [rect("stretch"), comp], "children": [panel]}


def popup_machine():
    """A machine's panel: switch, weight, size, freeze and flip; the weight and the size (one slider:
    machines keep their proportions) each in a panel to its left, one at a time."""
    c = "PopupActivityMachine"
    buttons = [
        lambda p: button("ActiveButton", p, "ON/OFF", c, "ClickActive", style="primary", label_size=32),
        lambda p: button("WeightButton", p, "WEIGHT", c, "ClickWeght", label_size=32),
        lambda p: button("SizeButton", p, "SIZE", c, "ClickResize"),
        lambda p: button("FreezeButton", p, "FREEZE", c, "ClickFreeze", style="primary", label_size=32),
        lambda p: button("FlipButton", p, "FLIP", c, "ClickFlip"),
    ]
    sides = [slider_panel("WeightPanel", "WEIGHT", "WeightSlider", 1, 50, c, "SetWeghtless"),
             slider_panel("SizePanel", "SIZE", "SizeSlider", 0.5, 3, c, "SetSizeX")]
    panel = main_panel(c, "", buttons, sides)
    comp = {"type": c, "text": "Panel/Title", "PivotBase": "Panel",
            "sliderWeght": "Panel/WeightPanel/WeightSlider", "WeightPanel": "Panel/WeightPanel",
            "sliderX": "Panel/SizePanel/SizeSlider", "RectSize": "Panel/SizePanel",
            "activeButton": "Panel/ActiveButton", "freezeButton": "Panel/FreezeButton", "Active": ON, "UnActive": OFF}
    return {"name": c, "layer": 5, "components": [rect("stretch"), comp], "children": [panel]}


def dump(rel, tree):
    path = os.path.join("assets", rel)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    dump("Templates/Popups/PopupActivityUnit.json", popup_unit())
    dump("Templates/Popups/PopupActivityItem.json", popup_item())
    dump("Templates/Popups/PopupActivityObject.json", popup_object())
    dump("Templates/Popups/PopupBuilderActivity.json", popup_builder())
    dump("Templates/Popups/PopupActivityMachine.json", popup_machine())
