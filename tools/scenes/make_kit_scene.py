#!/usr/bin/env python3
"""Writes assets/scenes/kit.json, the interface kit scene: two framed panels drawn as
nine-slice meshes (one stretches its frame, one tiles it) that resize together; a menu of
world-space buttons reached by mouse, touch and named controls; labels in the player's
language; a paragraph that wraps to its card; and a name field that takes typing.

Everything is a scene object in front of an orthographic camera, in world units (the view
is 10 units high, about 17.8 wide at 16:9). Edit here and run it again:
    python3 tools/scenes/make_kit_scene.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import ART, asset, comp, obj, ref  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
MATERIALS = "resources/materials"
TRANSLATOR = asset("resources/lang/demo.translator")

# The string table's entries this scene shows (tools/lang/main.cpp lists them).
S_LANGUAGE, S_NAME_PROMPT, S_TITLE, S_STRETCHED, S_TILED = 12, 13, 14, 15, 16
S_BIGGER, S_SMALLER, S_PARAGRAPH, S_HINTS, S_GREETING = 17, 18, 19, 20, 21

GOLD = [1.0, 0.84, 0.3, 1]
WHITE = [1, 1, 1, 1]
SOFT = [0.78, 0.86, 1.0, 1]
INK = [0.1, 0.14, 0.24, 1]


def words(index):
    return {"index": index, "translator": TRANSLATOR}


def label(name, position, value="", index=None, font=48, size=0.09, color=WHITE, anchor="MiddleCenter",
          alignment="Center", bold=False, order=20, id=None, extra=()):
    """A text mesh in the scene; with `index` its text comes from the string table."""
    fields = {"text": value, "fontSize": font, "characterSize": size, "anchor": anchor, "alignment": alignment,
              "fontStyle": "Bold" if bold else "Normal", "color": color, "sortingOrder": order}
    components = [comp("TextMesh", fields, id=id)]
    if index is not None:
        components.append(comp("TranslatableTextMesh", {"value": words(index)}))
    return obj(name, components + list(extra), position=position)


def rect(x, y, w, h):
    return {"x": x, "y": y, "width": w, "height": h}


def nine_slice(material, border, scale, stretch=True, region=(0, 0, 1, 1), order=0, id=None):
    return comp("NinesliceMeshRenderer", {"material": asset(f"{MATERIALS}/{material}.mat"), "scale": scale,
                                          "uvRegion": rect(*region), "border": rect(*border), "stretch": stretch,
                                          "stretchPartials": True, "doubleSided": False}, id=id)


def mesh_parts(order, material=None):
    """A mesh filter and renderer; a nine-slice renderer gives them its mesh and material."""
    fields = {"sortingOrder": order}
    if material:
        fields["sharedMaterial"] = asset(f"{MATERIALS}/{material}.mat")
    return [comp("MeshFilter"), comp("MeshRenderer", fields)]


def panel(name, position, stretch, id):
    """A framed panel whose frame is cut from kit_frame.png at a quarter on every side."""
    return obj(name, [*mesh_parts(0), nine_slice("kit_frame", (0.25, 0.25, 0.25, 0.25), 2.0, stretch, id=id + "#nine")],
               position=position, id=id)


UP_HALF = [[0, 0.5], [1, 0.5], [1, 1], [0, 1]]
DOWN_HALF = [[0, 0], [1, 0], [1, 0.5], [0, 0.5]]


def quad_button(name, position, size, caption_index, messages, hot_control, id):
    """A menu item whose face is a quad showing one half of kit_buttons.png: the top half up,
    the bottom half pressed. The face carries the collider; the label sits in front of it."""
    face = obj(name + " Face", [*mesh_parts(5, "kit_buttons"), comp("UVQuad"),
                                comp("VelmoraUIButton", {"uvsUp": UP_HALF, "uvsDown": DOWN_HALF}, id=id + "#button"),
                                comp("BoxCollider", {"size": [1, 1, 0.1]})],
               scale=(size[0], size[1], 1), id=id + "#face")
    return menu_item(name, position, size, face, caption_index, messages, hot_control, id)


def sliced_button(name, position, size, caption_index, messages, hot_control, id):
    """A menu item drawn as a nine-slice mesh from kit_key.png, whose two square halves are
    the up and the pressed look: the button stretches to any width with round corners."""
    face = obj(name + " Face", [*mesh_parts(5),
                                nine_slice("kit_key", (0.25, 0.25, 0.25, 0.25), 1.6, region=(0, 0.5, 1, 0.5)),
                                comp("VelmoraUIButton", {"ninesliceUp": rect(0, 0.5, 1, 0.5),
                                                         "ninesliceDown": rect(0, 0, 1, 0.5)}, id=id + "#button"),
                                comp("BoxCollider", {"size": [1, 1, 0.1]})],
               scale=(size[0], size[1], 1), id=id + "#face")
    return menu_item(name, position, size, face, caption_index, messages, hot_control, id)


def menu_item(name, position, size, face, caption_index, messages, hot_control, id):
    flash = {"name": "Flash", "type": "Object", "oarg": ref(id + "#button")}
    # Activated by its key, the item is highlighted as a click would have done.
    item = comp("GameMenuItem", {"messages": [flash] + messages, "hotControl": hot_control,
                                 "itemWhenActivated": ref(id + "#item")}, id=id + "#item")
    return obj(name, [item], position=position, id=id, children=[
        face,
        label(name + " Label", (0, 0.06, -0.1), index=caption_index, font=56, size=0.08, bold=True, order=30),
    ])


def control(name, positive, negative=(), caption=None):
    c = {"name": name, "type": "Keys", "positiveKeys": list(positive), "negativeKeys": list(negative)}
    if caption is not None:
        c["visName"] = words(caption)
    return c


def kit_scene():
    camera = obj("Main Camera", [comp("Camera", {"orthographic": True, "orthographicSize": 5,
                                                 "backgroundColor": [0.03, 0.06, 0.12, 1]}),
                                 comp("AudioListener"), comp("TouchProjector")],
                 position=(0, 0, -10), tag="MainCamera")
    backdrop = obj("Backdrop", [comp("SpriteRenderer", {"sortingOrder": -100}),
                                comp("PaintedSprite", {"bottom": [0.02, 0.05, 0.11, 1], "top": [0.1, 0.2, 0.36, 1],
                                                       "width": 64, "height": 36, "pixelsPerUnit": 3.6})],
                   position=(0, 0, 5))
    controls = obj("Controls", [comp("CustomInput", {"controlSets": [{"name": "Kit", "controls": [
        control("Resize", ["Up"], ["Down"], caption=S_BIGGER),
        control("Language", ["Tab"], caption=S_LANGUAGE),
    ]}]})])

    # Left: the two panels, resized together; each shows its name and size in its middle.
    left = -5.2
    panels = [
        panel("Stretched Panel", (left, 1.55, 0), True, "stretched"),
        label("Stretched Label", (left, 1.8, -0.1), index=S_STRETCHED, font=56, size=0.075, bold=True, color=GOLD),
        label("Stretched Size", (left, 1.2, -0.1), font=40, size=0.075, color=SOFT, id="stretchedSize"),
        panel("Tiled Panel", (left, -2.15, 0), False, "tiled"),
        label("Tiled Label", (left, -1.9, -0.1), index=S_TILED, font=56, size=0.075, bold=True, color=GOLD),
        label("Tiled Size", (left, -2.5, -0.1), font=40, size=0.075, color=SOFT, id="tiledSize"),
    ]

    # Middle: the menu. Up and Down are one named control read by its two edges, Tab another.
    menu = obj("Menu", [comp("GameMenu", {"currentItem": ref("bigger#item")}, id="menu")], children=[
        quad_button("Bigger", (0, 2.1, 0), (3.0, 1.5), S_BIGGER, [{"name": "Grow"}],
                    {"set": "Kit", "control": "Resize", "axisEdge": 1}, "bigger"),
        quad_button("Smaller", (0, 0.35, 0), (3.0, 1.5), S_SMALLER, [{"name": "Shrink"}],
                    {"set": "Kit", "control": "Resize", "axisEdge": -1}, "smaller"),
        sliced_button("Language", (0, -1.35, 0), (3.4, 1.0), S_LANGUAGE, [{"name": "SwitchLanguage"}],
                      {"set": "Kit", "control": "Language", "axisEdge": 0}, "language"),
        # The name field is an item too: a click gives it the typing.
        obj("Name Field", [comp("GameMenuItem", {"messages": [{"name": "EditName"}]})], position=(5.3, -1.85, 0),
            id="field", children=[
                obj("Name Frame", [*mesh_parts(4), nine_slice("kit_field", (0.25, 0.25, 0.25, 0.25), 1.2),
                                   comp("BoxCollider", {"size": [1, 1, 0.1]})], scale=(5.6, 0.95, 1)),
            ]),
    ])
    ring = obj("Highlight", [*mesh_parts(3), nine_slice("kit_glow", (0.33, 0.33, 0.33, 0.33), 1.4)],
               position=(0, 2.1, 0.05), id="ring")

    # Right: the wrapped paragraph in its card, and the name field.
    right = 5.3
    card = obj("Paragraph Card", [*mesh_parts(0), nine_slice("kit_frame", (0.25, 0.25, 0.25, 0.25), 2.0)],
               position=(right, 2.0, 0), scale=(6.2, 3.0, 1))
    paragraph = label("Paragraph", (right - 2.6, 3.05, -0.1), font=44, size=0.072, anchor="UpperLeft",
                      alignment="Left", color=WHITE, extra=[comp("ConstrainedTextMesh", {"targetWidth": 5.2},
                                                                 id="paragraph")])
    prompt = label("Name Prompt", (right, -1.05, -0.1), index=S_NAME_PROMPT, font=48, size=0.08, color=SOFT)
    field_text = label("Name", (right - 2.55, -1.85, -0.1), font=52, size=0.085, anchor="MiddleLeft",
                       alignment="Left", color=INK, order=25,
                       extra=[comp("EditableTextMesh", {"maxLength": 18}, id="name")])
    caret = label("Caret", (right - 2.55, -1.85, -0.1), "|", font=52, size=0.085, color=[0.9, 0.45, 0.1, 1],
                  anchor="MiddleCenter", order=26, id="caret")
    greeting = label("Greeting", (right, -2.75, -0.1), font=52, size=0.085, bold=True, color=GOLD, id="greeting")

    title = label("Title", (0, 4.3, -0.1), index=S_TITLE, font=72, size=0.11, bold=True, color=GOLD)
    language = label("Language Name", (8.4, 4.3, -0.1), font=40, size=0.075, color=SOFT, anchor="MiddleRight",
                     alignment="Right", id="languageName")
    hints = label("Hints", (0, -4.2, -0.1), index=S_HINTS, font=40, size=0.07, color=SOFT)

    conductor = comp("KitDemo", {
        "panels": [ref("stretched"), ref("tiled")], "sizeLabels": [ref("stretchedSize"), ref("tiledSize")],
        "smallSize": [3.8, 2.0], "largeSize": [6.2, 3.2], "sizes": 4, "startSize": 1,
        "paragraph": ref("paragraph"), "paragraphText": words(S_PARAGRAPH),
        "nameField": ref("name"), "caret": ref("caret"), "greeting": ref("greeting"),
        "greetingText": words(S_GREETING), "languageName": ref("languageName"),
        "menu": ref("menu"), "ring": ref("ring"), "ringMargin": 0.35,
    })
    kit = obj("Kit", [conductor], children=[*panels, menu, ring, card, paragraph, prompt, field_text, caret,
                                            greeting, title, language, hints])
    objects = [camera, backdrop, controls, kit]
    path = os.path.join(SCENES, "kit.json")
    with open(path, "w") as f:
        f.write("// The interface kit: nine-slice panels, world-space buttons in a menu, translated labels,\n"
                "// wrapped and editable text meshes. Up / Down resize the panels, Tab switches the language,\n"
                "// typing goes into the name field. Written by tools/scenes/make_kit_scene.py: edit it there.\n")
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    kit_scene()
