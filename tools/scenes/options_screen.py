"""The options screen, shared by the menu and the match: an opaque card on a dimming
backdrop with two pages, the options (volumes, switches) and the Controls page (the keys of
each swing). Its OptionsScreen component answers "options" (Open, Close, ...) and the
Controls page's ControlsPage "controlsPage"."""

from scene_kit import *  # noqa: F401,F403

ROW_Y = [180, 112, 44, -24, -92, -160]  # the options page's rows
BUTTON_Y = -246                          # the buttons at the foot of either page
KEY_SLOTS = 4                            # keys shown for each swing
KEY_X = [-300, -100, 100, 300]


def focus_mark(name, width, height):
    """The gold bar under a focusable object, shown while the keyboard's focus is on it."""
    return image(name + " Focus", (width, 5), (0, -height / 2 - 7), color=GOLD, active=False)


def row_label(name, label, y, width=260):
    """A row's name, from the card's left margin."""
    return text(name + " Label", label, (width, 44), (-390 + width / 2, y), font=22, bold=True, color=SOFT,
                align="MiddleLeft")


def slider_row(name, label, y, sid):
    """A volume: a step down, the track with its fill and knob, a step up, the value."""
    track_w, track_h = 270, 22
    track = obj(name + " Slider", [
        comp("Image", {"color": [0.16, 0.2, 0.3, 1], "takesPresses": True, "sprite": asset(ART + "/ui/panel.png"),
                       "imageType": "Sliced", "border": [16, 16, 16, 16], "pixelsPerUnitMultiplier": 3},
             id=sid + "#track"),
        comp("ValueSlider", {"track": ref(sid + "#track"), "fill": ref(sid + "#fill"), "knob": ref(sid + "#knob"),
                             "label": ref(sid + "#label")}, id=sid),
    ], rect=rect((0.5, 0.5), None, (track_w, track_h), (85, y)), id=sid + "#object", children=[
        obj(name + " Fill", [comp("Image", {"color": list(GOLD), "takesPresses": False,
                                            "sprite": asset(ART + "/ui/panel.png"), "imageType": "Sliced",
                                            "border": [16, 16, 16, 16], "pixelsPerUnitMultiplier": 3})],
            rect=rect((0, 0), (1, 1), (0, 0)), id=sid + "#fill"),
        obj(name + " Knob", [comp("Image", {"color": WHITE, "takesPresses": False,
                                            "sprite": asset(MENU_ART + "/button_round.png")})],
            rect=rect((1, 0.5), None, (36, 36), (0, 0)), id=sid + "#knob"),
        focus_mark(name + " Slider", track_w, track_h),
    ])
    return [
        row_label(name, label, y),
        round_button(name + " Down", "icon_left.png", 44, (-90, y), [call(sid, "StepDown")], color=BLUE),
        track,
        round_button(name + " Up", "icon_right.png", 44, (262, y), [call(sid, "StepUp")], color=BLUE),
        text(name + " Value", "100%", (80, 40), (350, y), font=22, bold=True, tid=sid + "#label"),
    ], sid + "#object"


def switch_row(name, label, y, method, oid):
    size = (150, 50)
    button_ = wide_button(name + " Switch", "ON", size, (150, y), [call("options", method)], color=GREEN, font=24,
                          id=oid)
    button_["children"].append(focus_mark(name + " Switch", *size))
    return [row_label(name, label, y, width=380), button_]


def focusable_button(name, label, size, pos, calls, color, oid, icon=None, font=26):
    b = wide_button(name, label, size, pos, calls, color=color, id=oid, icon=icon, font=font)
    b["children"].append(focus_mark(name, *size))
    return b


def options_page():
    kids = [title("Options Title", "OPTIONS", 262)]
    focus = []
    for (name, label, sid), y in zip([("Music", "MUSIC", "musicSlider"), ("Effects", "EFFECTS", "effectsSlider")],
                                     ROW_Y):
        row, focusable = slider_row(name, label, y, sid)
        kids += row
        focus.append(focusable)
    switches = [("Full Screen", "FULL SCREEN", "ToggleFullScreen", "fullScreenSwitch"),
                ("Large Text", "LARGE TEXT", "ToggleLargeText", "largeTextSwitch"),
                ("Timing Cards", "TIMING CARDS", "ToggleTimingCards", "timingCardsSwitch"),
                ("One Button", "ONE-BUTTON BATTING", "ToggleOneButtonBatting", "oneButtonBattingSwitch")]
    for (name, label, method, oid), y in zip(switches, ROW_Y[2:]):
        kids += switch_row(name, label, y, method, oid)
        focus.append(oid)
    kids.append(focusable_button("Controls Button", "CONTROLS", (300, 66), (-170, BUTTON_Y),
                                 [call("options", "ShowControls")], BLUE, "controlsButton", icon="icon_games.png"))
    kids.append(focusable_button("Options Done", "DONE", (300, 66), (170, BUTTON_Y), [call("options", "Close")],
                                 GREEN, "optionsDone"))
    focus += ["controlsButton", "optionsDone"]
    page = obj("Options Page", [], rect=rect((0, 0), (1, 1), (0, 0)), id="optionsPage", children=kids)
    return page, focus


def key_slots(side, method, y):
    slots = []
    for i, x in enumerate(KEY_X):
        oid = f"{side.lower()}Key{i}"
        b = wide_button(f"{side} Key {i + 1}", "", (190, 50), (x, y), [call("controlsPage", method, i)],
                        color=SLATE, font=17, id=oid)
        b["children"][0]["rect"].update({"sizeDelta": [150, 50], "anchoredPosition": [-14, 2]})  # clear of the cross
        b["children"].append(image(f"{side} Key {i + 1} Remove", (22, 22), (74, 0), color=[1, 0.6, 0.6, 1],
                                   sprite=MENU_ART + "/icon_close.png"))
        b["children"].append(focus_mark(f"{side} Key {i + 1}", 190, 50))
        slots.append(b)
    return slots


def controls_page():
    kids = [title("Controls Title", "CONTROLS", 262)]
    focus = []
    for side, label, y in [("Left", "SWING LEFT", 180), ("Right", "SWING RIGHT", 30)]:
        kids.append(text(f"Swing {side} Label", label, (300, 44), (-250, y), font=24, bold=True, color=SOFT,
                         align="MiddleLeft"))
        kids.append(focusable_button(f"Add {side} Key", "ADD KEY", (220, 54), (280, y),
                                     [call("controlsPage", f"Add{side}")], ORANGE, f"add{side}", font=22))
        kids += key_slots(side, f"Remove{side}", y - 66)
        focus += [f"add{side}"] + [f"{side.lower()}Key{i}" for i in range(KEY_SLOTS)]
    kids += [
        text("Controls Message", "", (820, 60), (0, -124), font=20, bold=True, tid="controlsMessage"),
        text("Controls Note", "A match takes the keys when it starts; the arrow keys and on-screen buttons always swing", (820, 30), (0, -176),
             font=17, color=SOFT),
        focusable_button("Controls Defaults", "DEFAULTS", (300, 66), (-170, BUTTON_Y),
                         [call("controlsPage", "RestoreDefaults")], SLATE, "controlsDefaults", icon="icon_replay.png"),
        focusable_button("Controls Back", "BACK", (300, 66), (170, BUTTON_Y), [call("options", "ShowOptions")],
                         GREEN, "controlsBack", icon="icon_back.png"),
    ]
    focus += ["controlsDefaults", "controlsBack"]
    fields = {"leftKeys": [ref(f"leftKey{i}") for i in range(KEY_SLOTS)],
              "rightKeys": [ref(f"rightKey{i}") for i in range(KEY_SLOTS)], "message": ref("controlsMessage")}
    page = obj("Controls Page", [comp("ControlsPage", fields, id="controlsPage")], rect=rect((0, 0), (1, 1), (0, 0)),
               id="controlsPageObject", active=False, children=kids)
    return page, focus


def options_screen():
    """The whole screen, hidden until something calls options.Open."""
    options, option_focus = options_page()
    controls, controls_focus = controls_page()
    fields = {"musicSlider": ref("musicSlider"), "effectsSlider": ref("effectsSlider"),
              "fullScreenSwitch": ref("fullScreenSwitch"), "largeTextSwitch": ref("largeTextSwitch"),
              "timingCardsSwitch": ref("timingCardsSwitch"), "oneButtonBattingSwitch": ref("oneButtonBattingSwitch"),
              "optionsPage": ref("optionsPage"), "controlsPage": ref("controlsPageObject"),
              "optionFocus": [ref(i) for i in option_focus], "controlsFocus": [ref(i) for i in controls_focus]}
    return panel("Options Screen", (900, 640), (0, 0), id="optionsScreen", active=False, opaque=True,
                 extra=[comp("OptionsScreen", fields, id="options")],
                 children=[options, controls, close_button("Options Close", [call("options", "Close")])])
