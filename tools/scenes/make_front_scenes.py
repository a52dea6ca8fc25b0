#!/usr/bin/env python3
"""Writes the scenes before the match: assets/scenes/menu.json (the main menu),
menu_loading.json (its loading screen, shown at start-up while the menu is read),
stadium.json (the walk into the ground) and anthem.json (the anthems before play).

Like the match scene, these are data; this program saves typing the repeated parts (the
selectors, the panels, the line-up). It borrows the match scene's helpers and its field.
Edit here and run it again:  python3 tools/scenes/make_front_scenes.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_match_scene as m  # noqa: E402
from scene_kit import *  # noqa: E402,F401,F403
from options_screen import options_screen  # noqa: E402

SCENES = os.path.join(m.ROOT, "assets", "scenes")
STADIUM_ART = ART + "/stadium"
SOUNDS = "resources/sounds"


def team_count():
    with open(os.path.join(m.ROOT, "assets", "resources", "roster.txt")) as f:
        return sum(1 for line in f if line.startswith("#"))


def roster_names():
    with open(os.path.join(m.ROOT, "assets", "resources", "roster.txt")) as f:
        return [line[1:].split("/")[0].strip() for line in f if line.startswith("#")]

def write(name, comment, objects):
    path = os.path.join(SCENES, name)
    with open(path, "w") as f:
        f.write("// " + comment + " Written by tools/scenes/make_front_scenes.py: edit it there.\n")
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", path)


# --- the menu --------------------------------------------------------------------------------

def four(stem):
    return [asset(f"{MENU_ART}/{stem}_{i}.png") for i in range(1, 5)]


def teams(stem):
    return [asset(f"{MENU_ART}/{stem}_{i:02d}.png") for i in range(team_count())]


def plated_button(*args, **kwargs):
    """A round button of the main panel: its caption on a plate, readable over the stands."""
    return round_button(*args, caption_plate=True, **kwargs)


def main_panel():
    buttons = [("Play", "PLAY", "Play", ORANGE, "icon_play.png"),
               ("Quick Match", "TEAMS", "Quick", GREEN, "icon_games.png"),
               ("World Cup", "WORLD CUP", "CommingSoonPanel", RED, "icon_trophy.png"),
               ("Schedule", "SCHEDULE", "SchedulePanel", BLUE, "icon_schedule.png")]
    column = [wide_button(f"{n} Button", label, (330, 74), (0, 40 - i * 86), [call("menu", method)], color=c,
                          icon=icon) for i, (n, label, method, c, icon) in enumerate(buttons)]
    corner = [("Rate", "icon_star.png", "RateUs", "RATE US"), ("More Games", "icon_games.png", "MoreGames", "MORE GAMES"),
              ("Live", "icon_tv.png", "OnLineStreaming", "LIVE"), ("Online Schedule", "icon_globe.png", "OnlineSchedule",
                                                                   "FIXTURES"),
              ("Privacy", "icon_privacy.png", "PP", "PRIVACY")]
    bottom = [plated_button(f"{n} Button", icon, 64, (76 + i * 124, 64), [call("menu", method)], anchor=(0, 0),
                           caption=cap) for i, (n, icon, method, cap) in enumerate(corner)]
    return obj("Main Panel", [], rect=rect((0, 0), (1, 1), (0, 0)), id="mainPanel", children=[
        picture("Logo", MENU_ART + "/logo.png", (600, 200), (0, 238)),
        *column,
        plated_button("Settings Button", "icon_settings.png", 76, (-150, -56), [call("menu", "Setting")],
                     anchor=(1, 1), caption="SETTINGS"),
        plated_button("Options Button", "icon_sliders.png", 64, (-150, -176), [call("options", "Open")],
                     anchor=(1, 1), caption="OPTIONS"),
        plated_button("Records Button", "icon_trophy.png", 64, (-150, -290), [call("records", "Open")],
                     anchor=(1, 1), caption="RECORDS"),
        plated_button("Nets Button", "icon_stumps.png", 64, (-150, -404), [call("menu", "Nets")], anchor=(1, 1),
                     caption="NETS"),
        *bottom,
        # The left column starts below the advert banner's place at the top-left; its
        # captions are as wide as the column's room beside the screen's edge.
        plated_button("Video Button", "icon_video.png", 72, (64, -124), [], color=ORANGE, anchor=(0, 1),
                     caption="FREE VIDEO", caption_width=124, id="watchVideo"),
        plated_button("Partner Button", "icon_replay.png", 64, (64, -230), [call("menu", "OrmsbyIcon")], color=GREEN,
                     anchor=(0, 1), caption="NEW GAME"),
        plated_button("Bonus Button", "icon_star.png", 64, (64, -330), [call("menu", "ShowInterstitial")],
                     color=(0.75, 0.45, 0.95, 1), anchor=(0, 1), caption="BONUS"),
        plated_button("Videos Button", "icon_tv.png", 64, (64, -430), [call("menu", "ShowVideoads")], color=BLUE,
                     anchor=(0, 1), caption="VIDEOS"),
        house_advert(),
    ])


def house_advert():
    return obj("House Advert", [
        comp("TextureImage", {"texture": asset(MENU_ART + "/house_ad_1.png"), "color": WHITE, "takesPresses": True},
             id="houseAdPicture"),
        comp("Ad", {"a1": ref("houseAdPicture"), "ad_tex": [asset(MENU_ART + "/house_ad_1.png"),
                                                            asset(MENU_ART + "/house_ad_2.png")]}),
    ], rect=rect((1, 0), None, (300, 150), (-176, 100)))


def menu_panel(*args, **kwargs):
    """A panel over the menu: opaque, on a backdrop, so the menu's buttons never show through."""
    return panel(*args, opaque=True, **kwargs)


def match_display():
    return menu_panel("Match Display", (980, 600), (0, -20), id="matchDisplay", active=False, children=[
        title("Match Title", "CHOOSE THE PITCH", 248),
        selector("Pitch Selector", MENU_ART + "/pitch_1.png", (360, 220), (0, 90), "menu", "PitchPrevious",
                 "PitchNext", "pitchImage"),
        selector("Caption Selector", MENU_ART + "/pitch_caption_1.png", (360, 64), (0, -60), "menu",
                 "PitchtextPrevious", "PitchTextNext", "pitchTextImage"),
        wide_button("Start Button", "START MATCH", (320, 76), (-180, -190), [call("menu", "LoadScene")]),
        wide_button("Live Button", "LIVE MATCH", (320, 76), (180, -190), [call("menu", "LiveMAtch")], color=RED),
        round_button("Match Settings", "icon_settings.png", 60, (44, -44), [call("menu", "SettingPanelOpen")],
                     anchor=(0, 1)),
        round_button("Match Teams", "icon_games.png", 60, (120, -44), [call("menu", "TeamSelectionPanel")],
                     anchor=(0, 1), color=GREEN),
        close_button("Match Close", [call("menu", "MainPanelShow")]),
    ])


def team_selection():
    def pair(prefix, label, y, single, second, stems, names, iids):
        left_prev, left_next, right_prev, right_next = names
        return [
            text(prefix + " Label", label, (600, 36), (0, y + 112), font=24, bold=True, color=SOFT),
            selector(prefix + " First", f"{MENU_ART}/{stems}_00.png", (170, 170), (-250, y), "teamPictures",
                     left_prev, left_next, iids[0]),
            text(prefix + " Versus", "VS", (80, 60), (0, y), font=40, bold=True, color=GOLD),
            selector(prefix + " Second", f"{MENU_ART}/{stems}_01.png", (170, 170), (250, y), "teamPictures",
                     right_prev, right_next, iids[1]),
        ]
    kids = [title("Teams Title", "PICK THE SIDES", 280)]
    kids += pair("Single", "SINGLE MATCH", 120, "ImageSingle", "ImagesDouble", "team",
                 ("Previous", "Next", "Previous1", "Next1"), ("teamSingle", "teamDouble"))
    kids += pair("World Cup", "WORLD CUP", -150, "WorldCupImageSingle", "WOrldCupImageSecond", "world_cup_team",
                 ("WorldCupPrevious", "WordCupNext", "WorldCupPrevious1", "WorldCupNext1"),
                 ("worldCupFirst", "worldCupSecond"))
    kids.append(wide_button("Teams Continue", "CONTINUE", (300, 70), (0, -292),
                            [call("menu", "PSLSCHEDULEclossssss")], color=GREEN))
    kids.append(close_button("Teams Close", [call("teamsPanel", "DisableObject")]))
    fields = {"images": teams("team"), "WorldCupimages": teams("world_cup_team"),
              "ImageSingle": ref("teamSingle"), "ImagesDouble": ref("teamDouble"),
              "WorldCupImageSingle": ref("worldCupFirst"), "WOrldCupImageSecond": ref("worldCupSecond")}
    return menu_panel("Team Selection", (1040, 690), (0, -8), id="teamSelection", active=False, children=kids,
                 extra=[comp("TeamSelectionScript", fields, id="teamPictures"),
                        comp("EventStuff", id="teamsPanel")])


def setting_panel():
    return menu_panel("Setting Panel", (820, 520), (0, -20), id="settingPanel", active=False, children=[
        title("Settings Title", "SETTINGS", 200),
        text("Difficulty Label", "DIFFICULTY", (400, 30), (0, 120), font=22, bold=True, color=SOFT),
        selector("Difficulty Selector", MENU_ART + "/difficulty_1.png", (320, 96), (0, 60), "menu",
                 "PreviousSelect", "NextSelect", "difficultyImage"),
        text("Overs Label", "OVERS", (400, 30), (0, -30), font=22, bold=True, color=SOFT),
        selector("Overs Selector", MENU_ART + "/overs_1.png", (320, 96), (0, -90), "menu",
                 "PreviousSelectOvers", "NextSelectOvers", "oversImage"),
        wide_button("Settings Done", "DONE", (260, 66), (0, -200), [call("menu", "SettingPanelClose")], color=GREEN),
        close_button("Settings Close", [call("menu", "SettingPanelClose")]),
    ])


def roster_short_names():
    with open(os.path.join(m.ROOT, "assets", "resources", "roster.txt")) as f:
        return [line.strip().split("/")[1] for line in f if line.startswith("#")]


def pools(names):
    half = (len(names) + 1) // 2
    return names[:half], names[half:]


def fixture_rounds(pool):
    """Every pairing of a pool, round by round (the circle method)."""
    teams_ = list(pool) + ([None] if len(pool) % 2 else [])
    rounds = []
    for _ in range(len(teams_) - 1):
        pairs = [(teams_[i], teams_[-1 - i]) for i in range(len(teams_) // 2)]
        rounds.append([f"{a} v {b}" for a, b in pairs if a and b])
        teams_ = [teams_[0], teams_[-1]] + teams_[1:-1]
    return rounds


def schedule_panels():
    league = menu_panel("League Schedule", (1100, 640), (0, -10), id="pslSchedule", active=False, children=[
        title("League Title", "POOL FIXTURES", 272),
        *[text(f"Pool {k} Heading", f"POOL {'AB'[k]}", (500, 32), (-265 + 530 * k, 214), font=26, bold=True,
               color=GOLD) for k in range(2)],
        *[text(f"Pool {k} Round {r + 1} {c}", cell, (104, 36), (-265 + 530 * k - 206 + 104 * c, 160 - r * 54),
               font=16, bold=c == 0, color=GOLD if c == 0 else (WHITE if r % 2 == 0 else SOFT))
          for k, pool in enumerate(pools(roster_short_names())) for r, rnd in enumerate(fixture_rounds(pool))
          for c, cell in enumerate([f"ROUND {r + 1}", *rnd])],
        text("League Note", "The top four of each pool go through to the quarter-finals", (900, 30), (0, -282),
             font=18, color=SOFT),
        close_button("League Close", [call("menu", "PslSchedulePanelClose")]),
    ])
    names, shorts = roster_names(), roster_short_names()
    pool_of = {n: "AB"[k] for k, pool in enumerate(pools(names)) for n in pool}
    team_rows = [text(f"Team Row {i}", f"{short}   {name}   (pool {pool_of[name]})", (480, 28),
                      (-250 + 500 * (i % 2), 200 - 50 * (i // 2)), font=19, bold=True,
                      color=WHITE if i % 4 in (0, 3) else SOFT)
                 for i, (name, short) in enumerate(zip(names, shorts))]
    team = menu_panel("Team Schedule", (1100, 640), (0, -10), id="teamSchedule", active=False, children=[
        title("Team Title", "THE TEAMS", 272),
        *team_rows,
        text("Team Note", "Every team plays each side of its pool once; two pools, then knock-outs", (900, 30),
             (0, -270), font=18, color=SOFT),
        close_button("Team Close", [call("menu", "TeamSchedulePanelClose")]),
    ])
    hub = menu_panel("Schedule", (760, 480), (0, -20), id="schedule", active=False, children=[
        title("Schedule Title", "SCHEDULE", 180),
        wide_button("League Fixtures", "POOL FIXTURES", (420, 74), (0, 70), [call("menu", "PslSchedulePanel")],
                    color=BLUE, icon="icon_schedule.png"),
        wide_button("Team Fixtures", "THE TEAMS", (420, 74), (0, -20), [call("menu", "TeamSchedulePanel")],
                    color=GREEN, icon="icon_games.png"),
        wide_button("Online Fixtures", "ONLINE", (420, 74), (0, -110), [call("menu", "OnlineSchedule")],
                    color=SLATE, icon="icon_globe.png"),
        close_button("Schedule Close", [call("menu", "PSLMainSchedule")]),
    ])
    return [hub, league, team]


def coming_soon():
    return menu_panel("Coming Soon", (720, 480), (0, -10), id="comingSoon", active=False, children=[
        picture("Coming Soon Poster", MENU_ART + "/coming_soon.png", (480, 240), (0, 60)),
        text("Coming Soon Line", "The world cup opens in the next update", (640, 34), (0, -100), font=24, bold=True),
        wide_button("Coming Soon Ok", "OK", (220, 64), (0, -176), [call("menu", "CommingSoonPanelClose")],
                    color=GREEN),
    ])


def reward_notice():
    return menu_panel("Reward Notice", (640, 300), (0, 0), id="rewardNotice", active=False, children=[
        title("Reward Title", "THANK YOU!", 80),
        text("Reward Line", "You watched the video to the end", (560, 34), (0, 10), font=24),
        wide_button("Reward Ok", "OK", (220, 64), (0, -90), [call("rewardPanel", "DisableObject")], color=GREEN),
    ], extra=[comp("EventStuff", id="rewardPanel")])


# The career figures, one a row, in the order the Records screen fills them.
RECORD_ROWS = ["MATCHES", "WON", "RUNS", "BALLS FACED", "SIXES", "FOURS", "HIGHEST SCORE", "BEST STRIKE RATE",
               "TOURNAMENTS", "TOURNAMENTS WON", "FURTHEST ROUND"]
RECENT_MATCHES = 10
CHART = (440, 270)  # the chart's width and height, canvas units
WON_COLOR = [0.25, 0.78, 0.38, 1]
LOST_COLOR = [0.9, 0.3, 0.32, 1]


def record_figures():
    """The team choice over the figures' rows, on the card's left half."""
    kids = [round_button("Records Team Back", "icon_left.png", 52, (-470, 196), [call("records", "PreviousTeam")],
                         color=BLUE),
            text("Records Team", "ALL TEAMS", (330, 40), (-275, 196), font=26, bold=True, color=GOLD,
                 tid="recordsTeam"),
            round_button("Records Team Forward", "icon_right.png", 52, (-80, 196), [call("records", "NextTeam")],
                         color=BLUE)]
    for i, label in enumerate(RECORD_ROWS):
        y = 138 - 36 * i
        if i % 2 == 0:
            kids.append(image(f"Records Row {i} Stripe", (470, 34), (-275, y), color=PANEL_LIGHT))
        kids.append(text(f"Records Row {i} Label", label, (280, 34), (-360, y), font=20, bold=True, color=SOFT,
                         align="MiddleLeft"))
        kids.append(text(f"Records Row {i} Value", "0", (200, 34), (-150, y), font=22, bold=True, color=WHITE,
                         align="MiddleRight", tid=f"recordsValue{i}"))
    return kids


def chart_column(i):
    width = CHART[0] / RECENT_MATCHES
    n = f"Records Match {i + 1}"
    bar = image(n + " Bar", (26, 2), (0, 0), (0.5, 0), WON_COLOR, iid=f"recordsBar{i}")
    bar["rect"]["pivot"] = [0.5, 0]  # it grows up from the foot
    return obj(n, [], rect=rect((0, 0), None, (width, CHART[1]), (width * (i + 0.5), 0), pivot=(0.5, 0)),
               id=f"recordsColumn{i}", active=False, children=[
                   bar,
                   image(n + " Target", (40, 4), (0, 0), (0.5, 0), GOLD, iid=f"recordsTarget{i}"),
                   text(n + " Runs", "0", (width, 22), (0, 14), (0.5, 0), font=16, bold=True, tid=f"recordsRuns{i}"),
                   text(n + " Result", "W", (width, 22), (0, -16), (0.5, 0), font=16, bold=True,
                        tid=f"recordsResult{i}"),
               ])


def record_chart():
    """The last matches' runs as bars against their targets, on the card's right half."""
    w, h = CHART
    legend = []
    for k, (label, color, size) in enumerate((("WON", WON_COLOR, (18, 18)), ("LOST", LOST_COLOR, (18, 18)),
                                              ("TARGET", GOLD, (26, 4)))):
        x = 110 + 130 * k
        legend += [image(f"Records Legend {label} Mark", size, (x, -236), color=color),
                   text(f"Records Legend {label}", label, (100, 26), (x + 62, -236), font=16, bold=True, color=SOFT,
                        align="MiddleLeft")]
    chart = obj("Records Chart", [], rect=rect((0.5, 0.5), None, (w, h), (290, -30)), children=[
        image("Records Chart Foot", (w + 20, 3), (0, 0), (0.5, 0), SOFT),
        image("Records Chart Top Line", (w + 20, 1), (0, 0), (0.5, 1), [0.82, 0.88, 1, 0.35]),
        text("Records Chart Top", "10", (60, 22), (-36, 0), (0, 1), font=15, color=SOFT, tid="recordsChartTop"),
        text("Records Chart Zero", "0", (60, 22), (-36, 0), (0, 0), font=15, color=SOFT),
        *[chart_column(i) for i in range(RECENT_MATCHES)],
        text("Records No Matches", "No matches yet: play one and it shows here", (w, 60), (0, 0), font=20,
             color=SOFT, id="recordsNoMatches", active=False),
    ])
    return [text("Records Chart Title", "LAST TEN MATCHES", (w, 36), (290, 196), font=24, bold=True, color=SOFT),
            chart, *legend]


def records_screen():
    fields = {"figureValues": [ref(f"recordsValue{i}") for i in range(len(RECORD_ROWS))],
              "teamChoice": ref("recordsTeam"), "chartTop": ref("recordsChartTop"),
              "noMatches": ref("recordsNoMatches"), "chartHeight": CHART[1],
              "wonColor": WON_COLOR, "lostColor": LOST_COLOR,
              "chart": [{"column": ref(f"recordsColumn{i}"), "bar": ref(f"recordsBar{i}"),
                         "targetMark": ref(f"recordsTarget{i}"), "runs": ref(f"recordsRuns{i}"),
                         "result": ref(f"recordsResult{i}")} for i in range(RECENT_MATCHES)]}
    return menu_panel("Records", (1080, 610), (0, 0), id="recordsScreen", active=False, children=[
        title("Records Title", "RECORDS", 256),
        *record_figures(),
        *record_chart(),
        close_button("Records Close", [call("records", "Close")]),
    ], extra=[comp("RecordsScreen", fields, id="records")])


def loading_overlay():
    return obj("Loading", [comp("Image", {"color": [0.02, 0.05, 0.09, 1], "takesPresses": True})],
               rect=rect((0, 0), (1, 1), (0, 0)), id="loading", children=[
                   picture("Loading Logo", MENU_ART + "/logo.png", (480, 160), (0, 150)),
                   picture("Loading Ball", MENU_ART + "/loading_ball.png", (96, 96), (0, -40)),
                   text("Loading Text", "LOADING...", (400, 40), (0, -120), font=28, bold=True, color=GOLD),
                   text("Loading Tip", "Tip: swing as the ball reaches the bat - early or late costs runs",
                        (900, 30), (0, -200), font=18, color=SOFT),
               ])


def menu_scene():
    fields = {
        "Schedule": ref("schedule"), "TeamSelection": ref("teamSelection"), "CommingSoon": ref("comingSoon"),
        "MatchDisplay": ref("matchDisplay"), "SettingPanel": ref("settingPanel"), "PslSchedule": ref("pslSchedule"),
        "TeamSchedule": ref("teamSchedule"), "MainPanel": ref("mainPanel"), "Loading": ref("loading"),
        "DiffiArray": four("difficulty"), "Difficulty": ref("difficultyImage"),
        "OversArray": four("overs"), "Overs": ref("oversImage"),
        "Pitch": ref("pitchImage"), "pitchArray": four("pitch"),
        "PitchText": ref("pitchTextImage"), "pitchTextArray": four("pitch_caption"),
    }
    controller = obj("Menu", [
        comp("MainMenuScript", fields, id="menu"),
        comp("InitializeAds"),
        comp("WatchVideo", {"WatchVideoButton": ref("watchVideo#button"),
                            "RewadFunction": [call("rewardPanel", "EnableObject")]}),
        # The menu's background loop is its music (the music volume sets it); the crowd of the ground is an effect.
        comp("AudioSource", {"clip": asset(SOUNDS + "/crowd.wav"), "loop": True, "volume": 0.2, "playOnEnable": True,
                             "group": "Music"}),
    ])
    ui = canvas([
        image("Background", (0, 0), (0, 0), (0, 0), WHITE, MENU_ART + "/background.png", anchor_max=(1, 1)),
        main_panel(), sound_switch(), match_display(), team_selection(), setting_panel(), *schedule_panels(),
        coming_soon(), reward_notice(), records_screen(), options_screen(), loading_overlay(),
    ])
    fix_button_ids(ui)
    write("menu.json", "The main menu.", [ui_camera(), controller, ui])


def menu_loading_scene():
    """The menu's loading overlay on its own, with a camera that hears nothing: the first
    picture a window shows, made from a few pictures before the menu itself is read."""
    camera = ui_camera()
    camera["components"] = [c for c in camera["components"] if c["type"] != "AudioListener"]
    write("menu_loading.json", "The menu's loading screen, shown at start-up while the menu is read.",
          [camera, canvas([loading_overlay()])])


def fix_button_ids(root):
    """Gives the Button component of an object with id X the id X#button (WatchVideo needs it)."""
    for o in walk(root):
        for c in o.get("components", []):
            if c["type"] == "Button" and o.get("id") and "id" not in c:
                c["id"] = o["id"] + "#button"


def walk(o):
    yield o
    for k in o.get("children", []):
        yield from walk(k)


# --- the stadium -----------------------------------------------------------------------------

def sign(name, sprite, angle_deg, radius, height, component, width=18.0):
    """An LED board on the stands, facing the middle of the ground."""
    a = math.radians(angle_deg)
    cx, _, cz = m.CENTRE
    x, z = cx + radius * math.sin(a), cz + radius * math.cos(a)
    ppu = 512 / width
    return obj(name, [comp("SpriteRenderer", {"sprite": asset(sprite), "sortingOrder": -90}),
                      comp(component)],
               position=(x, height, z), rotation=[0, round(angle_deg, 2), 0], scale=(100 / ppu, 100 / ppu, 1))


def flyover_rig(look_at):
    """The camera circles the ground on a rig; the camera itself looks around with the pointer."""
    cx, cy, cz = m.CENTRE
    position = (cx, 11.0, cz - 50.0)
    d = [t - p for t, p in zip(look_at, position)]
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    cam = obj("Main Camera", [comp("Camera", {"orthographic": False, "fieldOfView": 46, "nearClipPlane": 0.5,
                                              "farClipPlane": 600, "backgroundColor": [0.55, 0.75, 0.95, 1]}),
                              comp("AudioListener"),
                              comp("s3dSmoothMouseLook", {"sensitivityX": 0.6, "sensitivityY": 0.4,
                                                          "minimumX": -40, "maximumX": 40,
                                                          "minimumY": -12, "maximumY": 12}),
                              comp("cameraview")], tag="MainCamera")
    return obj("Camera Rig", [comp("cameramovement", {"target": ref("groundCentre"), "rotationangle": 0.12})],
               position=position, rotation=[round(pitch, 3), 0, 0], children=[cam])


def stadium_scene():
    cx, cy, cz = m.CENTRE
    centre = obj("Ground Centre", [], position=(cx, 0, cz), id="groundCentre")
    cam = flyover_rig((cx, 0, cz))
    # The boards stand on the stands' lowest tier, above the advertising boards.
    signs = [sign(f"Welcome Board {i}", STADIUM_ART + "/sign_welcome.png", a, 72.0, 5.2, "blink")
             for i, a in enumerate((0, 120, 240))]
    signs += [sign(f"Six Board {i}", STADIUM_ART + "/sign_six.png", a, 72.0, 5.2, "blink1")
              for i, a in enumerate((60, 180, 300))]
    figures = [m.sprite_figure(f"Warm-up {i}", (cx - 6 + i * 3.0, 0, cz - 20 + (i % 2) * 2), ART + "/figures/fielder.png",
                               6, 6, [m.anim("Ready", 0, 1)], "Ready", "resources/materials/fielding_kit.mat",
                               f"warmup{i}", speed=0.2) for i in range(5)]
    ui = canvas([
        image("Title Backing", (760, 150), (0, -100), (0.5, 1), [0.03, 0.07, 0.13, 0.78], ART + "/ui/panel.png"),
        text("Stadium Title", "MATCH DAY", (700, 70), (0, -72), (0.5, 1), font=54, bold=True, color=GOLD),
        text("Stadium Line", "The ground fills up. Walk out when you are ready.", (720, 34), (0, -128), (0.5, 1),
             font=22, color=SOFT),
        wide_button("Walk Out", "WALK OUT", (360, 84), (0, 110), [call("stadium", "LoadScene")], anchor=(0.5, 0),
                    icon="icon_play.png", font=32),
        sound_switch(),
        text("Look Hint", "Move the mouse or drag to look around", (600, 28), (0, 40), (0.5, 0), font=18,
             color=[1, 1, 1, 0.8]),
    ])
    controller = obj("Stadium", [comp("stiumscript", id="stadium"), comp("InitializeAds"),
                                 comp("AudioSource", {"clip": asset(SOUNDS + "/crowd.wav"), "loop": True,
                                                      "volume": 0.45, "playOnEnable": True})])
    write("stadium.json", "The stadium before the match.",
          [cam, centre, *m.field(), *signs, *figures, controller, ui])


# --- the anthems -----------------------------------------------------------------------------

# The line-up: two lines of six, shoulder to shoulder, the camera far enough back that
# all twelve stay on a 5:4 screen however far the pointer turns it (TouchLook's ranges).
LINE_Z = 42.0
LINE_SPACING = 0.95      # between neighbours of a line, metres
LINE_GAP = 1.6           # between the two lines' inner players
LINE_CAMERA_BACK = 18.0  # from the line-up to the camera
LOOK_RANGES = {"xRange": 6, "yRange": 10}


def line_up():
    """The players, left to right: the batting side's six, then the fielders'."""
    half = LINE_GAP / 2
    return [(side, i, (half + (5 - i) * LINE_SPACING) * -1 if side == 0 else half + i * LINE_SPACING, sheet, material)
            for side, (sheet, material) in enumerate((("batter", "batting_kit"), ("fielder", "fielding_kit")))
            for i in range(6)]


def anthem_player(name, x, sheet, material, id):
    frames = 14 if sheet == "batter" else 6
    player = m.sprite_figure(name, (x, 0, LINE_Z), f"{ART}/figures/{sheet}.png", frames, frames,
                             [m.anim("Stand", 0, 0)], "Stand", f"resources/materials/{material}.mat", id)
    # Standing figures whatever the match's figures do: turned about the up axis only.
    player["components"][0]["fields"]["facing"] = "Upright"
    return player


def anthem_scene():
    # Two lines of players face the camera on the outfield in front of the pavilion, their
    # flags behind them; the camera sways with the pointer.
    line_z = LINE_Z
    players = [anthem_player(f"Line {side + 1} Player {i + 1}", x, sheet, material, f"line{side}_{i}")
               for side, i, x, sheet, material in line_up()]
    side_centre = LINE_GAP / 2 + 2.5 * LINE_SPACING  # each flag above the middle of its line
    # The flags stir in the breeze, out of step with each other.
    flags = [obj(f"Flag {k + 1}", [comp("SpriteRenderer", {"sprite": asset(f"{STADIUM_ART}/flag_{k:02d}.png"),
                                                           "sortingOrder": -1}),
                                   comp("Pendulate", {"range": [0, 9, 1.5], "speed": [0, 1.7, 2.3],
                                                      "timeOffset": [0, 0.3 * k, 0.15 * k], "local": True})],
                 position=(side_centre * (2 * k - 1), 4.0, line_z + 4), scale=(2.0, 2.0, 1)) for k in range(2)]
    # Bunting strung between the tops of the two poles, every pennant fluttering in step.
    pole_top = (-side_centre - 1.98, 5.45, line_z + 4.02)
    span, scale = 2 * side_centre, 1.5
    bunting = obj("Bunting", [
        comp("SpriteRenderer", {"sortingOrder": -1}, id="bunting#renderer"),
        comp("SpriteSheet", {"sourceTexture": asset(ART + "/ui/bunting.png"),
                             "animations": [m.anim("Flutter", 0, 3)]}, id="bunting#sheet"),
        comp("SpriteSheetGrid", {"columns": 4, "rows": 1, "frameCount": 4, "pixelsPerUnit": 100, "pivot": [0, 0.5]}),
        comp("AnimatedTiledSprite", {"sheet": ref("bunting#sheet"), "startAnimation": "Flutter", "startSpeed": 0.2,
                                     "sprender": ref("bunting#renderer"), "tileCount": span / (0.64 * scale)})],
        position=pole_top, scale=(scale, scale, 1))
    poles = [obj(f"Pole {k + 1}", [comp("SpriteRenderer", {"sprite": asset(ART + "/ui/panel.png"), "sortingOrder": -2,
                                                           "color": [0.85, 0.85, 0.9, 1]})],
                 position=(side_centre * (2 * k - 1) - 1.98, 2.3, line_z + 4.05), scale=(0.12, 7.2, 1))
             for k in range(2)]
    cam = obj("Main Camera", [comp("Camera", {"orthographic": False, "fieldOfView": 40, "nearClipPlane": 0.3,
                                              "farClipPlane": 500, "backgroundColor": [0.55, 0.75, 0.95, 1]}),
                              comp("AudioListener"), comp("TouchLook", LOOK_RANGES)],
              position=(0, 1.8, line_z - LINE_CAMERA_BACK), tag="MainCamera")
    ui = canvas([
        image("Anthem Banner", (640, 96), (0, -70), (0.5, 1), WHITE, STADIUM_ART + "/anthem_banner.png"),
        text("Anthem Line", "Please stand for the national anthems", (700, 32), (0, 40), (0.5, 0), font=22),
        wide_button("Skip", "SKIP", (220, 70), (-150, 80), [call("anthemScript", "Skip")], anchor=(1, 0),
                    color=SLATE, icon="icon_right.png"),
        sound_switch(),
    ])
    controller = obj("Anthem", [comp("anthem", id="anthemScript"), comp("InitializeAds"),
                                comp("AudioSource", {"clip": asset(SOUNDS + "/anthem.wav"), "loop": True, "group": "Music",
                                                     "volume": 0.8, "playOnEnable": True})])
    write("anthem.json", "The anthems before the match.",
          [cam, *m.field(), *players, *poles, *flags, bunting, controller, ui])


if __name__ == "__main__":
    menu_scene()
    menu_loading_scene()
    stadium_scene()
    anthem_scene()
