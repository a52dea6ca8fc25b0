#!/usr/bin/env python3
"""Writes assets/scenes/match.json, the match scene, from the layout and tables below.

The scene is data; this program only saves typing the repeated parts (eleven batter
rows, six ball cells, four fielders, fourteen shots, the delivery windows). Edit the
tables here and run it again:  python3 tools/scenes/make_match_scene.py

World: metres, the pitch runs along +z from the bowler's end (bowling crease at z = 0)
to the batter's end (stumps at z = 20.12); the camera stands behind the bowler.
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "scenes", "match.json")

from scene_kit import (ART, BLUE, MENU_ART, GOLD, GREEN, PANEL, PANEL_LIGHT, RED, SLATE, WHITE, asset, button, call, comp,  # noqa: F401
                       image, obj, panel, rect, ref, round_button, sound_controller, sound_switch, text, wide_button)
from options_screen import options_screen  # noqa: E402
FIG_PPU = 144 / 1.9          # figure frames are 144 px tall for a 1.9 m figure
SWING_CONTACT = (4 - 2 + 0.49) / 18.0  # a swing's contact frame comes this long after the tap
BAT = (0.25, 0.75, 18.55)    # where the bat meets the ball (the shot table's position)
RELEASE_DELAY = (6 + 0.49) / 18.0  # the bowler's release frame after the delivery is drawn

# ---------------------------------------------------------------------------------------
# Deliveries. Each: name, release point, velocity, constant force (swing or seam, newtons
# on a 0.16 kg ball), the side that plays it best, whether it hits the stumps. The time
# the ball reaches the bat (`arrive`) is measured by the match scene's test from the
# real flight; the windows below are laid around it.
# ---------------------------------------------------------------------------------------
DELIVERIES = [
    # name                     origin               velocity              force              best     stumps
    ("Good length, straight", (-0.35, 2.15, 1.2), (0.579, -1.2, 22.5), (0.0, 0.0, 0.0), "Either", True),
    ("Full and wide",         (-0.35, 2.15, 1.2), (1.353, -0.9, 23.5), (0.06, 0.0, 0.0), "Right", False),
    ("Short, leg side",       (-0.35, 2.15, 1.2), (0.186, -3.4, 21.0), (-0.05, 0.0, 0.0), "Left", False),
    ("Yorker",                (-0.35, 2.15, 1.2), (0.637, -0.35, 24.5), (0.0, 0.0, 0.0), "Either", True),
    ("Slower ball",           (-0.35, 2.2, 1.2), (0.356, 0.9, 15.5), (0.0, 0.0, 0.0), "Either", False),
    ("Outswinger",            (-0.35, 2.15, 1.2), (0.728, -1.1, 22.0), (0.14, 0.0, 0.0), "Right", False),
    ("Inswinger",             (-0.35, 2.15, 1.2), (0.618, -1.1, 22.0), (-0.12, 0.0, 0.0), "Left", True),
    ("Bouncer",               (-0.35, 2.2, 1.2), (0.621, -4.6, 24.0), (0.0, 0.0, 0.0), "Either", False),
    ("Quick, off stump",      (-0.35, 2.1, 1.2), (0.935, -1.6, 27.0), (0.0, 0.0, 0.0), "Right", True),
    ("Floater",               (-0.35, 2.3, 1.2), (0.116, 3.4, 14.0), (0.0, 0.0, 0.0), "Left", False),
]

# Arrival times at the bat, seconds after release, measured with the engine (see
# tests/game/match_scene_test.cpp, which fails when a delivery drifts from its value).
ARRIVALS = {}
ARRIVALS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "arrivals.json")
if os.path.exists(ARRIVALS_FILE):
    with open(ARRIVALS_FILE) as f:
        ARRIVALS = json.load(f)


def stumps_time(arrive):
    """When a delivery that hits the stumps breaks them: as the ball passes them, just
    after it passes the bat."""
    return round(arrive + 0.09, 3)


def windows(arrive, best, stumps):
    """The swing windows of one delivery, searched in order (the first match wins).

    The contact frame is what is timed: a perfect swing meets the ball within 40 ms of
    its arrival. Around that, on the right side: 40–90 ms off gives a four, 90–140 ms a
    three (late) or two (early), 140–200 ms an edge that is caught; further off, a miss.
    The wrong side only connects for a two when perfect, and edges otherwise. On a
    delivery that hits the stumps every window ends by the stumps time: a swing whose
    contact comes once the stumps are broken meets nothing, so one swing never both
    breaks the stumps and edges (or scores). The windows include their ends and a frame
    can fall exactly on the stumps time, so they close a millisecond before it.
    """
    a = arrive
    last = round(stumps_time(a) - 0.001, 3) if stumps else None
    side_six = {"Left": ("sixLeftFront", "sixLeftBack"), "Right": ("sixRightFront", "sixRightBack"),
                "Either": ("sixLeftFront", "sixRightBack")}[best]
    four = {"Left": "fourLeftWall", "Right": "fourRightWall", "Either": "fourRightWall"}[best]
    three = {"Left": "threeLeft", "Right": "threeRight", "Either": "threeLeft"}[best]
    two = {"Left": "twoLeftFielder", "Right": "twoRightFielder", "Either": "twoRightFielder"}[best]
    out_early = {"Left": "outLeft", "Right": "outRight", "Either": "outLeft"}[best]
    out_late = {"Left": "outLeft2", "Right": "outRight2", "Either": "outRight2"}[best]
    good = best
    wrong = {"Left": "Right", "Right": "Left", "Either": None}[best]
    w = []

    def add(lo, hi, side, hit):
        end = round(a + hi, 3) if last is None else min(round(a + hi, 3), last)
        w.append({"time": {"min": round(a + lo, 3), "max": end}, "onInputType": side, "hitType": hit})

    if wrong:
        add(-0.03, 0.03, wrong, "twoLeftFielder" if wrong == "Left" else "twoRightFielder")
        add(-0.12, 0.10, wrong, "outLeft" if wrong == "Left" else "outRight")
    add(-0.04, 0.0, good, side_six[0])
    add(0.0, 0.04, good, side_six[1])
    add(-0.09, -0.04, good, four)
    add(0.04, 0.09, good, four if not stumps else three)
    add(-0.14, -0.09, good, two)
    if not stumps:
        add(0.09, 0.14, good, three)
        add(0.14, 0.20, good, out_late)
    add(-0.20, -0.14, good, out_early)
    return w


def pitch_data():
    out = []
    for name, origin, velocity, force, best, stumps in DELIVERIES:
        arrive = ARRIVALS.get(name, 0.85)
        out.append({
            "name": name,
            "ballOrigin": list(origin),
            "ballVelocity": list(velocity),
            "ballForce": list(force),
            "strikeTimes": windows(arrive, best, stumps),
            "hitsWicket": stumps,
            "hitsWicketAtTime": stumps_time(arrive),
        })
    return out


# ---------------------------------------------------------------------------------------
# Shots, by outcome value 0–13: velocity and force from the bat.
# ---------------------------------------------------------------------------------------
SHOTS = [
    ("sixRightBack", (13.0, 17.0, 21.0), (0, 0, 0)),
    ("sixLeftBack", (-13.0, 17.0, 21.0), (0, 0, 0)),
    ("sixRightFront", (24.0, 15.0, -7.0), (0, 0, 0)),
    ("sixLeftFront", (-24.0, 15.0, -7.0), (0, 0, 0)),
    ("fourRightWall", (26.0, 1.2, -7.0), (0, 0, 0)),
    ("fourLeftWall", (-26.0, 1.2, -5.0), (0, 0, 0)),
    ("threeRight", (11.0, 7.0, 13.0), (0, 0, 0)),
    ("threeLeft", (-11.0, 7.0, 13.0), (0, 0, 0)),
    ("twoRightFielder", (11.5, 2.5, -6.5), (0, 0, 0)),
    ("twoLeftFielder", (-11.5, 2.5, -6.5), (0, 0, 0)),
    ("outLeft", (-2.5, 11.0, 2.0), (0, 0, 0)),
    ("outRight", (2.5, 11.0, 2.0), (0, 0, 0)),
    ("outRight2", (1.5, 1.0, 9.0), (0, 0, 0)),
    ("outLeft2", (-1.5, 1.0, 9.0), (0, 0, 0)),
]

FIELDERS = [  # field name in GameManager, object name, position
    ("fieldFarLeft", "Fielder Deep Left", (-24.0, 0.0, 44.0)),
    ("fieldLeft", "Fielder Left", (-12.0, 0.0, 12.5)),
    ("fieldRight", "Fielder Right", (12.0, 0.0, 12.5)),
    ("fieldFarRight", "Fielder Deep Right", (24.0, 0.0, 46.0)),
]

CENTRE = (0.0, 0.0, 10.0)  # the middle of the ground


# --- scene building helpers ------------------------------------------------------------

def sprite_figure(name, position, sheet, columns, frames, animations, start, material, id, speed=1.0, extra=()):
    return obj(name, [
        comp("SpriteRenderer", {"sharedMaterial": asset(material), "sortingOrder": 0, "facing": "Upright"},
             id=id + "#renderer"),
        comp("SpriteSheet", {"sourceTexture": asset(sheet), "animations": animations}, id=id + "#sheet"),
        comp("SpriteSheetGrid", {"columns": columns, "rows": 1, "frameCount": frames, "pixelsPerUnit": FIG_PPU,
                                 "pivot": [0.5, 0.02]}),
        comp("AnimatedSprite", {"sheet": ref(id + "#sheet"), "startAnimation": start, "startSpeed": speed,
                                "sprender": ref(id + "#renderer")}, id=id),
        *extra], position=position)


def anim(name, first, last, repeat="Loop", next=None, messages=()):
    a = {"name": name, "frameFirst": first, "frameLast": last, "repeat": repeat}
    if next:
        a["nextAnimation"] = next
    if messages:
        a["messages"] = [{"frame": f, "message": m} for f, m in messages]
    return a


# --- the field ---------------------------------------------------------------------------

def field():
    cx, cy, cz = CENTRE
    return [
        obj("Sky", [comp("MeshFilter"), comp("MeshRenderer", {"sharedMaterial": asset("resources/materials/sky.mat"),
                                                              "sortingOrder": -130}),
                    comp("BandMesh", {"innerRadius": 160, "outerRadius": 160, "innerHeight": 14, "outerHeight": 70,
                                      "segments": 48, "tiles": 6}),
                    # The clouds drift slowly round the ground.
                    comp("AnimatedUV", {"speed": [0.004, 0]})], position=CENTRE),
        obj("Outfield", [comp("MeshFilter"),
                         comp("MeshRenderer", {"sharedMaterial": asset("resources/materials/grass.mat"),
                                               "sortingOrder": -120}),
                         comp("GridMesh", {"size": [150, 150], "cellsX": 30, "cellsZ": 30, "repeat": True}),
                         ], position=CENTRE),
        obj("Ground", [comp("BoxCollider", {"size": [300, 1, 300], "bounciness": 0.85, "friction": 0.35})],
            position=(cx, -0.5, cz)),
        obj("Pitch", [comp("MeshFilter"),
                      comp("MeshRenderer", {"sharedMaterial": asset("resources/materials/pitch.mat"),
                                            "sortingOrder": -110}),
                      comp("GridMesh", {"size": [3.2, 25.6], "cellsX": 1, "cellsZ": 16, "repeat": False})],
            position=(0, 0.01, 10.06)),
        obj("Rope", [comp("MeshFilter"),
                     comp("MeshRenderer", {"sharedMaterial": asset("resources/materials/rope.mat"), "sortingOrder": -105}),
                     comp("BandMesh", {"innerRadius": 64.7, "outerRadius": 65.0, "innerHeight": 0.02,
                                       "outerHeight": 0.02, "segments": 120, "tiles": 200})], position=CENTRE),
        obj("Stands", [comp("MeshFilter"),
                       comp("MeshRenderer", {"sharedMaterial": asset("resources/materials/stands.mat"),
                                             "sortingOrder": -100}),
                       comp("BandMesh", {"innerRadius": 70, "outerRadius": 96, "innerHeight": 1.2, "outerHeight": 15,
                                         "segments": 72, "tiles": 24})], position=CENTRE),
        obj("Boards", [comp("MeshFilter"),
                       comp("MeshRenderer", {"sharedMaterial": asset("resources/materials/boards.mat"),
                                             "sortingOrder": -95}),
                       comp("BandMesh", {"innerRadius": 67, "outerRadius": 67, "innerHeight": 0, "outerHeight": 1.1,
                                         "segments": 96, "tiles": 48}),
                       # The advertising boards glow in turn through warm and cool tints.
                       comp("ColorCycler", {"colors": [[1, 1, 1, 1], [1, 0.9, 0.68, 1], [1, 1, 1, 1],
                                                       [0.78, 0.9, 1, 1]], "colorsPerSecond": 0.4})],
            position=CENTRE),
        # Struck balls vanish at the boards (along the ground) and in the stands (in the air).
        obj("Boundary Wall", [comp("ColliderRing", {"radius": 67, "height": 1.1, "thickness": 1.0, "count": 48,
                                                    "tag": "HideBall"})], position=CENTRE),
        obj("Stands Wall", [comp("ColliderRing", {"radius": 71, "height": 60, "thickness": 2.0, "count": 48,
                                                  "baseHeight": 1.1, "tag": "HideBall"})], position=CENTRE),
        # Unstruck deliveries end in the wicketkeeper's gloves behind the stumps.
        obj("Keeper Gloves", [comp("BoxCollider", {"size": [8, 3.2, 0.6]})], position=(0, 1.6, 23.5), tag="HideBall"),
        obj("Bowler End Stumps", [comp("SpriteRenderer", {"sprite": asset(ART + "/field/stumps.png"), "sortingOrder": 0,
                                                          "facing": "Upright"})],
            position=(0, 0.36, 0), scale=(0.75, 0.75, 1)),
        obj("Stumps", [comp("SpriteRenderer", {"sprite": asset(ART + "/field/stumps.png"), "sortingOrder": 0,
                                               "facing": "Upright"}, id="wicketImage")], position=(0, 0.36, 20.12), scale=(0.75, 0.75, 1)),
    ]


# The non-striker's celebration: the bat raised over one shoulder, then the other, a hop on each.
CELEBRATE = {"name": "Celebrate", "repeat": "Loop", "animationStyle": "Advanced",
             "complexFrames": [{"sprite": 2, "lengthInFrames": 5}, {"sprite": 8, "lengthInFrames": 5}]}
HOP_KEYS = [{"time": 0.0, "offset": [0, 0, 0]}, {"time": 0.14, "offset": [0, 0.22, 0]},
            {"time": 0.28, "offset": [0, 0, 0]}]


def figures():
    batter_anims = [anim("Stance", 0, 1),
                    anim("SwingLeft", 2, 7, "PlayAnimation", "Stance", [(4, "HitNow")]),
                    anim("SwingRight", 8, 13, "PlayAnimation", "Stance", [(10, "HitNow")])]
    bowler_anims = [anim("Idle", 0, 0), anim("Pitch", 0, 7, "PlayAnimation", "Idle", [(6, "PitchNow")])]
    fielder_anims = [anim("Ready", 0, 1), anim("Dive", 2, 5, "PlayAnimation", "Ready")]
    out = [
        sprite_figure("Batter", (0.3, 0, 18.9), ART + "/figures/batter.png", 14, 14, batter_anims, "Stance",
                      "resources/materials/batting_kit.mat", "batter", speed=0.15,
                      extra=[comp("PersonMessageHandler")]),
        sprite_figure("Non-striker", (2.3, 0, 1.8), ART + "/figures/batter.png", 14, 14,
                      [anim("Stance", 0, 1), CELEBRATE], "Stance", "resources/materials/batting_kit.mat",
                      "nonStrikerFigure", speed=0.12),
        sprite_figure("Bowler", (-0.55, 0, 0.9), ART + "/figures/bowler.png", 8, 8, bowler_anims, "Idle",
                      "resources/materials/fielding_kit.mat", "bowler", extra=[comp("PersonMessageHandler")]),
    ]
    # The non-striker carries the keyframe animator that scripptttt's Animation6 switches on for
    # five seconds after every six (ShotEvents on the Game object); while it is on, the figure
    # waves the bat over its head and hops (AnimatorMotion).
    out[1]["id"] = "batsmen"
    out[1]["components"] += [comp("Animator", enabled=False),
                             comp("AnimatorMotion", {"animation": "Celebrate", "animationSpeed": 1.0,
                                                     "restAnimation": "Stance", "restSpeed": 0.12,
                                                     "keys": HOP_KEYS})]
    for field_name, name, pos in FIELDERS:
        out.append(sprite_figure(name, pos, ART + "/figures/fielder.png", 6, 6, fielder_anims, "Ready",
                                 "resources/materials/fielding_kit.mat", field_name, speed=0.2,
                                 extra=[comp("BoxCollider", {"size": [1.2, 1.9, 1.0], "center": [0, 0.95, 0]}),
                                        comp("OnHitByBallAnimate", {"animation": "Dive"})]))
    # The ball is drawn square to the camera whatever its spin; its shadow lies on the
    # pitch under it, and a struck ball leaves a short streak.
    out.append(obj("Ball", [
        comp("SpriteRenderer", {"sprite": asset(ART + "/field/ball.png"), "sortingOrder": 2, "facing": "Camera"}),
        comp("SphereCollider", {"radius": 0.122, "bounciness": 0.62, "friction": 0.4}),
        comp("RigidBody", {"mass": 0.16, "drag": 0.0, "angularDrag": 0.2}),
        comp("ConstantForce"),
        comp("Ball", id="ball"),
    ], position=(0, -5, 0), scale=(0.9, 0.9, 0.9), active=False, id="ballObject", children=[
        obj("Ball Shadow", [comp("BallShadow", {"sortingOrder": -90})]),
        obj("Ball Trail", [comp("BallTrail", {"sortingOrder": 1})]),
    ]))
    out.append(obj("Shot Start", [comp("HitData", {"hits": [{"name": n, "ballVelocity": list(v), "ballForce": list(f)}
                                                          for n, v, f in SHOTS]}, id="hitdata")],
                   position=BAT))
    out.append(obj("Deliveries", [comp("PitchData", {"pitches": pitch_data()}, id="pitchdata")]))
    out.append(obj("Teams", [comp("TeamData", {"readFrom": asset("resources/roster.txt")})]))
    return out


def camera():
    """High behind the bowler on a long lens, as television frames a delivery: the striker
    stands large between the top panels, and the whole flight from the bowler's hand to
    the bat lies between them and the batters panel. BallCamera turns it onto a struck
    ball and widens the view, then brings it back before the next ball."""
    target = (0.0, 0.75, 15.5)
    position = (0.0, 6.5, -24.0)
    d = [t - p for t, p in zip(target, position)]
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return obj("Main Camera", [comp("Camera", {"orthographic": False, "fieldOfView": 10.5, "nearClipPlane": 0.3,
                                               "farClipPlane": 400, "backgroundColor": [0.55, 0.75, 0.95, 1]}),
                               comp("AudioListener"),
                               comp("BallCamera", {"ball": ref("ballObject"), "followFieldOfView": 30})],
               position=position, rotation=[round(pitch, 3), 0, 0], tag="MainCamera")


# --- the interface -------------------------------------------------------------------------

def shadow(name, target, size, pos, font=24, color=WHITE, bold=False, anchor=(0.5, 0.5), align="MiddleCenter",
           sid=None):
    """A text that mirrors another text widget (the same value shown in a second place)."""
    return text(name, "", size, pos, anchor, font, align, color, bold,
                extra=[comp("ShadowTextMesh", {"shadowTarget": ref(target)} if target else None, id=sid)])


def scoreboard():
    cells = [obj(f"Ball {i + 1}", [comp("Image", {"color": [1, 1, 1, 0.16], "takesPresses": False,
                                                 "sprite": asset(ART + "/ui/panel.png"), "imageType": "Sliced",
                                                 "border": [16, 16, 16, 16], "pixelsPerUnitMultiplier": 1.5})],
                 rect=rect((0.5, 0.5), None, (44, 44), (-135 + i * 54, -14)),
                 children=[text(f"Ball {i + 1} Runs", "-", (44, 44), (0, 0), font=24, bold=True,
                                tid=f"cell{i}"), wicket_mark(i)]) for i in range(6)]
    return obj("Scoreboard", [], rect=rect((0, 0), (1, 1), (0, 0)), id="scoreboard", active=False, children=[
        round_button("Pause Button", "icon_pause.png", 64, (-52, -228), [call("pausePanel", "EnableObject")],
                     anchor=(1, 1)),
        sound_switch(pos=(-134, -228), size=64, controller=False),
        # The top panels leave the advert banner's strip free at the top of the screen.
        image("Score Panel", (600, 118), (316, -127), (0, 1), PANEL, ART + "/ui/panel.png", children=[
            text("Team Short", "", (120, 50), (-220, 22), font=34, bold=True, color=GOLD, tid="teamShort"),
            text("Runs", "0", (120, 60), (-110, 22), font=50, bold=True, align="MiddleRight", tid="runs"),
            text("Slash", "/", (24, 60), (-38, 22), font=40),
            text("Wickets", "0", (60, 60), (-2, 22), font=40, bold=True, align="MiddleLeft", tid="wickets"),
            text("Overs Label", "OVERS", (90, 24), (90, 40), font=16, color=[0.75, 0.85, 1, 1]),
            text("Overs", "0.0", (90, 40), (90, 12), font=30, bold=True, tid="overs"),
            text("Target Label", "TARGET", (90, 24), (200, 40), font=16, color=[0.75, 0.85, 1, 1]),
            text("Target", "", (90, 40), (200, 12), font=30, bold=True, color=GOLD, tid="target"),
            text("Versus", "v", (30, 30), (-220, -28), font=20, color=[0.75, 0.85, 1, 1]),
            text("Opponent Short", "", (120, 30), (-160, -28), font=22, bold=True, tid="opponentShort"),
            text("Rate Label", "RUNS PER BALL", (170, 26), (40, -30), font=16, color=[0.75, 0.85, 1, 1]),
            text("Run Rate", "0", (80, 30), (150, -30), font=22, bold=True, tid="runRate"),
        ]),
        image("Over Panel", (360, 118), (-196, -127), (1, 1), PANEL, ART + "/ui/panel.png", children=[
            text("Over Label", "THIS OVER", (200, 26), (0, 36), font=18, color=[0.75, 0.85, 1, 1]),
            *cells,
        ]),
        image("Batters Panel", (760, 64), (0, 48), (0.5, 0), PANEL, ART + "/ui/panel.png", children=[
            image("Striker Mark", (12, 12), (-352, 12), color=GOLD),
            text("Striker", "", (230, 30), (-215, 12), font=24, bold=True, align="MiddleLeft", tid="striker"),
            shadow("Striker Runs", None, (60, 30), (-55, 12), font=26, bold=True, color=GOLD, sid="strikerRuns"),
            text("Non-striker", "", (230, 30), (-215, -16), font=20, align="MiddleLeft", tid="nonStriker"),
            shadow("Non-striker Runs", None, (60, 30), (-55, -16), font=20, sid="nonStrikerRuns"),
            text("Bowler Label", "BOWLING", (120, 24), (120, 14), font=16, color=[0.75, 0.85, 1, 1]),
            text("Bowler", "", (260, 30), (230, -12), font=22, bold=True, tid="bowlerName"),
        ]),
    ])


# --- outcome cues ------------------------------------------------------------------------
# Every outcome reads by its words and a shape, never by colour alone: the swing readout
# names the outcome beside its shape (SwingFeedback.OutcomeShape), and a wicket's ball cell,
# which shows no runs, carries a cross.
CUE_INK = [0.06, 0.12, 0.22, 1]  # shapes on a coloured badge
CUE_SOFT = [0.82, 0.88, 1, 1]


def round_badge(name, diameter, pos, color, children=(), iid=None, id=None, active=None):
    """A glossy disc, the round buttons' face, tinted."""
    return obj(name, [comp("Image", {"color": color, "takesPresses": False,
                                     "sprite": asset(MENU_ART + "/button_round.png")}, id=iid)],
               rect=rect((0.5, 0.5), None, (diameter, diameter), pos), children=children, id=id, active=active)


def wicket_mark(i):
    return round_badge(f"Ball {i + 1} Wicket", 20, (17, 17), [0.95, 0.35, 0.35, 1], id=f"wicketMark{i}", active=False,
                       children=[text(f"Ball {i + 1} Wicket Cross", "\u2716", (20, 20), (0, 0), font=12, bold=True,
                                      color=WHITE)])


def swing_feedback(follows_match=True):
    """The card beside the batter after each swing: the outcome's shape on a badge of its
    colour, the outcome in words, and the timing against the side's best moment. A card that
    does not follow the match (the nets') shows what its controller gives it, and marks no
    wickets."""
    # At the right, between the pause button and the right swing button: clear of the
    # ball's flight (which the camera keeps in the middle) and of the OUT! banner.
    card = image("Swing Readout", (300, 88), (470, -14), (0.5, 0.5), PANEL, ART + "/ui/panel.png", id="swingReadout",
                 active=False, children=[
                     round_badge("Readout Badge", 64, (-106, 0), WHITE, iid="readoutBadge", children=[
                         text("Readout Shape", "", (64, 64), (0, 1), font=36, bold=True, color=CUE_INK,
                              tid="readoutShape")]),
                     text("Readout Outcome", "", (200, 44), (48, 15), font=36, bold=True, align="MiddleLeft",
                          tid="readoutOutcome"),
                     text("Readout Timing", "", (200, 28), (48, -21), font=22, bold=True, align="MiddleLeft",
                          color=CUE_SOFT, tid="readoutTiming"),
                 ])
    fields = {"card": ref("swingReadout"), "badge": ref("readoutBadge"), "shape": ref("readoutShape"),
              "outcome": ref("readoutOutcome"), "timing": ref("readoutTiming")}
    if follows_match:
        fields["wicketMarks"] = [ref(f"wicketMark{i}") for i in range(6)]
    else:
        fields["followsMatch"] = False
    return obj("Swing Feedback", [comp("SwingFeedback", fields, id=None if follows_match else "swingFeedback")],
               rect=rect((0, 0), (1, 1), (0, 0)), children=[card])


def swing_controls():
    return obj("Swing Controls", [], rect=rect((0, 0), (1, 1), (0, 0)), id="swingControls", active=False, children=[
        button("Swing Left", "", (150, 150), (110, 120), [call("game", "SwingLeft")], anchor=(0, 0),
               color=(1, 1, 1, 0.92), sprite=ART + "/ui/button_left.png"),
        button("Swing Right", "", (150, 150), (-110, 120), [call("game", "SwingRight")], anchor=(1, 0),
               color=(1, 1, 1, 0.92), sprite=ART + "/ui/button_right.png"),
        text("Swing Hint", "Swing with the buttons or the arrow keys", (600, 30), (0, 100), (0.5, 0), font=20,
             color=[1, 1, 1, 0.8]),
    ])


def batting_order():
    columns = [("Batter", -330, 220, "MiddleLeft"), ("", -130, 230, "MiddleLeft"), ("R", 40, 60, "MiddleCenter"),
               ("B", 100, 60, "MiddleCenter"), ("SR", 175, 90, "MiddleCenter"), ("4s", 250, 50, "MiddleCenter"),
               ("6s", 305, 50, "MiddleCenter"), ("FOW", 370, 70, "MiddleCenter")]
    header = [text(f"Header {i}", h, (w, 26), (x, 162), font=16, align=a, color=[0.75, 0.85, 1, 1])
              for i, (h, x, w, a) in enumerate(columns)]
    row_cells = [("Name", "tName", -330, 220, "MiddleLeft", True), ("Out Reason", "tOutReason", -130, 230, "MiddleLeft", False),
                 ("Runs", "tRuns", 40, 60, "MiddleCenter", True), ("Balls", "tBalls", 100, 60, "MiddleCenter", False),
                 ("Strike Rate", "tSR", 175, 90, "MiddleCenter", False), ("Fours", "tFours", 250, 50, "MiddleCenter", False),
                 ("Sixes", "tSixes", 305, 50, "MiddleCenter", False), ("Fall", "tFOW", 370, 70, "MiddleCenter", False)]
    row_children = [image("Highlight", (860, 28), (0, 0), color=[1.0, 0.8, 0.25, 0.28], id="rowHighlight"),
                    *[text(n, "", (w, 28), (x, 0), font=18, align=a, bold=b, tid="row#" + f) for n, f, x, w, a, b in row_cells]]
    panel_fields = {f: ref("row#" + f) for _, f, *_ in row_cells}
    panel_fields.update({"colorThisToShowOutStatus": ref("rowBack"), "enableToHighlight": ref("rowHighlight")})
    row = obj("Batter Row", [comp("Image", {"color": [1, 1, 1, 0.07], "takesPresses": False}, id="rowBack"),
                            comp("BatterPanel", panel_fields, id="rowTemplate")],
              rect=rect((0, 0.9), (1, 1), (0, 0)), children=row_children)
    container = obj("Rows", [], rect=rect((0.5, 0.5), None, (880, 330), (0, -18)), id="rows", children=[row])
    # Between the top panels and the batters panel, so the score stays in sight.
    return image("Batting Order", (940, 446), (0, -53), (0.5, 0.5), PANEL, ART + "/ui/panel.png",
                 id="battingOrder", active=False, children=[
                     # The title reads "<batting side> v <opponent>": the opponent's name is
                     # the controller's own text (UIInfo.opposingTeamName), shown before every ball.
                     shadow("Batting Title", "teamName", (420, 44), (-235, 196), font=30, bold=True, color=GOLD,
                            align="MiddleRight"),
                     text("Batting Versus", "v", (50, 44), (0, 196), font=24, color=[0.75, 0.85, 1, 1]),
                     text("Opponent Name", "", (420, 44), (235, 196), font=30, bold=True, align="MiddleLeft",
                          tid="opponentName"),
                     *header, container,
                     text("Order Hint", "Tap to face the next ball", (600, 30), (0, -202), font=20,
                          color=[1, 1, 1, 0.85], tid="orderHint"),
                 ])


def announcements():
    # Both low in the middle, under the ball's flight and above the swing hint: the runs of
    # a shot and OUT! never show together.
    return [
        # The controller shows and hides the text's own object (UIInfo.scoreThisHit), so its
        # holder stays active and the text starts hidden.
        obj("Score This Hit", [], rect=rect((0.5, 0.5), None, (400, 160), (0, -170)), id="scoreThisHit",
            children=[text("Score This Hit Text", "", (400, 160), (0, 0), font=110, bold=True, color=GOLD,
                           tid="scoreThisHitText", active=False)]),
        image("Out Banner", (460, 120), (0, -170), (0.5, 0.5), [0.75, 0.08, 0.08, 0.92], ART + "/ui/panel.png",
              id="outBanner", active=False, children=[text("Out Text", "OUT!", (440, 110), (0, 0), font=84, bold=True)]),
    ]


LOST_JOIN = 97   # where the lost panel's words end, from the panel's middle
LOST_SPACE = 7   # a space at the line's font size


def result_panels():
    def panel(name, id, title, title_color, lines, hint_id, extra=()):
        return image(name, (720, 400), (0, 0), (0.5, 0.5), PANEL, ART + "/ui/panel.png", id=id, active=False,
                     children=[text(name + " Title", title, (680, 80), (0, 130), font=56, bold=True, color=title_color),
                               *lines, *extra,
                               text(name + " Hint", "Tap to continue", (600, 30), (0, -160), font=20,
                                    color=[1, 1, 1, 0.85], tid=hint_id)])
    return [
        panel("Won", "winPanel", "You won!", GOLD,
              [shadow("Won Score", "runs", (300, 70), (0, 20), font=64, bold=True),
               text("Won Line", "runs - target passed", (500, 30), (0, -40), font=22)], "winHint"),
        panel("Lost", "lossPanel", "You lost", [1, 0.55, 0.5, 1],
              [shadow("Lost Score", "runs", (300, 70), (0, 20), font=64, bold=True),
               # One line: the words end and the target begins at one point, a space apart,
               # whatever the target's width; the point centres a two-digit target's line.
               text("Lost Line", "runs - the target was", (360, 30), (LOST_JOIN - 180, -40), font=22,
                    align="MiddleRight"),
               shadow("Lost Target", "target", (100, 30), (LOST_JOIN + LOST_SPACE + 50, -40), font=22, bold=True,
                      color=GOLD, align="MiddleLeft")], "lossHint"),
        panel("Champions", "victoryPanel", "Champions!", GOLD,
              [image("Trophy", (170, 170), (0, -10), sprite=ART + "/ui/trophy.png", color=WHITE)], "victoryHint"),
    ]


def bracket(prefix, x, y, w=230):
    kids = []
    for k in (1, 2):
        yy = 16 if k == 1 else -16
        kids += [text(f"{prefix} Team {k}", "?", (w - 40, 28), (-14, yy), font=18, align="MiddleLeft", tid=f"{prefix}-t{k}"),
                 image(f"{prefix} Win {k}", (16, 16), (w / 2 - 22, yy), color=[0.3, 0.9, 0.35, 1], id=f"{prefix}-win{k}",
                       active=False),
                 image(f"{prefix} Loss {k}", (16, 16), (w / 2 - 22, yy), color=[0.9, 0.3, 0.3, 1], id=f"{prefix}-loss{k}",
                       active=False)]
    return image(prefix, (w, 70), (x, y), color=PANEL_LIGHT, sprite=ART + "/ui/panel.png", children=kids)


def between_panels():
    common = [text("Next Label", "NEXT OPPONENT", (300, 26), (0, 140), font=18, color=[0.75, 0.85, 1, 1]),
              shadow("Next Opponent", "opponentName", (600, 50), (0, 104), font=36, bold=True),
              text("Record Label", "WON        LOST", (300, 26), (-190, 60), font=18, color=[0.75, 0.85, 1, 1])]
    pool = image("Between Pool Matches", (760, 420), (0, 0), (0.5, 0.5), PANEL, ART + "/ui/panel.png", id="poolPanel",
                 active=False, children=[
                     text("Pool Title", "Tournament - pool stage", (700, 50), (0, 180), font=34, bold=True, color=GOLD),
                     text("Pool Next Label", "NEXT OPPONENT", (300, 26), (0, 120), font=18, color=[0.75, 0.85, 1, 1]),
                     shadow("Pool Next Opponent", "opponentName", (600, 50), (0, 84), font=36, bold=True),
                     text("Pool Wins Label", "WINS", (120, 26), (-120, 20), font=18, color=[0.75, 0.85, 1, 1]),
                     text("Pool Wins", "0", (120, 50), (-120, -16), font=40, bold=True, tid="wins"),
                     text("Pool Losses Label", "LOSSES", (120, 26), (120, 20), font=18, color=[0.75, 0.85, 1, 1]),
                     text("Pool Losses", "0", (120, 50), (120, -16), font=40, bold=True, tid="losses"),
                     text("Pool Target Label", "TARGET", (160, 26), (0, -70), font=18, color=[0.75, 0.85, 1, 1]),
                     shadow("Pool Target", "target", (160, 44), (0, -100), font=34, bold=True, color=GOLD),
                     text("Pool Hint", "Tap to play", (600, 30), (0, -180), font=20, color=[1, 1, 1, 0.85],
                          tid="poolHint"),
                 ])
    brackets = [bracket(f"QF{i}", -370, 120 - i * 84) for i in range(4)]
    brackets += [bracket(f"SF{i}", 0, 78 - i * 168) for i in range(2)]
    brackets += [bracket("Final", 370, -6)]
    finals = image("Between Finals Matches", (1160, 520), (0, -10), (0.5, 0.5), PANEL, ART + "/ui/panel.png",
                   id="finalsPanel", active=False, children=[
                       text("Finals Title", "Tournament - knock-out stage", (800, 50), (0, 226), font=34, bold=True,
                            color=GOLD),
                       text("QF Label", "QUARTER-FINALS", (260, 26), (-370, 180), font=18, color=[0.75, 0.85, 1, 1]),
                       text("SF Label", "SEMI-FINALS", (260, 26), (0, 180), font=18, color=[0.75, 0.85, 1, 1]),
                       text("Final Label", "FINAL", (260, 26), (370, 180), font=18, color=[0.75, 0.85, 1, 1]),
                       *brackets,
                       text("Finals Next Label", "NEXT", (120, 26), (370, -150), font=18, color=[0.75, 0.85, 1, 1]),
                       shadow("Finals Next Opponent", "opponentName", (360, 40), (370, -182), font=26, bold=True),
                       text("Finals Hint", "Tap to play", (600, 30), (0, -236), font=20, color=[1, 1, 1, 0.85],
                            tid="finalsHint"),
                   ])
    return [pool, finals]


def team_selection():
    card = obj("Team Card", [comp("TeamPanel", {"setJerseyColor": ref("cardJersey"), "teamName": ref("cardName")},
                                  id="cardTemplate")],
               rect=rect((0, 0.5), None, (76, 250), (0, 0)), children=[
                   image("Card Back", (72, 246), (0, 0), color=PANEL_LIGHT, sprite=ART + "/ui/panel.png"),
                   image("Jersey", (56, 56), (0, 80), color=WHITE, sprite=ART + "/ui/panel.png", iid="cardJersey"),
                   text("Card Name", "", (72, 48), (0, 22), font=11, bold=True, tid="cardName"),
                   # The buttons are touch-sized: 48 canvas pixels tall.
                   button("Bat Button", "BAT", (64, 48), (0, -32), [call("cardTemplate", "SetBattingTeamToThis")],
                          font=16, color=(0.2, 0.6, 0.3, 1)),
                   button("Face Button", "FACE", (64, 48), (0, -88), [call("cardTemplate", "SetFieldingTeamToThis")],
                          font=16, color=(0.25, 0.4, 0.75, 1)),
               ])
    row = obj("Team Cards", [comp("TeamListPanel", {"teamPanelTemplate": ref("cardTemplate")})],
              rect=rect((0.5, 0.5), None, (1216, 250), (-608, 30), pivot=(0, 0.5)), children=[card])
    return image("Team Selection", (1260, 640), (0, -20), (0.5, 0.5), [0.04, 0.09, 0.17, 0.9], ART + "/ui/panel.png",
                 id="selection", children=[
                     text("Selection Title", "Choose your side", (800, 60), (0, 270), font=44, bold=True, color=GOLD),
                     text("Selection Help", "BAT picks the team you play; FACE picks the opponent (or leave it to chance)",
                          (1100, 30), (0, 226), font=20, color=[0.85, 0.9, 1, 1]),
                     row,
                     text("Selection Status", "", (1100, 34), (0, -120), font=24, bold=True, tid="setupStatus"),
                     button("Quick Match", "QUICK MATCH", (300, 70), (-170, -220), [call("setup", "QuickMatch")]),
                     button("Tournament", "TOURNAMENT", (300, 70), (170, -220), [call("setup", "Tournament")],
                            color=(0.85, 0.25, 0.3, 1)),
                     round_button("Back To Menu", "icon_home.png", 60, (46, -46), [call("matchMenu", "Menu")],
                                  anchor=(0, 1), color=RED),
                 ])


def pause_panel():
    """Over the match while shown: its Pauser stops game time, so the ball and every timer wait."""
    return obj("Pause", [comp("Image", {"color": [0.01, 0.03, 0.07, 0.72], "takesPresses": True}),
                         comp("Pauser"), comp("EventStuff", id="pausePanel")],
               rect=rect((0, 0), (1, 1), (0, 0)), active=False, children=[
        # The card reaches below the first three buttons for OPTIONS; they keep their places on the screen.
        panel("Pause Card", (520, 548), (0, -44), backdrop=False, children=[
            text("Pause Title", "PAUSED", (400, 70), (0, 204), font=54, bold=True, color=GOLD),
            wide_button("Resume", "RESUME", (320, 74), (0, 104), [call("pausePanel", "DisableObject")], color=GREEN,
                        icon="icon_play.png"),
            wide_button("Restart", "RESTART", (320, 74), (0, 10), [call("reload", "ReloadScene")], color=SLATE,
                        icon="icon_replay.png"),
            wide_button("Menu", "MENU", (320, 74), (0, -84), [call("matchMenu", "Menu")], color=RED,
                        icon="icon_home.png"),
            wide_button("Pause Options", "OPTIONS", (320, 74), (0, -178), [call("options", "Open")], color=BLUE,
                        icon="icon_settings.png"),
            text("Pause Quit Hint", "Press Esc again to quit", (440, 30), (0, -240), font=20,
                 color=[0.85, 0.9, 1, 1]),
        ]),
    ])


def ui():
    hints = ["orderHint", "poolHint", "finalsHint", "lossHint", "winHint", "victoryHint"]
    return obj("Interface", [comp("Canvas", {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5})],
               rect=rect((0, 0), (1, 1), (0, 0)), children=[
                   scoreboard(), swing_controls(), swing_feedback(), batting_order(), *announcements(),
                   *between_panels(),
                   *result_panels(), team_selection(),
                   text("Team Name", "", (10, 10), (-2000, 0), tid="teamName", active=True),
                   pause_panel(), options_screen(),
               ]), hints


def scene_object(hints):
    ui_info = {
        "teamName": ref("teamName"), "opposingTeamName": ref("opponentName"),
        "currentBatter": ref("striker"), "otherBatter": ref("nonStriker"), "bowler": ref("bowlerName"),
        "overStatus": ref("overs"), "currentRuns": ref("runs"), "scoreThisHit": ref("scoreThisHitText"),
        "teamShorthandName": ref("teamShort"), "opposingTeamShorthandName": ref("opponentShort"),
        "requiredRuns": ref("target"), "numberOut": ref("wickets"), "runRate": ref("runRate"),
        "runsPerBowl": [ref(f"cell{i}") for i in range(6)],
        "numberGameWins": ref("wins"), "numberGameLosses": ref("losses"),
        "currentBatterScore": ref("strikerRuns"), "otherBatterScore": ref("nonStrikerRuns"),
        "requiredBatterPanels": 11, "batterPanelContainer": ref("rows"), "batterPanelTemplate": ref("rowTemplate"),
        "batOrderDisplayControl": ref("battingOrder"), "gameplayDisplayControl": ref("swingControls"),
        "betweenPoolMatchesEnable": ref("poolPanel"), "betweenFinalsMatchesEnable": ref("finalsPanel"),
        "ingameScoreboardEnable": ref("scoreboard"), "enableToShowOut": ref("outBanner"),
        "enableToShowWin": ref("winPanel"), "enableToShowLoss": ref("lossPanel"),
        "enableToShowCompleteVictory": ref("victoryPanel"),
        "enableWhileMenuOpen": [ref(h) for h in hints],
        "inColor": [1, 1, 1, 0.08], "outColor": [1, 0.45, 0.45, 0.4],
        "wicketImage": ref("wicketImage"), "wicketNormal": asset(ART + "/field/stumps.png"),
        "wicketHit": asset(ART + "/field/stumps_broken.png"),
    }
    return obj("Game", [
        comp("GameManager", {
            "batterMaterial": asset("resources/materials/batting_kit.mat"),
            "fielderMaterial": asset("resources/materials/fielding_kit.mat"),
            "pitchData": ref("pitchdata"), "hitdata": ref("hitdata"), "ball": ref("ball"),
            "batter": ref("batter"), "pitcher": ref("bowler"),
            **{f: ref(f) for f, _, _ in FIELDERS},
            "swingLeftAnimation": "SwingLeft", "swingRightAnimation": "SwingRight",
            "oversPerGame": 4,
            "ballHitTime": round(SWING_CONTACT, 3),
            "uiInfo": ui_info,
        }, id="game"),
        comp("TournamentManager", TOURNAMENT),
        comp("MatchSetup", {"selection": ref("selection"), "status": ref("setupStatus")}, id="setup"),
        comp("AudioSource", {"clip": asset("resources/sounds/crowd.wav"), "loop": True, "volume": 0.35,
                             "playOnEnable": True}, id="matchSound"),
        comp("MatchAudio", {"source": ref("matchSound"), "bat": asset("resources/sounds/bat.wav"),
                            "cheer": asset("resources/sounds/cheer.wav"), "wicket": asset("resources/sounds/wicket.wav")}),
        comp("WinDisplay", {"panel": ref("winPanel"), "scoreboard": ref("scoreboard"), "victory": ref("victoryPanel")}),
        comp("InitializeAds"),
        sound_controller(),
        comp("Reload", id="reload"),
        comp("scripptttt", {"Batsmen": ref("batsmen")}, id="matchMenu"),
        comp("ShotEvents", {"onSix": [call("matchMenu", "Animation6")]}),
    ])


def tournament_fields():
    def b(p):
        return {"teamName1": ref(f"{p}-t1"), "teamName2": ref(f"{p}-t2"), "enableOnLoss1": ref(f"{p}-loss1"),
                "enableOnWin1": ref(f"{p}-win1"), "enableOnLoss2": ref(f"{p}-loss2"), "enableOnWin2": ref(f"{p}-win2")}
    return {"pools": [{"teams": list(range(0, 8))}, {"teams": list(range(8, 16))}],
            "uiStuff": {"playerTeamColor": GOLD, "quarterFinalBrackets": [b(f"QF{i}") for i in range(4)],
                        "semiFinalBrackets": [b(f"SF{i}") for i in range(2)], "finalBracket": b("Final")}}


TOURNAMENT = tournament_fields()


def batting_controls():
    """The swings under named controls (keys A and D, gamepad shoulders; resources/controls.json)."""
    return obj("Batting Controls", [comp("BattingControls")])


if __name__ == "__main__":
    interface, hints = ui()
    scene = {"objects": [camera(), *field(), *figures(), scene_object(hints), interface]}
    scene["objects"].append(batting_controls())
    with open(OUT, "w") as f:
        f.write("// The match scene. Written by tools/scenes/make_match_scene.py: edit the tables there.\n")
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", OUT)
