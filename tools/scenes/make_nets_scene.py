#!/usr/bin/env python3
"""Writes assets/scenes/nets.json, the practice nets: the match's ground, bowler, batter,
ball, deliveries and shots, its swing buttons and timing card, and the nets' own panel
(the delivery picker, slow motion, the way back) and swing strip.

It borrows the match scene's pieces (tools/scenes/make_match_scene.py) and the house
style (scene_kit.py). Edit here and run it again:  python3 tools/scenes/make_nets_scene.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_match_scene as m  # noqa: E402
from scene_kit import (ART, BLUE, GOLD, PANEL, RED, SOFT, WHITE, call, canvas, comp, image, obj, rect,  # noqa: E402
                       ref, round_button, text, wide_button)

OUT = os.path.join(m.ROOT, "assets", "scenes", "nets.json")

# The match's figures the nets do without: no fielders, no partner at the other end, no teams.
LEFT_OUT = {"Non-striker", "Teams", *(name for _, name, _ in m.FIELDERS)}

STRIP_HALF_WIDTH = 260  # canvas units from the best moment to either end of the strip
STRIP_SPAN = 0.2        # seconds the strip reaches either side of the best moment (the edges' far end)


def figures():
    return [o for o in m.figures() if o["name"] not in LEFT_OUT]


def nets_panel():
    """The delivery picker and the slow-motion switch, beside the way back."""
    slow = wide_button("Slow Motion", "SLOW MOTION OFF", (226, 58), (142, -14), [call("game", "ToggleSlowMotion")],
                       color=BLUE, font=17)
    slow["children"][-1]["components"][0]["id"] = "slowMotionLabel"
    return image("Nets Panel", (540, 118), (384, -72), (0, 1), PANEL, ART + "/ui/panel.png", children=[
        text("Nets Title", "PRACTICE NETS", (300, 30), (-94, 38), font=22, bold=True, color=GOLD),
        round_button("Previous Delivery", "icon_left.png", 44, (-232, -14), [call("game", "PreviousDelivery")],
                     color=BLUE),
        text("Delivery Name", "Random", (190, 36), (-118, -14), font=22, bold=True, tid="deliveryName"),
        round_button("Next Delivery", "icon_right.png", 44, (-4, -14), [call("game", "NextDelivery")], color=BLUE),
        slow,
    ])


def strip():
    """The last twelve swings around the best moment: early to the left, late to the right."""
    mark = obj("Strip Mark", [comp("Image", {"color": WHITE, "takesPresses": False,
                                             "sprite": {"asset": "resources/art/menu/button_round.png"}},
                                   id="stripMark")],
               rect=rect((0.5, 0.5), None, (24, 24), (0, 0)), children=[
                   text("Strip Mark Shape", "", (24, 24), (0, 0), font=13, bold=True, color=m.CUE_INK)])
    ticks = [image(f"Strip Tick {i}", (2, 14 if i % 2 else 22), (x, 0), color=[1, 1, 1, 0.35])
             for i, x in enumerate(range(-STRIP_HALF_WIDTH, STRIP_HALF_WIDTH + 1, STRIP_HALF_WIDTH // 2))]
    track = obj("Strip Track", [], rect=rect((0.5, 0.5), None, (2 * STRIP_HALF_WIDTH, 64), (0, -6)), id="stripTrack",
                children=[image("Strip Line", (2 * STRIP_HALF_WIDTH, 2), (0, 0), color=[1, 1, 1, 0.35]),
                          *ticks, image("Strip Best", (4, 60), (0, 0), color=GOLD), mark])
    return image("Swing Strip", (600, 136), (-316, -80), (1, 1), PANEL, ART + "/ui/panel.png", children=[
        text("Strip Title", "LAST 12 SWINGS", (300, 24), (0, 50), font=16, bold=True, color=SOFT),
        text("Strip Early", "EARLY", (100, 22), (-230, 50), font=15, bold=True, color=SOFT, align="MiddleLeft"),
        text("Strip Late", "LATE", (100, 22), (230, 50), font=15, bold=True, color=SOFT, align="MiddleRight"),
        text("Strip Best Label", "BEST MOMENT", (160, 20), (0, -52), font=13, color=GOLD),
        text("Strip Early End", f"{STRIP_SPAN:.1f} s", (80, 20), (-230, -52), font=13, color=SOFT,
             align="MiddleLeft"),
        text("Strip Late End", f"{STRIP_SPAN:.1f} s", (80, 20), (230, -52), font=13, color=SOFT, align="MiddleRight"),
        track,
    ], extra=[comp("SwingStrip", {"track": ref("stripTrack"), "markTemplate": ref("stripMark"),
                                  "palette": ref("swingFeedback"), "spanSeconds": STRIP_SPAN,
                                  "halfWidth": STRIP_HALF_WIDTH - 10, "topRow": 22, "rowStep": 4}, id="strip")])


def interface():
    return canvas([
        m.swing_controls(), m.swing_feedback(follows_match=False), nets_panel(), strip(),
        text("One Button Note", "ONE-BUTTON BATTING: every swing plays the best side", (540, 26), (384, -148),
             (0, 1), font=17, bold=True, color=SOFT, id="oneButtonNote", active=False),
        # Escape clicks the front "...Close" button: here the way back to the menu.
        round_button("Nets Close", "icon_back.png", 64, (58, -72), [call("game", "BackToMenu")], color=RED,
                     anchor=(0, 1)),
    ])


def controller():
    return obj("Nets", [comp("NetsController", {
        "pitchData": ref("pitchdata"), "hitdata": ref("hitdata"), "ball": ref("ball"),
        "batter": ref("batter"), "pitcher": ref("bowler"),
        "swingLeftAnimation": "SwingLeft", "swingRightAnimation": "SwingRight",
        "card": ref("swingFeedback"), "strip": ref("strip"), "deliveryName": ref("deliveryName"),
        "slowMotionLabel": ref("slowMotionLabel"), "oneButtonNote": ref("oneButtonNote"),
        "swingControls": ref("swingControls"),
    }, id="game")])


if __name__ == "__main__":
    scene = {"objects": [m.camera(), *m.field(), *figures(), controller(), interface(), m.batting_controls()]}
    with open(OUT, "w") as f:
        f.write("// The practice nets. Written by tools/scenes/make_nets_scene.py: edit it there.\n")
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", OUT)
