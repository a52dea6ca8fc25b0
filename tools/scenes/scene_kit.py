"""Helpers shared by the scene writers: scene objects, components, rectangle transforms,
and the interface pieces (texts, images, buttons, panels, the sound switch) in the
house style. Units of the interface are canvas pixels of a 1280x720 layout."""

ART = "resources/art"
MENU_ART = ART + "/menu"


_ids = set()


def unique_id(base):
    """`base`, or `base` with a number when a scene written earlier in this run took it."""
    candidate, n = base, 2
    while candidate in _ids:
        candidate, n = f"{base} {n}", n + 1
    _ids.add(candidate)
    return candidate


def ref(i):
    return {"ref": i}


def asset(path):
    return {"asset": path}


def obj(name, components=(), position=None, rotation=None, scale=None, children=(), id=None, tag=None,
        layer=None, active=None, rect=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if rect is not None:
        o["rect"] = rect
    t = {}
    if position is not None:
        t["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        t["rotation"] = list(rotation)
    if scale is not None:
        t["scale"] = list(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type, fields=None, id=None, enabled=None):
    c = {"type": type}
    if id:
        c["id"] = id
    if fields:
        c["fields"] = fields
    if enabled is not None:
        c["enabled"] = enabled
    return c


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), pos=(0, 0), pivot=None):
    r = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "sizeDelta": list(size),
         "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.84, 0.3, 1]
PANEL = [0.06, 0.12, 0.22, 0.86]
PANEL_LIGHT = [0.12, 0.22, 0.36, 0.92]


def text(name, value, size=(200, 40), pos=(0, 0), anchor=(0.5, 0.5), font=24, align="MiddleCenter", color=WHITE,
         bold=False, id=None, tid=None, active=None, extra=()):
    return obj(name, [comp("Text", {"text": value, "fontSize": font, "alignment": align, "color": color,
                                    "fontStyle": "Bold" if bold else "Normal", "takesPresses": False}, id=tid),
                      *extra],
               rect=rect(anchor, None, size, pos), id=id, active=active)


def image(name, size, pos=(0, 0), anchor=(0.5, 0.5), color=PANEL, sprite=None, children=(), id=None, iid=None,
          active=None, raycast=False, anchor_max=None, extra=()):
    f = {"color": color, "takesPresses": raycast}
    if sprite:
        f["sprite"] = asset(sprite)
        if sprite.endswith("panel.png"):  # rounded panels keep their corners at any size
            f.update({"imageType": "Sliced", "border": [16, 16, 16, 16]})
    return obj(name, [comp("Image", f, id=iid), *extra], rect=rect(anchor, anchor_max, size, pos), children=children,
               id=id, active=active)


def button(name, label, size, pos, calls, anchor=(0.5, 0.5), color=(0.95, 0.55, 0.1, 1), font=26, id=None,
           sprite=None, label_color=WHITE):
    kids = [text(name + " Label", label, size, (0, 0), font=font, bold=True, color=label_color)] if label else []
    f = {"color": list(color), "takesPresses": True, "sprite": asset(sprite or ART + "/ui/panel.png")}
    if not sprite:
        f.update({"imageType": "Sliced", "border": [16, 16, 16, 16], "pixelsPerUnitMultiplier": 1.6})
    return obj(name, [comp("Image", f, id=name + "#img"),
                      comp("Button", {"targetWidget": ref(name + "#img"), "onClickCalls": calls})],
               rect=rect(anchor, None, size, pos), children=kids, id=id)


def call(target, method, arg=None):
    c = {"target": ref(target), "method": method}
    if isinstance(arg, bool):
        c.update({"argument": "Bool", "boolArgument": arg})
    elif isinstance(arg, int):
        c.update({"argument": "Int", "intArgument": arg})
    elif isinstance(arg, str):
        c.update({"argument": "String", "stringArgument": arg})
    return c



ORANGE = (0.96, 0.56, 0.12, 1)
GREEN = (0.2, 0.62, 0.32, 1)
BLUE = (0.22, 0.42, 0.8, 1)
RED = (0.86, 0.26, 0.3, 1)
SLATE = (0.2, 0.27, 0.4, 1)
SOFT = [0.82, 0.88, 1, 1]
FRAME_DARK = [1, 1, 1, 0.97]
BACKDROP_ALPHA = 0.62  # how much a panel's backdrop darkens what lies behind


FILL_DARK = [0.06, 0.09, 0.16, 1]  # the frame's glass over an opaque fill


def panel(name, size, pos=(0, 0), children=(), id=None, active=None, anchor=(0.5, 0.5), color=FRAME_DARK, extra=(),
          backdrop=True, opaque=False):
    """A framed dark panel (nine-slice). With a backdrop (the default) the panel is a
    full-screen dimmed layer holding the framed card, so what lies behind is quieter and
    takes no presses; shown and hidden as one object. An opaque card lays the frame over
    a solid fill, so nothing behind it shows through the frame's glass."""
    frame = {"color": list(color), "takesPresses": True, "sprite": asset(MENU_ART + "/panel_frame.png"),
             "imageType": "Sliced", "border": [40, 40, 40, 40]}
    if opaque:
        # The fill stops short of the frame's rounded corners, inside its gold rim.
        card, children = [], [image(name + " Fill", (-10, -10), (0, 0), (0, 0), FILL_DARK, ART + "/ui/panel.png",
                                    anchor_max=(1, 1), raycast=True),
                              obj(name + " Frame", [comp("Image", frame)], rect=rect((0, 0), (1, 1), (0, 0))),
                              *children]
    else:
        card = [comp("Image", frame)]
    if not backdrop:
        return obj(name, card + list(extra), rect=rect(anchor, None, size, pos), children=children, id=id,
                   active=active)
    return obj(name, [comp("Image", {"color": [0.01, 0.03, 0.06, BACKDROP_ALPHA], "takesPresses": True}), *extra],
               rect=rect((0, 0), (1, 1), (0, 0)), id=id, active=active,
               children=[obj(name + " Card", card, rect=rect(anchor, None, size, pos), children=children)])


def wide_button(name, label, size, pos, calls, color=ORANGE, font=28, anchor=(0.5, 0.5), id=None, icon=None):
    kids = []
    if icon:
        kids.append(image(name + " Icon", (size[1] - 26, size[1] - 26), (-size[0] / 2 + size[1] / 2 + 6, 0),
                          color=WHITE, sprite=MENU_ART + "/" + icon))
    kids.append(text(name + " Label", label, (size[0] - (size[1] if icon else 0), size[1]),
                     ((size[1] / 2 - 4) if icon else 0, 2), font=font, bold=True))
    img = unique_id(name + "#img")
    return obj(name, [comp("Image", {"color": list(color), "takesPresses": True,
                                     "sprite": asset(MENU_ART + "/button_wide.png"), "imageType": "Sliced",
                                     "border": [36, 30, 36, 30]}, id=img),
                      comp("Button", {"targetWidget": ref(img), "onClickCalls": calls})],
               rect=rect(anchor, None, size, pos), children=kids, id=id)


def round_button(name, icon, size, pos, calls, color=SLATE, anchor=(0.5, 0.5), id=None, active=None, caption=None,
                 caption_width=None, caption_plate=False):
    """A round button with an icon, and a caption below it; with a plate, the caption sits
    on a dark rounded strip, so that it reads over a busy picture."""
    kids = [image(name + " Icon", (size * 0.62, size * 0.62), (0, 0), color=WHITE, sprite=MENU_ART + "/" + icon)]
    if caption:
        at = (0, -size / 2 - 14)
        if caption_plate:
            kids.append(obj(name + " Caption Plate", [comp("Image", {
                "color": [0.03, 0.06, 0.12, 0.66], "takesPresses": False, "sprite": asset(ART + "/ui/panel.png"),
                "imageType": "Sliced", "border": [16, 16, 16, 16], "pixelsPerUnitMultiplier": 2.0})],
                rect=rect((0.5, 0.5), None, (min(caption_width or size + 60, len(caption) * 10 + 24), 22), at)))
        kids.append(text(name + " Caption", caption, (caption_width or size + 60, 22), at, font=15,
                         bold=True, color=SOFT))
    img = unique_id(name + "#img")
    return obj(name, [comp("Image", {"color": list(color), "takesPresses": True,
                                     "sprite": asset(MENU_ART + "/button_round.png")}, id=img),
                      comp("Button", {"targetWidget": ref(img), "onClickCalls": calls})],
               rect=rect(anchor, None, (size, size), pos), children=kids, id=id, active=active)


def picture(name, sprite, size, pos, iid=None):
    return image(name, size, pos, color=WHITE, sprite=sprite, iid=iid)


def selector(name, sprite, size, pos, target, previous, next_, iid):
    """A picture between a back and a forward arrow."""
    arrow = 64
    dx = size[0] / 2 + arrow / 2 + 14
    return obj(name, [], rect=rect((0.5, 0.5), None, (size[0] + 2 * arrow + 28, size[1]), pos), children=[
        picture(name + " Picture", sprite, size, (0, 0), iid=iid),
        round_button(name + " Back", "icon_left.png", arrow, (-dx, 0), [call(target, previous)], color=BLUE),
        round_button(name + " Forward", "icon_right.png", arrow, (dx, 0), [call(target, next_)], color=BLUE),
    ])


def close_button(name, calls, pos=(-34, -34)):
    return round_button(name, "icon_close.png", 56, pos, calls, color=RED, anchor=(1, 1))


def title(name, value, y, size=44, color=GOLD):
    return text(name, value, (900, 60), (0, y), font=size, bold=True, color=color)


def sound_controller():
    """The sound switch's controller; it sits on an object that is active from the scene's start,
    so the stored setting applies at once even when the buttons are shown later."""
    return comp("SoundMte", {"soundON": ref("soundOn"), "soundOFF": ref("soundOff")}, id="sound")


def sound_switch(anchor=(1, 1), pos=(-60, -56), size=76, controller=True):
    """The sound switch's buttons: the on button mutes, the off button unmutes. The off button
    lies under the on button and stays shown: the on button hides it while sound is on (at the
    start the controller only hides the on button when the stored setting is "off")."""
    return obj("Sound Switch", [sound_controller()] if controller else [],
               rect=rect(anchor, None, (size, size), pos), children=[
                   round_button("Sound Off", "icon_sound_off.png", size, (0, 0), [call("sound", "audiolistenerON")],
                                color=RED, id="soundOff"),
                   round_button("Sound On", "icon_sound_on.png", size, (0, 0), [call("sound", "audiolistenerMUTe")],
                                color=GREEN, id="soundOn"),
               ])


def canvas(children):
    return obj("Canvas", [comp("Canvas", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})],
               rect=rect((0, 0), (1, 1), (0, 0)), children=children)


def ui_camera(background=(0.03, 0.06, 0.1, 1)):
    return obj("Main Camera", [comp("Camera", {"orthographic": True, "orthographicSize": 5,
                                               "backgroundColor": list(background)}),
                               comp("AudioListener")], position=(0, 0, -10), tag="MainCamera")


