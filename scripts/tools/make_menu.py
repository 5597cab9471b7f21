#!/usr/bin/env python3
"""Writes the menu scene (assets/scenes/Menu.scene.json, build index 1), its guidance steps
(assets/data/menu/MenuOnBoarding.asset.json), the level buttons' backgrounds and frame and, through
make_menu_textures.py, the buttons' and panels' textures (assets/textures/menu/).

The scene, one screen-space canvas of 1280 x 720 reference pixels:
  - the top bar: back, the panel's title, share and rate;
  - "Main Menu Canvas": the title, the shop's buttons, PLAY (the first game goes straight to the loading screen,
    later games to the mode selection; the guide arrow points at it on the first game) and QUIT (the quit prompt);
  - "Mode Selection Canvas": the campaign;
  - "Level Select Canvas": the campaign's progress bar and label, 30 level buttons (stars, text, frame, marker, as
    the level select addresses them; each chooses its level number) and BATTLE (the loading screen);
  - "Loading Canvas": loads "Gameplay" (build index 2) with a bar and a percentage;
  - "Quit Canvas": YES quits, NO goes back and shows the small banner again;
  - the shop (make_menu_store.py): "Inventory Canvas", "Store Canvas", "Profile Canvas" and "Daily Reward Canvas"
    from the main panel's INVENTORY, STORE, PROFILE and DAILY REWARD (nextPanels 1 to 4), the reward pop-up over
    every panel, the top bar's gold counter, the weapon catalogue's manager and the camera and light that show the
    inventory's turning gun;
  - the menu's services: back stack, panel manager, banner, level progress, analytics relay, guidance.
Every panel's nextPanels entry 5 is the quit prompt. Deterministic: run it again to remake the same files."""

import json
import os
import struct
import sys
import zlib

import make_menu_store
import make_menu_textures

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
FONT = "DejaVuSans"
BOLD = "DejaVuSans-Bold"
LEVELS = 30

INK = [0.06, 0.08, 0.12, 0.96]
PANEL = [0.1, 0.13, 0.19, 0.94]
BUTTON = [0.16, 0.42, 0.86, 1.0]
ACCENT = [1.0, 0.74, 0.16, 1.0]
WHITE = [1.0, 1.0, 1.0, 1.0]
GREY = [0.55, 0.57, 0.62, 1.0]
DANGER = [0.78, 0.2, 0.18, 1.0]

TEXTURES = {  # name: (top colour, bottom colour) of a rounded tile
    "LevelSelected": ((255, 196, 60), (226, 140, 20)),
    "LevelCompleted": ((70, 170, 96), (38, 120, 64)),
    "LevelLocked": ((92, 96, 108), (62, 64, 74)),
}
TILE = 64


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def frame():
    """A white outline 4 pixels wide around a clear middle, tinted by the frame image's colour."""
    def pixel(x, y):
        edge = x < 4 or y < 4 or x > TILE - 5 or y > TILE - 5
        return (255, 255, 255, 255 if edge else 0)
    return pixel


def tile(top, bottom):
    radius = 10

    def pixel(x, y):
        cx = min(max(x, radius), TILE - 1 - radius)
        cy = min(max(y, radius), TILE - 1 - radius)
        inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        t = y / (TILE - 1)
        c = [round(a + (b - a) * t) for a, b in zip(top, bottom)]
        edge = x < 3 or y < 3 or x > TILE - 4 or y > TILE - 4
        if edge:
            c = [min(255, v + 40) for v in c]
        return (*c, 255 if inside else 0)
    return pixel


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        self.next += 1
        return self.next - 1


ID = Ids()


def comp(kind, **fields):
    c = {"type": kind, "id": ID()}
    if fields:
        c["fields"] = fields
    return c


def ref(node):
    return {"$ref": node["id"]}


def cref(node, kind):
    return {"$ref": next(c["id"] for c in node["components"] if c["type"] == kind)}


def ui(name, anchor_min, anchor_max, pivot, position, size, components=(), children=(), active=True):
    o = {"id": ID(), "name": name}
    if not active:
        o["active"] = False
    o["components"] = [comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                            pivot=list(pivot), anchoredPosition=list(position), sizeDelta=list(size))]
    o["components"] += list(components)
    if children:
        o["children"] = list(children)
    return o


def fill(name, components=(), children=(), active=True):
    """A rectangle covering its parent."""
    return ui(name, (0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), components, children, active)


def at(name, anchor, position, size, components=(), children=(), active=True):
    """A rectangle of `size` whose centre sits at `position` from the anchor point."""
    return ui(name, anchor, anchor, (0.5, 0.5), position, size, components, children, active)


def image(color, **fields):
    return comp("Image", color=list(color), **fields)


def text(value, size, color=WHITE, font=FONT, align="MiddleCenter"):
    return comp("Text", text=value, fontSize=size, color=list(color), font=font, alignment=align)


def label(name, value, size, color=WHITE, font=FONT, align="MiddleCenter"):
    return fill(name, [text(value, size, color, font, align)])


def call(target, method, argument=None, kind="Integer"):
    c = {"target": target, "methodName": method}
    if argument is not None:
        c["mode"] = "Constant"
        field = {"Integer": "integerParameter", "String": "stringParameter"}[kind]
        c["argument"] = {"parameterType": kind, field: argument}
    return c


def button(name, anchor, position, size, caption, calls, color=BUTTON, font_size=26, extra=()):
    plate = image(color, sprite=sprite("Button", make_menu_textures.BUTTON))
    return at(name, anchor, position, size,
              [plate, comp("Button"), comp("UIControlEvents", onClick={"calls": calls})] + list(extra),
              [label("Caption", caption, font_size, WHITE, BOLD)])


def sprite(name, size=(TILE, TILE)):
    """The whole of texture assets/textures/menu/<name>.png of `size` pixels."""
    return {"texture": "textures/menu/%s.png" % name, "rect": {"x": 0, "y": 0, "width": size[0], "height": size[1]}}


def switch(p, index):
    return call(cref(p, "UIPanelController"), "ChangePanelAndDisableCurrentPanelSwitch", index)


def panel_controller(panel_name, top_bar, title, back):
    return comp("UIPanelController", panelName=panel_name, panelNameText=cref(title, "Text"),
                topIconCanvas=ref(top_bar), backButton=ref(back), nextPanels=[])


def level_button(index, tracker_ref):
    """Level `index` (0-based): child 0 the icons (three stars and a marker), 1 the text, 2 the frame, 3 the marker."""
    column, row = index % 10, index // 10
    x = -468 + column * 104
    y = 96 - row * 112
    stars = [at("Star %d" % (s + 1), (0.5, 0.5), (-24 + 24 * s, -28), (18, 18), [image(GREY)], active=False)
             for s in range(3)]
    icons = fill("Icons", children=stars + [
        at("Icon Marker", (0.5, 0.5), (0, 30), (40, 6), [image(ACCENT)], active=False)])
    return at("Level %d" % (index + 1), (0.5, 0.5), (x, y), (92, 96),
              [image(WHITE, sprite=sprite("LevelLocked")), comp("Button"),
               comp("UIControlEvents", onClick={"calls": [call(tracker_ref, "SetSelectedLevel", index + 1)]})],
              [icons,
               at("Text", (0.5, 0.5), (0, 4), (92, 24), [text(str(index + 1), 13, WHITE, BOLD)]),
               at("Frame", (0.5, 0.5), (0, 0), (100, 104), [image([1, 1, 1, 0.0], sprite=sprite("LevelFrame"))]),
               at("Marker", (0.5, 0.0), (0, -6), (60, 6), [image(ACCENT)], active=False)])


def scene():
    # The top bar first: every panel refers to its title and back button.
    top_title = at("Title", (0.5, 0.5), (0, 0), (640, 60), [text("", 30, WHITE, BOLD)])
    top_back = at("Back", (0.0, 0.5), (70, 0), (110, 52),
                  [image(BUTTON, sprite=sprite("Button", make_menu_textures.BUTTON)), comp("Button")],
                  [label("Caption", "BACK", 20, WHITE, BOLD)])
    top_bar = ui("Top Bar", (0, 1), (1, 1), (0.5, 1), (0, 0), (0, 80), [image(INK)], active=False)
    top_bar_script = comp("TopCanvasScript", storePageUrl="https://tessaryn.example/store")
    top_bar["components"].append(top_bar_script)
    top_back["components"].append(comp("UIControlEvents", onClick={"calls": [
        call(cref(top_bar, "TopCanvasScript"), "OpenBackPanel")]}))
    top_bar["children"] = [
        top_back, top_title, make_menu_store.gold_counter(sys.modules[__name__]),
        button("Share", (1.0, 0.5), (-200, 0), (110, 52), "SHARE", [call(cref(top_bar, "TopCanvasScript"), "ShareUS")],
               font_size=18),
        button("Rate", (1.0, 0.5), (-75, 0), (110, 52), "RATE", [call(cref(top_bar, "TopCanvasScript"), "RateUS")],
               font_size=18),
    ]

    def panel(name, panel_name, children, active=False, image_color=PANEL):
        p = fill(name, [image(image_color, sprite=sprite("Panel", make_menu_textures.PANEL))], children, active)
        p["components"].append(panel_controller(panel_name, top_bar, top_title, top_back))
        return p

    def controller(p):
        return next(c for c in p["components"] if c["type"] == "UIPanelController")

    # Loading screen: a horizontal filled bar and its percentage.
    loading_bar = at("Bar", (0.5, 0.5), (0, -40), (720, 28), [image(ACCENT, type="Filled", fillMethod="Horizontal",
                                                                      fillOrigin=0, fillAmount=0.0)])
    loading_text = at("Percent", (0.5, 0.5), (0, -90), (300, 40), [text("0%", 26, WHITE, BOLD)])
    loading = fill("Loading Canvas", [image(INK)], [
        at("Heading", (0.5, 0.5), (0, 60), (800, 70), [text("LOADING MISSION", 44, WHITE, BOLD)]),
        at("Track", (0.5, 0.5), (0, -40), (730, 38), [image([0.2, 0.22, 0.28, 1.0])]),
        loading_bar, loading_text,
    ], active=False)
    loading["components"].append(comp("SceneFlowController", sceneName="Gameplay", LoadingBar=cref(loading_bar, "Image"),
                                      loadingPercentageTxt=cref(loading_text, "Text")))

    # Quit prompt.
    quit_panel = panel("Quit Canvas", "Quit Panel", [
        at("Question", (0.5, 0.5), (0, 80), (900, 60), [text("Leave the battlefield?", 40, WHITE, BOLD)]),
    ])

    # Level select: progress, 30 buttons, battle.
    level_select = panel("Level Select Canvas", "SELECT LEVEL", [])
    tracker = comp("ProgressTracker", numberOfLevels=float(LEVELS))
    handler = comp("UIHandler", selectedColor=ACCENT, selectedLevelSprite=sprite("LevelSelected"),
                   completedLevelSprite=sprite("LevelCompleted"), lockedLevelSprite=sprite("LevelLocked"))
    level_select["components"] += [handler, tracker]
    tracker_ref = {"$ref": tracker["id"]}
    buttons = [level_button(i, tracker_ref) for i in range(LEVELS)]
    progress_bar = at("Progress Bar", (0.5, 1.0), (-80, -130), (560, 22),
                      [image(ACCENT, type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0.0)])
    progress_text = at("Progress", (0.5, 1.0), (280, -130), (160, 36), [text("0/30", 26, WHITE, BOLD)])
    glow = at("Glow", (0.5, 0.0), (380, 70), (250, 80), [image([1.0, 0.8, 0.3, 1.0])])
    figure = at("Figure", (0.5, 0.0), (250, 70), (30, 44), [image(ACCENT)])
    level_select["children"] = [
        at("Progress Track", (0.5, 1.0), (-80, -130), (570, 30), [image([0.2, 0.22, 0.28, 1.0])]),
        progress_bar, progress_text,
        at("Levels", (0.5, 0.5), (0, -10), (0, 0), children=buttons),
        glow, figure,
    ]
    tracker["fields"].update(assaultProgressBar=cref(progress_bar, "Image"),
                             assaultProgressText=cref(progress_text, "Text"), uIHandler={"$ref": handler["id"]})
    handler["fields"]["assaultLevelPanels"] = [ref(b) for b in buttons]
    level_select["components"].append(comp("SelectedLevelAnimator", outerGlow=cref(glow, "Image"),
                                           paratruper=ref(figure),
                                           animationDuration=1.2, animationRestartDelay=0.4))

    mode_select = panel("Mode Selection Canvas", "SELECT MODE", [
        at("Heading", (0.5, 0.5), (0, 150), (900, 60), [text("Choose your war", 36, GREY)]),
    ])
    main = panel("Main Menu Canvas", "MAIN MENU", [
        at("Logo", (0.5, 0.5), (0, 170), (1000, 120), [text("TESSARYN", 96, ACCENT, BOLD)]),
        at("Tagline", (0.5, 0.5), (0, 90), (1000, 40), [text("Frontline operations", 26, GREY)]),
    ])
    tutorial_arrow = at("Tutorial Hint", (0.5, 0.5), (0, -200), (600, 40),
                        [text("First time? Press PLAY to start your first mission", 22, ACCENT)], active=False)
    main["children"].append(tutorial_arrow)

    me = sys.modules[__name__]
    inventory, spawn_point = make_menu_store.inventory_screen(me, panel)
    store = make_menu_store.store_screen(me, panel)
    profile = make_menu_store.profile_screen(me, panel)
    with open(os.path.join(ROOT, "data", "rewards", "DailyRewards.asset.json")) as calendar_file:
        daily = make_menu_store.daily_screen(me, panel, len(json.load(calendar_file)["fields"]["Objects"]),
                                             main, 4)

    # Buttons, now that every panel exists.
    play = button("Play", (0.5, 0.5), (0, -20), (320, 84), "PLAY", [switch(main, 0)], font_size=36,
                  extra=[comp("Quorvane.OnBoardingButton", onBoardingID=0, XOffset=0.0, YOffset=70.0,
                              lastObject=True)])
    play["components"][3]["fields"]["onClick"]["calls"].insert(0, call(cref(play, "Quorvane.OnBoardingButton"),
                                                                        "ShiftOnBoarding"))
    main["children"] += [play, button("Quit", (0.5, 0.5), (0, -120), (320, 64), "QUIT", [switch(main, 5)],
                                      color=DANGER)]
    main["children"] += [
        button("Inventory", (0.5, 0.5), (-460, -20), (260, 64), "INVENTORY", [switch(main, 1)], font_size=24),
        button("Profile", (0.5, 0.5), (-460, -120), (260, 64), "PROFILE", [switch(main, 3)], font_size=24),
        button("Store", (0.5, 0.5), (460, -20), (260, 64), "STORE", [switch(main, 2)], color=ACCENT, font_size=24),
        button("Daily", (0.5, 0.5), (460, -120), (260, 64), "DAILY REWARD", [switch(main, 4)], font_size=24),
    ]
    mode_select["children"] += [
        button("Campaign", (0.5, 0.5), (0, 20), (420, 110), "CAMPAIGN", [switch(mode_select, 0)], font_size=36),
        at("Caption", (0.5, 0.5), (0, -70), (900, 40), [text("30 missions, three objectives each", 22, GREY)]),
    ]
    level_select["children"].append(
        button("Battle", (0.5, 0.0), (380, 70), (220, 64), "BATTLE", [switch(level_select, 0)], font_size=30))
    menu_manager = comp("MenuManager")
    services = {"id": ID(), "name": "Menu Services", "components": [menu_manager]}
    quit_panel["children"] += [
        button("Yes", (0.5, 0.5), (-130, -40), (220, 70), "YES", [call(cref(quit_panel, "UIPanelController"),
                                                                       "QuitGame")], color=DANGER),
        button("No", (0.5, 0.5), (130, -40), (220, 70), "NO", [
            call({"$ref": menu_manager["id"]}, "CancelQuitBanner"),
            call(cref(quit_panel, "UIPanelController"), "OpenBackPanel")]),
    ]

    def link(p, entries):
        controller(p)["fields"]["nextPanels"] = [ref(e) if e else None for e in entries] + \
            [None] * (5 - len(entries)) + [ref(quit_panel)] + ([ref(loading)] if p is main else [])

    link(main, [mode_select, inventory, store, profile, daily])
    link(inventory, [store, mode_select])
    link(store, [])
    link(profile, [])
    link(daily, [])
    link(mode_select, [level_select])
    link(level_select, [loading])
    link(quit_panel, [])
    main_controller = controller(main)
    main_controller["fields"]["backButton"] = ref(top_back)
    panels = [main, mode_select, level_select, loading, quit_panel, inventory, store, profile, daily]

    canvas = fill("Menu Canvas", [comp("Canvas"), comp("CanvasScaler", scaleMode="ScaleWithScreenSize",
                                                       referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
                  [p for p in panels if p is not loading] + [top_bar, make_menu_store.reward_popup(me), loading])
    # The loading screen covers the bar and the pop-up.
    top_bar_script["fields"]["nextPanels"] = [ref(main), ref(mode_select), ref(level_select)]

    arrow = at("Guide Arrow", (0.5, 0.5), (0, 0), (260, 36), [image(ACCENT)],
               [label("Caption", "TAP HERE", 20, INK, BOLD)], active=False)
    canvas["children"].append(arrow)

    services["components"] += [
        comp("UIHistoryManager", allPanels=[ref(p) for p in panels]),
        comp("UIManager", isMenuPanel=True, defaultPanel=ref(main), TutorialArrow=ref(tutorial_arrow)),
        comp("Quorvane.LevelDataManager"),
    ]
    analytics = {"id": ID(), "name": "Analytics", "components": [comp("GameAnalytics", appVersion="1.0.0")]}
    guidance = {"id": ID(), "name": "Guidance", "components": [
        comp("Quorvane.OnBoardingManager", arrow=ref(arrow),
             menuOnBoarding={"$asset": "menu.onBoarding"})]}
    return {"objects": [services, analytics, guidance, make_menu_store.catalogue(me), make_menu_store.camera(me),
                        make_menu_store.light(me), spawn_point, canvas] + music()}


MENU_MUSIC = "music/menu_theme.wav"  # made by make_music.py


def music():
    """The run's settings owner and the menu's music: a looping source its playlist plays, at the stored music
    volume and only while the music is switched on. The source has an object of its own, which goes with the
    scene: the owner stays for the whole run (the copy a later visit brings hands its source over and removes
    itself). The menu's ear sits with it: the music is heard the same everywhere."""
    source = comp("AudioSource", loop=True, playOnAwake=True)
    playlist = comp("BackgroundMusic", backgroundAudioSource={"$ref": source["id"]},
                    listOfAudioClips=[MENU_MUSIC])
    owner = comp("SettingsManager", settings={"$asset": "settings.globalGameData"},
                 backgroundMusicSource={"$ref": source["id"]})
    return [{"id": ID(), "name": "Settings", "components": [owner]},
            {"id": ID(), "name": "Menu Music", "components": [source, playlist, comp("AudioListener")]}]


def onboarding():
    return {"type": "Quorvane.MenuOnBoarding", "assetId": "menu.onBoarding", "fields": {
        "ProgressCounter": 0, "IsTutorialCompleted": False, "IsScreenFlowCompleted": False,
        "OnBoarding": [{"Name": "Play", "CurrentPanel": "MainMenu", "isClicked": False}]}}


if __name__ == "__main__":
    for name, (top, bottom) in TEXTURES.items():
        write_png(os.path.join(ROOT, "textures", "menu", name + ".png"), TILE, TILE, tile(top, bottom))
    write_png(os.path.join(ROOT, "textures", "menu", "LevelFrame.png"), TILE, TILE, frame())
    make_menu_textures.write_all(write_png)
    make_menu_store.write_data(ROOT)
    with open(os.path.join(ROOT, "scenes", "Menu.scene.json"), "w") as out:
        out.write(json.dumps(scene(), indent=1) + "\n")
    with open(os.path.join(ROOT, "data", "menu", "MenuOnBoarding.asset.json"), "w") as out:
        out.write(json.dumps(onboarding(), indent=1) + "\n")
