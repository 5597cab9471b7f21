#!/usr/bin/env python3
"""Writes the gameplay scene's level flow (assets/scenes/Gameplay.scene.json) and the shared game-state record
(assets/data/level/GamePlayData.asset.json).

The scene holds:
  - the game manager, with the shared state record, the level table, the head-shot and sentry badges, the auto-fire
    images and toggle, the reload panel with its bar and percentage, and the result screen's next button;
  - the objective manager on the level table and the objective texts, with the briefing panel it fills;
  - the settings owners: the run's settings owner (when no earlier scene made one, it applies the first-run
    defaults, auto fire on) and the level's sound owner with its music and effect sources, both on the shared
    settings record (assets/data/settings/GlobalGameData.asset.json, also written here);
  - the screen manager and one canvas per state: the briefing (start button), play (the HUD texts, the pause
    button, the auto-fire toggle, the badges and the pre-level countdown), pause (the pause screen: resume,
    restart, menu, the rewarded level skip, and the settings on two tabs: the volume sliders with their step
    buttons and the master, music and effects switches; the auto-fire switch), failure
    (revive, restart, menu), result (the result panel, next, restart, menu, and the mission-complete sound), revive
    (accept, menu)
    and loading. Every canvas starts switched off: the screen manager shows the one of each announced state;
  - the kill camera for the level's last enemy (make_kill_camera.py makes its bullet and slow-motion effect) with
    its black fade.
The world is the shooting range's (make_range.py): the terrain, the buildings, the props, the cover map (under the
name the soldier prefab looks for), a way point map of its own (WAY), the input, the pool and a navigation mesh of its own,
navigation/Gameplay.navmesh: bake it again after changing the world
(tessaryn-validate --bake-navmesh ASSETS_DIR Gameplay).
Buttons call the game manager by name through UIControlEvents. The game manager's level templates follow the rows
of the level table: row i plays layout i mod 3 at the difficulty tier of its third of the table, level template
3 * tier + i mod 3 + 1 (assets/prefabs/level/LevelTemplate<N>.prefab.json; tiers in enemy_tiers.py).
Deterministic: run it again to remake the same files."""

import json

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_demo_terrain import dumps  # noqa: E402
import enemy_tiers  # noqa: E402
import make_range  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
STATE_ID = "level.gamePlayData"
TABLE_ID = "level.modeAllLevels"
CATEGORIES_ID = "level.objectiveCategories"
COMPLETE_SOUND = "sounds/mission_complete.wav"
LAYOUTS = 3  # level template layouts at each tier: prefab.level.template.1 to .3 the recruit tier's, and so on
BAKED_NAVMESH = "navigation/Gameplay.navmesh"
# The soldiers' patrol: a loop round the arena from the yard past the bunkers to the players' side and back, so a
# soldier that comes out of the yard walks towards the player and sees it.
WAY = [(-8.0, 18.0), (8.0, 18.0), (13.0, -2.0), (6.0, -14.0), (-6.0, -14.0), (-13.0, -2.0)]

WHITE = [1.0, 1.0, 1.0, 1.0]
PANEL = [0.08, 0.1, 0.14, 0.8]
BUTTON = [0.2, 0.45, 0.75, 1.0]
BADGE = [0.95, 0.75, 0.2, 1.0]


class Ids:
    """Object and component ids in the order they are made."""

    def __init__(self):
        self.next = 1

    def __call__(self):
        value = self.next
        self.next += 1
        return value


ids = Ids()


def ref(component):
    return {"$ref": component["id"]}


def component(kind, **fields):
    entry = {"type": kind, "id": ids()}
    if fields:
        entry["fields"] = fields
    return entry


def node(name, components=(), children=(), active=True):
    obj = {"id": ids(), "name": name, "active": active, "components": list(components), "children": list(children)}
    return obj


def rect(anchor, position, size, pivot=None):
    """A RectTransform anchored at `anchor` (0..1 on both axes) of its parent."""
    return component("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor),
                     pivot=list(pivot or anchor), anchoredPosition=list(position), sizeDelta=list(size))


def spanning():
    """A RectTransform that covers its parent: the groups of a canvas lay their children out on the whole screen."""
    return component("RectTransform", anchorMin=[0.0, 0.0], anchorMax=[1.0, 1.0], sizeDelta=[0.0, 0.0])


def label(name, text, anchor, position, size, font_size=24, colour=WHITE, active=True):
    """A text object; returns (object, Text component)."""
    text_component = component("Text", text=text, fontSize=font_size, color=colour, alignment="MiddleCenter")
    return node(name, [rect(anchor, position, size), text_component], active=active), text_component


def button(name, caption, anchor, position, game_manager, method, size=(220, 56)):
    """A button that calls `method` on the game manager; returns (object, Button component)."""
    image = component("Image", color=BUTTON)
    button_component = component("Button", targetGraphic=ref(image))
    events = component("UIControlEvents",
                       onClick={"calls": [{"target": ref(game_manager), "methodName": method}]})
    caption_object, _ = label(caption + " Label", caption, (0.5, 0.5), (0, 0), size, 22)
    return node(name, [rect(anchor, position, size), image, button_component, events], [caption_object]), \
        button_component


def canvas(name, order, children):
    """A state's canvas, switched off until its state is announced; returns (object, Canvas component)."""
    canvas_component = component("Canvas", sortingOrder=order)
    return node(name, [component("RectTransform"), canvas_component], children, active=False), canvas_component


def title(text):
    return label("Title", text, (0.5, 1.0), (0, -60), (600, 60), 40)[0]


def level_templates():
    """One template per row of the level table: the layouts in turn, the tiers one after the other over equal
    parts of the table."""
    with open(os.path.join(ROOT, "data", "level", "ModeAllLevels.asset.json")) as table:
        rows = len(json.load(table)["fields"]["Levels"])
    tiers = len(enemy_tiers.ORDER)
    return [{"$asset": "prefab.level.template.%d" % (LAYOUTS * (row * tiers // rows) + row % LAYOUTS + 1)}
            for row in range(rows)]


def soldier_cover_map_name():
    """The name of the cover map the soldier prefab's shooting behaviour finds by name."""
    with open(os.path.join(ROOT, "prefabs", "enemies", "Soldier.prefab.json")) as f:
        text = f.read()
    names = {b["coverMapName"] for c in json.loads(text)["root"]["components"] if c["type"] == "NavMeshAIController"
             for b in c["fields"]["behaviours"]["values"] if "coverMapName" in b}
    assert len(names) == 1, names
    return names.pop()


def world():
    """The range's world with its own navigation mesh and the touch controls; the scene's own ids follow its ids."""
    objects = make_range.world(soldier_cover_map_name(), WAY) + make_range.services(BAKED_NAVMESH)
    objects.append(make_range.placed("Touch Controls", "prefab.touchControls"))
    ids.next = make_range.ID.next
    return objects


def scene():
    environment = world()
    game_manager = component("GameManager")
    objective_manager = component("ObjectiveManager", modeAllLevels={"$asset": TABLE_ID},
                                  objectivesCatagories={"$asset": CATEGORIES_ID})

    # Briefing: the heading and the three objective lines the objective manager fills and types.
    start, _ = button("Start Button", "START", (0.5, 0.0), (0, 90), game_manager, "StartGame")
    heading_object, heading = label("Mission", "", (0.5, 1.0), (0, -130), (600, 44), 30)
    lines, line_texts = [], []
    for i in range(3):
        text_object, line_text = label("Text", "", (0.0, 0.5), (330, 0), (600, 40), 22)
        marker = component("Image", color=BADGE)
        marker_object = node("Complete Image", [rect((0.0, 0.5), (20, 0), (28, 28)), marker], active=False)
        line = component("ObjectiveUIController", objectiveTxt=ref(line_text), completeImg=ref(marker))
        lines.append(node("Objective %d" % (i + 1), [rect((0.5, 1.0), (0, -200 - 56 * i), (700, 48)), line],
                          [marker_object, text_object]))
        line_texts.append(line_text)
    briefing_panel = component("LevelObjectivesUIController", assaultMissionText=ref(heading),
                               levelObjectivesUIControllers=[ref(line["components"][1]) for line in lines],
                               uiObjectiveText1=ref(line_texts[0]), uiObjectiveText2=ref(line_texts[1]),
                               uiObjectiveText3=ref(line_texts[2]), animatinosDurationPerObj=0.6)
    briefing_object = node("Briefing", [spanning(), briefing_panel], [heading_object] + lines)
    objective_manager["fields"]["levelObjectivesUIController"] = ref(briefing_panel)
    briefing, briefing_canvas = canvas("Objective Canvas", 10, [title("MISSION BRIEFING"), briefing_object, start])

    # Play: the HUD texts, the pause button, the auto-fire toggle, the badges and the pre-level countdown.
    time_object, time_text = label("Time", "", (0.5, 1.0), (0, -30), (200, 40), 28)
    enemies_object, enemies_text = label("Enemies Left", "", (1.0, 1.0), (-110, -30), (200, 40))
    health_object, health_text = label("Health", "", (0.0, 0.0), (110, 60), (200, 36))
    bullets_object, bullets_text = label("Bullets", "", (1.0, 0.0), (-110, 60), (200, 36), 28)
    grenades_object, grenades_text = label("Grenades", "", (1.0, 0.0), (-110, 100), (200, 36))
    health_fill = node("Fill", [rect((0.0, 0.5), (0, 0), (0, 16), (0.0, 0.5)), component("Image", color=WHITE)])
    health_bar_rect = rect((0.0, 0.0), (110, 30), (200, 16))
    health_slider = component("Slider", minValue=0.0, maxValue=100.0, value=100.0,
                              fillRect=ref(health_fill["components"][0]))
    health_bar = node("Health Bar", [health_bar_rect, health_slider], [health_fill])
    hud_component = component("HudDataDisplayer", modeAllLevels={"$asset": TABLE_ID}, healthSlider=ref(health_slider),
                              playerHealth=ref(health_text), grenadeRemaing=ref(grenades_text),
                              timeRemaing=ref(time_text), bulletsRemaing=ref(bullets_text),
                              totalEnemiesRemaing=ref(enemies_text))
    hud = node("HUD", [spanning(), hud_component],
               [time_object, enemies_object, health_object, health_bar, bullets_object, grenades_object])
    pause, _ = button("Pause Button", "II", (1.0, 1.0), (-50, -90), game_manager, "PauseGame", (64, 56))

    auto_fire_on, _ = label("Auto Fire On", "AUTO", (0.5, 0.5), (0, 0), (120, 40), 20, BADGE)
    auto_fire_off, _ = label("Auto Fire Off", "MANUAL", (0.5, 0.5), (0, 0), (120, 40), 20, active=False)
    toggle_image = component("Image", color=PANEL)
    toggle = component("Toggle", isOn=True, targetGraphic=ref(toggle_image))
    toggle_events = component("UIControlEvents", onToggleValueChanged={
        "calls": [{"target": ref(game_manager), "methodName": "AutoFire"}]})
    auto_fire = node("Auto Fire Toggle", [rect((1.0, 1.0), (-170, -90), (140, 48)), toggle_image, toggle,
                                          toggle_events], [auto_fire_on, auto_fire_off])

    head_shot, _ = label("Head Shot Badge", "HEAD SHOT", (0.5, 0.5), (0, 120), (300, 50), 32, BADGE, active=False)
    sentry_wreck, _ = label("Sentry Badge", "SENTRY DESTROYED", (0.5, 0.5), (0, 170), (360, 50), 32, BADGE,
                            active=False)

    count_object, count_text = label("Count", "3", (0.5, 0.5), (0, 0), (160, 160), 72)
    circle = component("Image", color=BUTTON, type="Filled", fillMethod="Radial360", fillAmount=1.0)
    full_image = node("Full Image", [rect((0.5, 0.5), (0, 0), (4000, 4000)), component("Image", color=PANEL)])
    timer_object = node("Timer Object", [rect((0.5, 0.5), (0, 0), (180, 180)), circle], [count_object])
    timer = component("Timer", remainingTimeText=ref(count_text), FulImage={"$ref": full_image["id"]},
                      TimerObject={"$ref": timer_object["id"]}, timerCircle=ref(circle), timerValue=3)
    countdown = node("Countdown", [spanning(), timer], [full_image, timer_object])

    play, play_canvas = canvas("GamePlay Canvas", 0, [hud, pause, auto_fire, head_shot, sentry_wreck, countdown])

    # Pause: the pause screen with the settings.
    owners, effects = settings_owners(game_manager)
    paused, pause_canvas = pause_screen(game_manager, effects)

    # Failure.
    revive_f, _ = button("Revive Button", "REVIVE", (0.5, 0.5), (0, 70), game_manager, "RevivePanel")
    restart_f, _ = button("Restart Button", "RESTART", (0.5, 0.5), (0, 0), game_manager, "GameRestart")
    menu_f, _ = button("Menu Button", "MENU", (0.5, 0.5), (0, -70), game_manager, "LoadMenu")
    failed, failed_canvas = canvas("Fail Canvas", 20, [title("MISSION FAILED"), revive_f, restart_f, menu_f])

    # Result.
    next_object, next_button = button("Next Button", "NEXT", (0.5, 0.5), (0, 70), game_manager, "LoadNextLevel")
    restart_c, _ = button("Restart Button", "RESTART", (0.5, 0.5), (0, 0), game_manager, "GameRestart")
    menu_c, _ = button("Menu Button", "MENU", (0.5, 0.5), (0, -70), game_manager, "LoadMenu")
    complete_source = component("AudioSource", playOnAwake=False)
    complete_sound = component("LevelComplete", audioClipMissionComplete=COMPLETE_SOUND,
                               audioSource=ref(complete_source))
    # The result panel: which objectives were met, their gold and the total.
    result_rows, result_fields = [], {}
    for i, ordinal in enumerate(("first", "second", "third")):
        y = 230 - 44 * i
        text_object, text = label("Objective %d" % (i + 1), "", (0.5, 0.5), (-60, y), (520, 36), 20)
        reward_object, reward = label("Reward %d" % (i + 1), "", (0.5, 0.5), (260, y), (100, 36), 20, BADGE)
        marker = component("Image", color=BADGE)
        marker_object = node("Marker %d" % (i + 1), [rect((0.5, 0.5), (-350, y), (28, 28)), marker])
        result_rows += [marker_object, text_object, reward_object]
        result_fields[ordinal + "ObjectiveText"] = ref(text)
        result_fields[ordinal + "ObjectiveCompletionMarker"] = ref(marker)
        result_fields[ordinal + "ObjectiveReward"] = ref(reward)
        result_fields["uiObjectiveText%d" % (i + 1)] = ref(text)
    total_object, total = label("Total Reward", "", (0.5, 0.5), (260, 100), (100, 36), 24, BADGE)
    number_object, number = label("Mission Number", "", (0.5, 1.0), (0, -110), (400, 36), 26)
    skip_object, skip = label("Skip Level", "", (0.5, 0.0), (0, 40), (500, 30), 18)
    stars_fill = node("Fill", [rect((0.0, 0.5), (0, 0), (0, 12), (0.0, 0.5)), component("Image", color=BADGE)])
    stars_slider = component("Slider", minValue=0.0, maxValue=3.0, value=0.0,
                             fillRect=ref(stars_fill["components"][0]))
    stars = node("Progress", [rect((0.5, 0.5), (0, 280), (300, 12)), stars_slider], [stars_fill])
    result_fields.update(modeAllLevels={"$asset": TABLE_ID}, totalObjectivesReward=ref(total),
                         missionNumberText=ref(number), skipLevelText=ref(skip), progressSlider=ref(stars_slider),
                         nextButton={"$ref": next_object["id"]}, animatinosDurationPerObj=0.4)
    result = node("Result Panel", [spanning(), component("ObjectiveText", **result_fields)],
                  result_rows + [total_object, number_object, skip_object, stars])
    for buttons_y, entry in zip((-90, -160, -230), (next_object, restart_c, menu_c)):
        entry["components"][0]["fields"]["anchoredPosition"] = [0, buttons_y]
    complete, complete_canvas = canvas("Complete Canvas", 20,
                                       [title("MISSION COMPLETE"), result, next_object, restart_c, menu_c])
    complete["components"] += [complete_source, complete_sound]

    # Revive offer.
    accept, _ = button("Revive Button", "REVIVE", (0.5, 0.5), (0, 35), game_manager, "ReviveRewarded")
    menu_r, _ = button("Menu Button", "MENU", (0.5, 0.5), (0, -35), game_manager, "LoadMenu")
    revive, revive_canvas = canvas("Revive Canvas", 20, [title("REVIVE?"), accept, menu_r])

    # Loading, with the reload panel that shows the reload's progress.
    bar = component("Image", color=BUTTON, type="Filled", fillMethod="Horizontal", fillAmount=0.0)
    bar_object = node("Loading Bar", [rect((0.5, 0.5), (0, -40), (600, 24)), bar])
    percentage_object, percentage = label("Loading Percentage", "0%", (0.5, 0.5), (0, 0), (200, 40))
    reload_panel = node("Reload Panel", [rect((0.5, 0.5), (0, 0), (700, 160)), component("Image", color=PANEL)],
                        [bar_object, percentage_object], active=False)
    loading, loading_canvas = canvas("Loading Canvas", 30, [title("LOADING..."), reload_panel])

    game_manager["fields"] = {
        "CurrentGamePlayData": {"$asset": STATE_ID},
        "loadingpannel": {"$ref": reload_panel["id"]},
        "LoadingBar": ref(bar),
        "HeadShotImg": {"$ref": head_shot["id"]},
        "SentryWreckImg": {"$ref": sentry_wreck["id"]},
        "AutoFireImg": [{"$ref": auto_fire_on["id"]}, {"$ref": auto_fire_off["id"]}],
        "AutoFireToggle": ref(toggle),
        "loadingPercentageTxt": ref(percentage),
        "nextButton": ref(next_button),
        "modeAllLevels": {"$asset": TABLE_ID},
        "levelsSpawnPoints": level_templates(),
        "objectiveManager": ref(objective_manager),
    }
    game_manager["fields"].update(owners["fields"])
    screens = component("GamePlayUIManager", GManager=ref(game_manager),
                        ObjectiveCanvas=ref(briefing_canvas), gamePlayControlUI=ref(play_canvas),
                        pauseCanvas=ref(pause_canvas), levelCompleteCanvas=ref(complete_canvas),
                        levelFailedCanvas=ref(failed_canvas), revivedCanvas=ref(revive_canvas),
                        loadingCanvas=ref(loading_canvas))
    return {"objects": environment + [
        node("Game Manager", [game_manager]),
        node("Objective Manager", [objective_manager]),
        node("Screens", [screens]),
    ] + owners["objects"] + [
        briefing, play, paused, failed, complete, revive, loading,
    ] + kill_camera() + [controls_fader(environment, play_canvas)]}


# What the kill camera's ray stops at: the world (so no kill shot through a wall) and the enemies' root colliders.
KILL_CAMERA_LAYERS = (1 << 0) | (1 << 23) | (1 << 25)  # Default, AI, AI Enemy


def kill_camera():
    """The kill camera for the level's last enemy and its black fade. The player is made when the level starts, so
    the kill camera is given neither camera: it takes the player's main camera and weapon camera when it starts. The
    fade's canvas is always on, under the state canvases, so the result screen comes up over the black."""
    black = component("Image", color=[0.0, 0.0, 0.0, 0.0], raycastTarget=False)
    fade = node("Kill Camera Fade", [component("RectTransform"), component("Canvas", sortingOrder=15)],
                [node("Black Screen", [spanning(), black])])
    audio = component("AudioSource", playOnAwake=False)
    cam = component("bulletCam", bulletCamBullet={"$asset": "prefab.level.killCamBullet"},
                    slowMotion={"$asset": "prefab.level.killCamSlowMotion"}, blackScreenImage=ref(black),
                    cullingLayer=KILL_CAMERA_LAYERS, bulletCamAudio=ref(audio), DeathSound="sounds/death.wav",
                    bulletthrustSound="sounds/bullet_thrust_loop.wav")
    return [node("Kill Camera", [cam, audio]), fade]


TOUCH_CONTROLS_CANVAS = 105  # the touch-control prefab's canvas, on its root


def controls_fader(environment, play_canvas):
    """What the kill camera puts away while its shot runs: the play screen's canvas (the level's HUD and its
    buttons) and the placed touch controls, whose canvas the scene reaches through an id of its own."""
    touch = next(o for o in environment if o.get("prefab") == {"$asset": "prefab.touchControls"})
    touch_canvas = ids()
    touch["ids"] = {str(TOUCH_CONTROLS_CANVAS): touch_canvas}
    fader = component("ControlsFader", controlsCanvas=ref(play_canvas), joystickCanvas={"$ref": touch_canvas})
    return node("Controls Fader", [fader])


SETTINGS_ID = "settings.globalGameData"
CLICK_SOUND = "sounds/menu_click.wav"


def settings_asset():
    """The shared settings record: what a first run starts with (full volumes, every sound on, auto fire on)."""
    return {"type": "GlobalGameData", "assetId": SETTINGS_ID, "fields": {"GlobalData": {
        "MasterVolume": 1.0, "MusicVolume": 1.0, "SFXVolume": 1.0, "AutoFire": True,
        "masterVolume": True, "musicVolume": True, "sfxVolume": True, "CurrentLevelNumber": 0}}}


def settings_owners(game_manager):
    """The run's settings owner and the level's sound owner; returns ({"objects", "fields"} for the game manager,
    the effect source). The settings owner keeps its object across scene loads and a later copy removes itself, so
    the first one made in the run stays; it leaves the equipped weapon to the menu's store."""
    settings = {"$asset": SETTINGS_ID}
    owner = node("Settings", [component("SettingsManager", settings=settings)])
    music_components = level_music()
    music = music_components[0]
    effects = component("AudioSource", clip=CLICK_SOUND, playOnAwake=False)
    sounds = component("GameplaySoundsController", settings=settings, backgroundMusicAudioSource=ref(music),
                       sfxAudioSource=ref(effects), sfxAudioClips=[CLICK_SOUND])
    level_sounds = node("Level Sounds", [sounds], [node("Music", music_components), node("Effects", [effects])])
    return {"objects": [owner, level_sounds],
            "fields": {"GlobalDataValues": settings, "settingsManager": ref(sounds)}}, effects


LEVEL_MUSIC = "music/level_tension.wav"  # made by make_music.py


def level_music():
    """The level's music: a looping source and the playlist that plays it; the sound owner switches the source
    off when the music (or all sound) is switched off, and its volume is the stored music volume. It plays on
    under the pause screen, whose music controls it follows. The ear is the player's camera. Returns the music
    object's components."""
    source = component("AudioSource", loop=True, playOnAwake=True)
    playlist = component("BackgroundMusic", backgroundAudioSource=ref(source), listOfAudioClips=[LEVEL_MUSIC])
    return [source, playlist]


SELECTED = [0.2, 0.7, 0.35, 1.0]
UNSELECTED = [0.3, 0.3, 0.32, 1.0]


def calls_button(name, caption, position, calls, size=(220, 56), colour=BUTTON, font_size=22):
    """A button centred at `position` of its parent that runs `calls`; returns (object, Image, caption Text)."""
    image = component("Image", color=colour)
    events = component("UIControlEvents", onClick={"calls": calls})
    caption_object, caption_text = label(caption + " Label", caption, (0.5, 0.5), (0, 0), size, font_size)
    return node(name, [rect((0.5, 0.5), position, size), image, component("Button", targetGraphic=ref(image)),
                       events], [caption_object]), image, caption_text


def call(target, method, argument=None, kind="Integer"):
    entry = {"target": ref(target), "methodName": method}
    if argument is not None:
        entry["mode"] = "Constant"
        entry["argument"] = {"parameterType": kind, kind.lower() + "Parameter": argument}
    return entry


def switch(name, position, calls):
    """An on/off switch: a button with its high (ON) and low (OFF) indicators side by side; returns (object,
    high object, low object)."""
    high = node("High", [rect((0.5, 0.5), (-30, 0), (58, 40)), component("Image", color=SELECTED)],
                [label("Caption", "ON", (0.5, 0.5), (0, 0), (58, 40), 18)[0]])
    low = node("Low", [rect((0.5, 0.5), (30, 0), (58, 40)), component("Image", color=UNSELECTED)],
               [label("Caption", "OFF", (0.5, 0.5), (0, 0), (58, 40), 18)[0]])
    image = component("Image", color=PANEL)
    button_object = node(name, [rect((0.5, 0.5), position, (124, 46)), image,
                                component("Button", targetGraphic=ref(image)),
                                component("UIControlEvents", onClick={"calls": calls})], [high, low])
    return button_object, high, low


def volume_row(name, caption, y, pause, setter, click):
    """A volume: its caption and the slider (0 to 1) between step buttons of 0.1, above its on/off switch;
    returns (row, Slider component)."""
    fill_object = node("Fill", [rect((0.0, 0.5), (0, 0), (0, 16), (0.0, 0.5)), component("Image", color=SELECTED)])
    track = component("Image", color=UNSELECTED)
    slider = component("Slider", minValue=0.0, maxValue=1.0, value=1.0, fillRect=ref(fill_object["components"][0]))
    slider_events = component("UIControlEvents", onSliderValueChanged={
        "calls": [{"target": ref(pause), "methodName": setter, "mode": "Dynamic"}]})
    slider_object = node("Slider", [rect((0.5, 0.5), (10, 16), (220, 16)), track, slider, slider_events],
                         [fill_object])
    steps = []
    for step_name, sign, x, step in (("Down", "-", -140, -0.1), ("Up", "+", 160, 0.1)):
        step_control = component("SoundButtonControl", slider=ref(slider))
        step_object, _, _ = calls_button(step_name, sign, (x, 16),
                                         [call(step_control, "ChangeValue", step, "Float"), click], (44, 44),
                                         font_size=26)
        step_object["components"].append(step_control)
        steps.append(step_object)
    caption_object = label("Caption", caption, (0.5, 0.5), (-240, 16), (130, 40), 20)[0]
    return node(name, [rect((0.5, 0.5), (0, y), (620, 90))], [caption_object, steps[0], slider_object, steps[1]]), \
        slider


def pause_screen(game_manager, effects):
    """The pause canvas: the pause screen (game time stands still while it is shown) with resume, restart, menu
    and the rewarded skip, and its settings on a sound tab and a controls tab; returns (object, Canvas)."""
    pause = component("PauseManager", selectedColor=SELECTED, nonselectedColor=UNSELECTED)
    sounds = component("ButtonSounds", source=ref(effects))
    click = call(sounds, "playButtonSound")
    fields = pause["fields"]

    # The column stands high on the left: the medium rectangle ad the pause shows takes the bottom-left corner
    # (and the clicks over it).
    resume, _, _ = calls_button("Resume Button", "RESUME", (-400, 230), [call(game_manager, "ResumeGame"), click])
    restart, _, _ = calls_button("Restart Button", "RESTART", (-400, 160), [click, call(game_manager, "GameRestart")])
    menu, _, _ = calls_button("Menu Button", "MENU", (-400, 90), [click, call(game_manager, "LoadMenu")])
    skip, _, skip_text = calls_button("Skip Button", "SKIP LEVEL", (-400, 10), [click, call(pause, "SkipLevel")],
                                      (300, 56), font_size=18)
    fields["skipButtonText"] = ref(skip_text)

    rows = []
    volumes = (("master", "MASTER", "SetMasterVolume", "SetMaster"), ("music", "MUSIC", "SetMusicLevel", "SetMusic"),
               ("sfx", "EFFECTS", "SetSFXVolume", "SetSFX"))
    for i, (kind, caption, setter, flip) in enumerate(volumes):
        row, slider = volume_row(caption.title(), caption, 110 - 110 * i, pause, setter, click)
        switch_object, high, low = switch("Switch", (10, -26), [call(pause, flip), click])
        row["children"].append(switch_object)
        fields[kind + "Slider"] = ref(slider)
        fields[kind + "Button"] = {"$ref": switch_object["id"]}
        fields[kind + "High"] = {"$ref": high["id"]}
        fields[kind + "Low"] = {"$ref": low["id"]}
        rows.append(row)
    sound_page = node("Sound", [spanning()], rows)

    auto_fire, high, low = switch("Auto Fire Switch", (120, 0), [call(pause, "SetAutoFire"), click])
    fields.update(autofireButton={"$ref": auto_fire["id"]}, autoFireHigh={"$ref": high["id"]},
                  autoFireLow={"$ref": low["id"]})
    auto_fire_row = node("Auto Fire", [rect((0.5, 0.5), (0, 110), (620, 48))],
                         [label("Caption", "AUTO FIRE", (0.5, 0.5), (-120, 0), (200, 40), 20)[0], auto_fire])
    controls_page = node("Controls", [spanning()], [auto_fire_row], active=False)

    tabs = component("SettingsPanelHandler", selectedColor=BUTTON, nonselectedColor=UNSELECTED,
                     panel=[{"$ref": sound_page["id"]}, {"$ref": controls_page["id"]}])
    tab_buttons, tab_images = [], []
    for index, (caption, x) in enumerate((("SOUND", -120), ("CONTROLS", 120))):
        tab, tab_image, _ = calls_button(caption.title() + " Tab", caption, (x, 205),
                                         [call(tabs, "SwitchSelectedButtonColor", index), click], (220, 50),
                                         BUTTON if index == 0 else UNSELECTED)
        tab_buttons.append(tab)
        tab_images.append(ref(tab_image))
    tabs["fields"]["button"] = tab_images
    pages = node("Pages", [rect((0.5, 0.5), (0, -30), (660, 400))], [sound_page, controls_page])
    settings = node("Settings", [rect((0.5, 0.5), (160, -60), (680, 500)), component("Image", color=PANEL), tabs],
                    tab_buttons + [pages])

    backdrop = node("Backdrop", [spanning(), component("Image", color=[0.0, 0.0, 0.0, 0.55])])
    screen = node("Pause Screen", [spanning(), pause, sounds], [resume, restart, menu, skip, settings])
    return canvas("Pause Canvas", 20, [backdrop, title("PAUSED"), screen])


def write(relative, value):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(dumps(value) + "\n")


def main():
    write(os.path.join("data", "level", "GamePlayData.asset.json"),
          {"type": "GamePlayData", "assetId": STATE_ID, "fields": {"CurrentGameState": "None"}})
    write(os.path.join("data", "settings", "GlobalGameData.asset.json"), settings_asset())
    write(os.path.join("scenes", "Gameplay.scene.json"), scene())


if __name__ == "__main__":
    main()
