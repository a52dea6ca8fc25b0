#!/usr/bin/env python3
"""Writes assets/scenes/gallery.json, the component gallery: every motion, orientation,
layout and material component of the library at work in its own framed cell, with its
name under it. Props are pictures from assets/resources/art; the stagehands that keep
the exhibits going (Rewind, RopeBetween, FloatReadout, TextCycler, AgentPatrol, ArrowMesh)
are in demos/gallery_demo.h.

The camera is orthographic, 10 units high (about 17.8 wide at 16:9); the cells form a
grid of six columns and five rows. Edit here and run it again:
    python3 tools/scenes/make_gallery_scene.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import ART, asset, comp, obj, rect, ref  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
MATERIALS = "resources/materials"
UI = ART + "/ui"

COLUMNS = [-7.3, -4.38, -1.46, 1.46, 4.38, 7.3]
ROWS = [3.0, 1.25, -0.5, -2.25, -4.0]
CELL = (2.84, 1.68)
UNITS_TO_PIXELS = 72.0  # at 1280x720

WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.84, 0.3, 1]
SOFT = [0.78, 0.86, 1.0, 1]
QUAD_UVS = [[0, 0], [1, 0], [1, 1], [0, 1]]


def label(name, position, value, font=40, size=0.05, color=SOFT, bold=False, order=20, id=None, anchor="MiddleCenter",
          alignment="Center"):
    return obj(name, [comp("TextMesh", {"text": value, "fontSize": font, "characterSize": size, "anchor": anchor,
                                        "alignment": alignment, "fontStyle": "Bold" if bold else "Normal",
                                        "color": color, "sortingOrder": order}, id=id)], position=position)


def sprite(name, picture, position=(0, 0, 0), scale=1.0, order=5, color=WHITE, extra=(), id=None, rotation=None,
           children=()):
    s = scale if isinstance(scale, (list, tuple)) else (scale, scale, 1)
    return obj(name, [comp("SpriteRenderer", {"sprite": asset(f"{UI}/{picture}" if "/" not in picture else picture),
                                              "sortingOrder": order, "color": color}, id=id and id + "#renderer"),
                      *extra], position=position, scale=s, id=id, rotation=rotation, children=children)


def ball(name, position=(0, 0, 0), scale=1.6, extra=(), id=None):
    return sprite(name, ART + "/field/ball.png", position, scale, order=6, extra=extra, id=id)


def badge(name, position=(0, 0, 0), scale=0.5, extra=(), id=None, order=7):
    return sprite(name, "badge.png", position, scale, order=order, extra=extra, id=id)


def swing(amount, speed, offset=(0, 0, 0)):
    """A prop that swings about where it starts, on a sine wave per axis (it is the library's
    own SinwaveRigidbody on an object without a rigid body)."""
    return comp("SinwaveRigidbody", {"amount": list(amount), "speed": list(speed), "timeOffset": list(offset)})


def quad(name, material, scale, extra=(), order=5, id=None):
    return obj(name, [comp("MeshFilter"), comp("MeshRenderer", {"sharedMaterial": asset(f"{MATERIALS}/{material}.mat"),
                                                                "sortingOrder": order}, id=id and id + "#renderer"),
                      comp("UVQuad", {"uvs": QUAD_UVS}), *extra], scale=scale, id=id)


def cell(column, row, title, props):
    """A framed cell at the grid's column and row, its title at the bottom, the props above."""
    x, y = COLUMNS[column], ROWS[row]
    frame = obj(title + " Frame", [comp("MeshFilter"), comp("MeshRenderer", {"sortingOrder": 0}),
                                   comp("NinesliceMeshRenderer", {
                                       "material": asset(f"{MATERIALS}/kit_frame.mat"), "scale": 1.0,
                                       "border": {"x": 0.25, "y": 0.25, "width": 0.25, "height": 0.25},
                                       "stretch": False, "stretchPartials": True, "doubleSided": False})],
                position=(0, 0, 0.5), scale=(CELL[0], CELL[1], 1))
    # Long names are set smaller so that every name fits its cell.
    size = 0.052 if len(title) <= 19 else 0.052 * 19 / len(title)
    caption = label(title + " Name", (0, -0.6, -0.1), title, font=40, size=size, color=GOLD, bold=True)
    return obj(title, [], position=(x, y, 0), children=[frame, caption, *props])


def screen_fraction(column, row, dy=0.0):
    x, y = COLUMNS[column], ROWS[row] + dy
    return [(x + 8.8889) / 17.7778, (y + 5.0) / 10.0]


def anchors(column, row, dy, px, py):
    """The screen fraction of a point `px`, `py` pixels from the cell's centre (raised by `dy` units)."""
    x, y = pixels(column, row, dy)
    return [(640 + x + px) / 1280.0, (360 + y + py) / 720.0]


def pixels(column, row, dy=0.0):
    x, y = COLUMNS[column], ROWS[row] + dy
    return [x * UNITS_TO_PIXELS, y * UNITS_TO_PIXELS]


def motion_row():
    r = 0
    return [
        cell(0, r, "ConstantRotate", [
            sprite("Trophy", "trophy.png", (0, 0.15, 0), 0.42, extra=[
                comp("ConstantRotate", {"rotation": [0, 0, -90]})])]),
        cell(1, r, "ConstantScale", [
            ball("Growing Ball", (0, 0.15, 0), 1.0, extra=[comp("ConstantScale", {"speed": [2.2, 2.2, 0]}),
                                                           comp("Rewind", {"period": 1.2})])]),
        cell(2, r, "ConstantMotion", [
            ball("Drifting Ball", (-1.0, 0.15, 0), extra=[
                comp("ConstantMotion", {"motion": [1.6, 0, 0], "affectLocalPosition": True}),
                comp("Rewind", {"period": 1.25})])]),
        cell(3, r, "CopyPosition", [
            ball("Leader", (0, 0.05, 0), id="leader", extra=[swing((0.9, 0, 0), (2.0, 0, 0))]),
            badge("Copier", (0, 0.4, 0), 0.4, extra=[
                comp("CopyPosition", {"target": ref("leader"), "offset": [0, 0.38, 0]})])]),
        cell(4, r, "MoveTowards", [
            ball("Quarry", (0, 0.15, 0), id="quarry", extra=[swing((1.0, 0.3, 0), (1.3, 2.6, 0))]),
            badge("Chaser", (-1.0, 0.15, 0), 0.4, extra=[comp("MoveTowards", {"target": ref("quarry"), "speed": 1.0})])]),
        cell(5, r, "MoveTowards (lerp)", [
            ball("Lerp Quarry", (0, 0.15, 0), id="lerpQuarry", extra=[swing((1.0, 0.3, 0), (1.3, 2.6, 0))]),
            badge("Easer", (-1.0, 0.15, 0), 0.4, extra=[
                comp("MoveTowards", {"target": ref("lerpQuarry"), "speed": 0.35, "useLerp": True})])]),
    ]


def motion_row_two():
    r = 1
    return [
        cell(0, r, "Pendulate", [
            sprite("Swinging Flag", ART + "/stadium/flag_03.png", (0, 0.15, 0), 0.5, extra=[
                comp("Pendulate", {"range": [0, 0, 22], "speed": [0, 0, 2.6], "local": True})])]),
        cell(1, r, "SinwaveRigidbody", [
            ball("Bobbing Ball", (-0.5, 0.15, 0), extra=[swing((0, 0.35, 0), (0, 3.2, 0))]),
            ball("Weaving Ball", (0.5, 0.15, 0), extra=[swing((0.3, 0.3, 0), (2.0, 4.0, 0))])]),
        cell(2, r, "SpinRigidbody", [
            sprite("Spun Wheel", "wheel.png", (0, 0.15, 0), 0.9, extra=[
                comp("RigidBody", {"useGravity": False, "angularDrag": 0}),
                comp("SpinRigidbody", {"speed": [0, 0, -4]})])]),
        cell(3, r, "StackedSwivels", [
            sprite("Turret", "turret.png", (0, 0.05, 0.2), 0.7, order=5),
            obj("Yaw", [], position=(0, 0.1, 0), id="yaw", children=[
                obj("Pitch", [], id="pitch", children=[
                    obj("Barrel", [comp("MeshFilter"),
                                   comp("MeshRenderer", {"sharedMaterial": asset(f"{MATERIALS}/arrow.mat"),
                                                         "sortingOrder": 6}),
                                   comp("ArrowMesh", {"length": 0.75, "width": 0.36})])])]),
            ball("Aim Point", (0, 0.15, -1.0), id="aimPoint", extra=[swing((1.0, 0.35, 0), (1.4, 1.4, 0), (0, 1.5708, 0))]),
            obj("Swivels", [comp("StackedSwivels", {"swivelSpeed": 150, "rotateThisOnYAxis": ref("yaw"),
                                                    "rotateThisOnXAxis": ref("pitch"), "mode": "FollowTargetPosition",
                                                    "target": ref("aimPoint")})])]),
        cell(4, r, "Wheel", [
            sprite("Road", "panel.png", (0, -0.28, 0.1), (2.5, 0.12, 1), color=[0.45, 0.5, 0.6, 1], order=4,
                   extra=[comp("BoxCollider", {"size": [1, 1, 8]})]),
            obj("Cart", [comp("RigidBody", {"mass": 1, "freezeRotation": True, "drag": 0}),
                         comp("BoxCollider", {"size": [0.4, 0.2, 1.0], "center": [0, 0.05, 0], "friction": 0}),
                         comp("ConstantMotion", {"motion": [0, 0, 1.0], "applyLocalDirection": True,
                                                 "actAsVelocity": True, "velocityCatchUpRate": 6}),
                         comp("Rewind", {"period": 2.0}),
                         comp("Wheel", {"wheelCollider": ref("cartWheel"), "wheelModel": ref("cartWheelModel")})],
                position=(-0.9, 0.25, 0), rotation=[0, 0.7071068, 0, 0.7071068], children=[
                    sprite("Cart Body", "panel.png", (0, 0.12, 0), (0.9, 0.3, 1), color=[0.96, 0.56, 0.12, 1],
                           rotation=[0, -0.7071068, 0, 0.7071068], order=5),
                    obj("Cart Axle", [comp("WheelCollider", {"radius": 0.2, "suspensionDistance": 0.2}, id="cartWheel")],
                        position=(0, -0.05, 0)),
                    sprite("Cart Wheel", "wheel.png", (0, -0.1, 0), 0.42, rotation=[0, -0.7071068, 0, 0.7071068],
                           order=6, id="cartWheelModel"),
                ])]),
        cell(5, r, "MovementCausesRolling", [
            ball("Rolling Ball", (0, 0.1, 0), 2.4, extra=[swing((0.85, 0, 0), (1.6, 0, 0)),
                                                          comp("MovementCausesRolling", {"radius": 0.38})])]),
    ]


def orientation_row(camera):
    r = 2
    return [
        cell(0, r, "FaceCamera", [
            obj("Turntable", [comp("ConstantRotate", {"rotation": [0, 80, 0]})], position=(0, 0.15, 0), children=[
                sprite("Plain Trophy", "trophy.png", (-0.55, 0, 0), 0.33),
                sprite("Facing Trophy", "trophy.png", (0.55, 0, 0), 0.33, extra=[
                    comp("FaceCamera", {"backwards": True})])])]),
        cell(1, r, "LookAt", [
            obj("Pointer", [comp("MeshFilter"),
                            comp("MeshRenderer", {"sharedMaterial": asset(f"{MATERIALS}/arrow.mat"), "sortingOrder": 6}),
                            comp("ArrowMesh", {"length": 0.7, "width": 0.34}),
                            comp("LookAt", {"target": ref("lookTarget")})], position=(-0.2, 0.15, 0)),
            ball("Look Target", (0, 0.15, 0), id="lookTarget", extra=[swing((1.0, 0.4, 0), (1.2, 1.2, 0), (0, 1.5708, 0))])]),
        cell(2, r, "FaceDirectionOfMovement", [
            sprite("Runner", "arrow.png", (0, 0.15, 0), 0.8, extra=[
                swing((0.8, 0.36, 0), (2.0, 2.0, 0), (0, 1.5708, 0)),
                comp("FaceDirectionOfMovement", {"forward": [1, 0, 0]})])]),
        cell(3, r, "MaintainIdentityOrientation", [
            obj("Spinner", [comp("ConstantRotate", {"rotation": [0, 0, 100]})], position=(0, 0.15, 0), children=[
                sprite("Hub", "wheel.png", (0, 0, 0), 0.5),
                sprite("Upright Flag", ART + "/stadium/flag_05.png", (0.72, 0, 0), 0.35, extra=[
                    comp("MaintainIdentityOrientation")]),
                sprite("Tumbling Flag", ART + "/stadium/flag_05.png", (-0.72, 0, 0), 0.35, color=[1, 1, 1, 0.55])])]),
        cell(4, r, "MaintainRelativePosition", [
            ball("Followed", (0, 0.05, 0), id="followed", extra=[swing((0.8, 0.2, 0), (1.7, 3.0, 0))]),
            badge("Tag", (0.4, 0.35, 0), 0.38, extra=[
                comp("MaintainRelativePosition", {"toTarget": ref("followed"), "position": [0.35, 0.3, 0]})])]),
        cell(5, r, "AnchorToScreenPoint", [
            badge("Anchored", (0, 0, 0), 0.7, extra=[
                comp("AnchorToScreenPoint", {"ofCamera": ref(camera), "position": [*screen_fraction(5, r, 0.15), 10]})]),
            label("Anchor Note", (0, -0.32, -0.1), "at ({:.2f}, {:.2f}) of the screen".format(*screen_fraction(5, r, 0.15)),
                  font=32, size=0.05)]),
    ]


def layout_row(canvas_children):
    r = 3
    canvas_children += [
        obj("Inset Parent", [comp("Image", {"color": [0.2, 0.3, 0.5, 0.9], "takesPresses": False})],
            rect=rect((0.5, 0.5), None, (150, 50), pixels(3, r, 0.22)), children=[
                obj("Inset Child", [comp("Image", {"color": [0.96, 0.56, 0.12, 1], "takesPresses": False}),
                                    comp("RelativeOffset", {"minOffset": [0.1, 0.15], "maxOffset": [-0.1, -0.15]})],
                    rect=rect((0, 0), (1, 1), (0, 0)))]),
        # Laid out by anchors spanning 150 x 50 pixels plus offsets of (12, 8) at both corners; the
        # component moves the anchors by the lower offset and clears the offsets, so the
        # rectangle keeps its place and size with anchors alone.
        obj("Anchored Rect", [comp("Image", {"color": [0.2, 0.62, 0.32, 1], "takesPresses": False}),
                              comp("NoOffsetsOnRect", {"enableMove": True})],
            rect={"anchorMin": anchors(4, r, 0.22, -75 - 12, -25 - 8), "anchorMax": anchors(4, r, 0.22, 75 - 12, 25 - 8),
                  "sizeDelta": [0, 0], "anchoredPosition": [12, 8]}),
    ]
    return [
        cell(0, r, "ResizeBasedOnAspectRatio", [
            sprite("Designed Bar", "panel.png", (0, 0.32, 0), (1.2, 0.22, 1), color=[0.4, 0.45, 0.55, 1]),
            sprite("Resized Bar", "panel.png", (0, -0.02, 0), (1.2, 0.22, 1), color=[0.96, 0.56, 0.12, 1], extra=[
                comp("ResizeBasedOnAspectRatio", {"targetAspect": [4, 3], "effect": [1, 0, 0]})]),
            label("Aspect Note", (0, -0.3, -0.1), "made for 4:3, shown at 16:9", font=32, size=0.05)]),
        cell(1, r, "ConformToBounds", [
            badge("Corner A", (-0.8, -0.15, 0), 0.3, order=8, id="cornerA", extra=[swing((0.25, 0.12, 0), (1.3, 2.1, 0))]),
            badge("Corner B", (0.8, 0.42, 0), 0.3, order=8, id="cornerB", extra=[swing((0.3, 0.1, 0), (1.7, 1.1, 0))]),
            sprite("Conforming Panel", "panel.png", (0, 0.15, 0), (1, 0.5, 1), color=[0.22, 0.42, 0.8, 0.9], extra=[
                comp("ConformToBounds", {"minBounds": ref("cornerA"), "maxBounds": ref("cornerB")})])]),
        cell(2, r, "FramingRenderer", [
            label("Framed Text", (0, 0.15, -0.1), "Framing", font=48, size=0.07, color=WHITE, id="framedText",
                  order=22),
            obj("Text Frame", [comp("MeshFilter"), comp("MeshRenderer", {"sortingOrder": 21}),
                               comp("NinesliceMeshRenderer", {
                                   "material": asset(f"{MATERIALS}/kit_glow.mat"), "scale": 0.6,
                                   "border": {"x": 0.33, "y": 0.33, "width": 0.33, "height": 0.33}}),
                               comp("FramingRenderer", {"target": ref("framedText"), "frameSize": [0.45, 0.3, 1],
                                                        "offsetLocalToTarget": False})]),
            obj("Captions", [comp("TextCycler", {"target": ref("framedText"), "period": 1.4,
                                                 "texts": ["Framing", "Hi", "Wider text", "Six!"]})])]),
        cell(3, r, "RelativeOffset", [
            label("Inset Note", (0, -0.32, -0.1), "inset 10% by 15% of its parent", font=32, size=0.05)]),
        cell(4, r, "NoOffsetsOnRect", [
            label("Offsets Note", (0, -0.32, -0.1), "moved onto its anchors", font=32, size=0.05)]),
        cell(5, r, "AnimatedTiledSprite", [
            badge("Rope Start", (-1.0, 0.25, 0), 0.26, order=8, id="ropeStart", extra=[swing((0.1, 0.2, 0), (1.1, 1.7, 0))]),
            badge("Rope End", (0.9, 0.05, 0), 0.26, order=8, id="ropeEnd", extra=[swing((0.25, 0.2, 0), (0.9, 1.3, 0))]),
            obj("Bunting", [comp("SpriteRenderer", {"sortingOrder": 6}, id="bunting#renderer"),
                            comp("SpriteSheet", {"sourceTexture": asset(UI + "/bunting.png"),
                                                 "animations": [{"name": "Flutter", "frameFirst": 0, "frameLast": 3,
                                                                 "repeat": "Loop"}]}, id="bunting#sheet"),
                            comp("SpriteSheetGrid", {"columns": 4, "rows": 1, "frameCount": 4, "pixelsPerUnit": 100,
                                                     "pivot": [0, 0.5]}),
                            comp("AnimatedTiledSprite", {"sheet": ref("bunting#sheet"), "startAnimation": "Flutter",
                                                         "startSpeed": 0.25, "sprender": ref("bunting#renderer")}),
                            comp("RopeBetween", {"from": ref("ropeStart"), "to": ref("ropeEnd")})],
                position=(-1.0, 0.25, 0))]),
    ]


def material_row():
    r = 4
    return [
        cell(0, r, "AnimatedUV", [
            quad("Scrolling Boards", "gallery_boards", (2.4, 0.45, 1), extra=[
                comp("AnimatedUV", {"speed": [0.25, 0]})])]),
        cell(1, r, "AdvancedAnimatedUV", [
            obj("Frames", [], position=(0, 0.12, 0), children=[
                quad("Frame Grid", "gallery_frames", (0.9, 0.9, 1), extra=[
                    comp("AdvancedAnimatedUV", {"targetTextureProperty": "_MainTex",
                                                "frameZero": {"x": 0, "y": 0, "width": 0.25, "height": 0.25},
                                                "timePerFrame": 0.3, "atEnd": "Loop"})])])]),
        cell(2, r, "AnimateMaterial", [
            obj("Glowing Quad", [comp("AnimateMaterial", {"animations": [
                {"propertyName": "_Glow", "type": "Float", "style": "Sine", "variation": 0.45, "center": 0.5, "speed": 2.5},
                {"propertyName": "_Pulse", "type": "Float", "style": "Pong", "variation": 0.4, "center": 0.5, "speed": 0.8}]}),
                comp("FloatReadout", {"property": "_Glow", "bar": ref("glowBar"), "barScale": 1.6,
                                      "label": ref("glowLabel")}),
                comp("FloatReadout", {"property": "_Pulse", "bar": ref("pulseBar"), "barScale": 1.6,
                                      "label": ref("pulseLabel")})],
                position=(0, 0.15, 0), children=[
                    quad("Value Source", "gallery_plain", (0.01, 0.01, 1), order=1),
                    sprite("Glow Bar", "panel.png", (-0.95, 0, 0), (0.3, 0.5, 1), color=[1.0, 0.84, 0.3, 1],
                           id="glowBar"),
                    sprite("Pulse Bar", "panel.png", (0.25, 0, 0), (0.3, 0.5, 1), color=[0.3, 0.75, 1.0, 1],
                           id="pulseBar")]),
            label("Glow Value", (-0.45, 0.15, -0.1), "", font=30, size=0.045, id="glowLabel"),
            label("Pulse Value", (0.75, 0.15, -0.1), "", font=30, size=0.045, id="pulseLabel"),
            label("Style Note", (0, -0.32, -0.1), "a sine, and a band it bounces in", font=30, size=0.045)]),
        cell(3, r, "ColorCycler", [
            quad("Cycling Board", "gallery_plain", (2.0, 0.6, 1), extra=[
                comp("ColorCycler", {"colors": [[0.9, 0.2, 0.25, 1], [1, 0.8, 0.2, 1], [0.2, 0.7, 0.35, 1],
                                                [0.25, 0.45, 0.9, 1]], "colorsPerSecond": 1.0})])]),
        cell(4, r, "NavigationAgentEvents", [
            ball("Agent", (-0.95, 0.3, 0), extra=[
                comp("NavigationAgent", {"speed": 0.9}),
                comp("OnStartNavigateToPoint", {"point": [COLUMNS[4] + 0.95, ROWS[r] + 0.3, 0]}),
                comp("NavigationAgentEvents"),
                comp("AgentPatrol", {"points": [[COLUMNS[4] - 0.95, ROWS[r] + 0.3, 0], [COLUMNS[4] + 0.95, ROWS[r] + 0.3, 0]],
                                     "label": ref("agentEvents"), "lines": 2})]),
            label("Agent Events", (0, -0.1, -0.1), "", font=32, size=0.05, id="agentEvents")]),
        cell(5, r, "ConstantRotate (torque)", [
            sprite("Torqued Wheel", "wheel.png", (0, 0.15, 0), 0.9, extra=[
                comp("RigidBody", {"useGravity": False, "angularDrag": 0}),
                comp("ConstantRotate", {"rotation": [0, 0, -120]}),
                comp("Rewind", {"period": 4.0})])]),
    ]


def gallery_scene():
    camera = obj("Main Camera", [comp("Camera", {"orthographic": True, "orthographicSize": 5,
                                                 "backgroundColor": [0.03, 0.06, 0.12, 1]}, id="camera"),
                                 comp("AudioListener")], position=(0, 0, -10), tag="MainCamera")
    backdrop = obj("Backdrop", [comp("SpriteRenderer", {"sortingOrder": -100}),
                                comp("PaintedSprite", {"bottom": [0.02, 0.05, 0.11, 1], "top": [0.1, 0.2, 0.36, 1],
                                                       "width": 64, "height": 36, "pixelsPerUnit": 3.6})],
                   position=(0, 0, 5))
    title = label("Title", (0, 4.5, -0.1), "Component gallery", font=64, size=0.085, color=GOLD, bold=True)
    canvas_children = []
    cells = motion_row() + motion_row_two() + orientation_row("camera") + layout_row(canvas_children) + material_row()
    canvas = obj("Canvas", [comp("Canvas", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})],
                 rect=rect((0, 0), (1, 1), (0, 0)), children=canvas_children)
    objects = [camera, backdrop, title, *cells, canvas]
    path = os.path.join(SCENES, "gallery.json")
    with open(path, "w") as f:
        f.write("// The component gallery: each cell shows one component of the library at work, named under it.\n"
                "// Written by tools/scenes/make_gallery_scene.py: edit it there.\n")
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    gallery_scene()
