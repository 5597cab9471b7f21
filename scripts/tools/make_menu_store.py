"""The menu's shop screens, imported by make_menu.py: the weapon inventory screen, the gold store, the profile screen,
the reward pop-up and the gold counter of the top bar, with the data they read:
  - assets/data/weapons/catalogue/*.asset.json: one catalogue weapon per shipped gun (rifle unlocked, the rest
    locked), the catalogue itself (InventoryList "inventory.catalogue") and the model table (MenuModels
    "menu.models");
  - assets/prefabs/menu/Menu<Gun>.prefab.json: each gun's model, turned by its animator;
  - assets/models/weapons/menu_turn.controller.json: one looping clip turning the child "Model" about +Y.
The equipped weapon is the level player's own record ("player.equippedWeapon").
Every function takes `m`, the make_menu module, for its layout helpers."""

import json
import os

LOCK, UNLOCK = 0, 1  # WeaponState
GOLD_PURCHASE = 0  # PurchaseType
GRENADE, ADRENALINE, WEAPON = 0, 1, 3  # ItemType
GUNS = [  # name, item asset id, state, price
    ("Rifle", "item.weapon.rifle", UNLOCK, 0),
    ("Pistol", "item.weapon.pistol", LOCK, 500),
    ("Shotgun", "item.weapon.shotgun", LOCK, 1200),
    ("Sniper", "item.weapon.sniper", LOCK, 2000),
]
STATS = ["Damage", "Dispersion", "Distance", "Ammo", "FireRate"]
AVATARS = [[0.86, 0.34, 0.28, 1.0], [0.3, 0.62, 0.9, 1.0], [0.4, 0.74, 0.38, 1.0], [0.82, 0.62, 0.9, 1.0]]
CLEAR = [0.0, 0.0, 0.0, 0.0]
TRACK = [0.2, 0.22, 0.28, 1.0]
SPAWN = [-0.38, -0.05, 1.6]  # in front of the menu camera, between the cards and the details
GRENADE_PRICE, ADRENALINE_PRICE = 150, 250


def weapon_asset_id(name):
    return "weapon." + name.lower()


def data_assets():
    """(relative path, asset) of every data asset and prefab the screens read."""
    out = []
    for number, (name, item, state, _) in enumerate(GUNS):
        out.append(("data/weapons/catalogue/%s.asset.json" % name, {
            "type": "Quorvane.Weapon", "assetId": weapon_asset_id(name), "fields": {
                "WeaponItem": {"$asset": item}, "WeaponState": state, "PurchaseType": GOLD_PURCHASE,
                "Amount": 0.0, "SuccessAmount": 0.0, "MenuModelNumber": number}}))
        out.append(("prefabs/menu/Menu%s.prefab.json" % name, {
            "assetId": "prefab.menu." + name.lower(),
            "root": {"id": 1, "name": "Menu " + name, "components": [
                {"type": "Animator", "id": 2,
                 "fields": {"runtimeAnimatorController": "models/weapons/menu_turn.controller.json"}}],
                "children": [{"id": 3, "name": "Model", "components": [
                    {"type": "ModelInstance", "id": 4,
                     "fields": {"model": "models/weapons/%s.glb" % name.lower()}}]}]}}))
    out.append(("data/weapons/catalogue/InventoryList.asset.json", {
        "type": "Quorvane.InventoryList", "assetId": "inventory.catalogue",
        "fields": {"weapons": [{"$asset": weapon_asset_id(name)} for name, *_ in GUNS]}}))
    out.append(("data/weapons/catalogue/MenuModels.asset.json", {
        "type": "MenuModels", "assetId": "menu.models",
        "fields": {"menuModels": [{"Model": {"$asset": "prefab.menu." + name.lower()}} for name, *_ in GUNS]}}))
    out.append(("models/weapons/menu_turn.controller.json", {
        "name": "Menu Turn",
        "clips": [{"name": "Turn", "length": 8.0, "loop": True, "bones": [
            {"path": "Model", "euler": [[0, 0, 0, 0], [4, 0, 180, 0], [8, 0, 360, 0]]}]}],
        "parameters": [],
        "layers": [{"name": "Base Layer", "defaultState": "Turn", "states": [{"name": "Turn", "clip": "Turn"}],
                    "transitions": []}]}))
    return out


def write_data(root):
    for path, asset in data_assets():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write(json.dumps(asset, indent=1) + "\n")


def gold_counter(m):
    """The top bar's gold total."""
    value = m.at("Amount", (0.5, 0.5), (24, 0), (120, 40), [m.text("0", 24, m.ACCENT, m.BOLD, "MiddleLeft")])
    counter = m.at("Gold", (0.0, 0.5), (250, 0), (180, 52), [m.image(m.PANEL)], [
        m.at("Coin", (0.0, 0.5), (26, 0), (28, 28), [m.image(m.ACCENT)]), value])
    counter["components"].append(m.comp("GoldData", goldText=m.cref(value, "Text")))
    return counter


def inventory_screen(m, panel):
    """The inventory panel (clear in the middle, where the menu camera shows the turning gun) and its spawn point."""
    inventory = panel("Inventory Canvas", "INVENTORY", [], image_color=CLEAR)
    controller = m.comp("InventoryDataController", equippedWeapon={"$asset": "player.equippedWeapon"},
                        InventoryList={"$asset": "inventory.catalogue"}, menuModels={"$asset": "menu.models"},
                        weaponScale=1.0)
    inventory["components"].append(controller)
    fields = controller["fields"]
    cards = []
    for index, (name, *_rest) in enumerate(GUNS):
        # Child 2 is the border the screen recolours.
        card = m.at(name, (0.5, 0.5), (-510, 190 - 120 * index), (200, 100),
                    [m.image(m.PANEL), m.comp("Button"), m.comp("UIControlEvents", onClick={"calls": [
                        m.call({"$ref": controller["id"]}, "SetWeaponData", index)]})],
                    [m.at("Picture", (0.5, 0.5), (0, 12), (150, 30), [m.image(m.GREY)]),
                     m.at("Name", (0.5, 0.5), (0, -28), (180, 30), [m.text(name.upper(), 20, m.WHITE, m.BOLD)]),
                     m.at("Border", (0.5, 0.5), (0, 0), (204, 104), [m.image(m.WHITE, sprite=m.sprite("LevelFrame"))])])
        cards.append(card)
    fields["weaponPanels"] = [m.ref(c) for c in cards]

    name_text = m.at("Name", (0.5, 1.0), (0, -40), (380, 44), [m.text("", 32, m.WHITE, m.BOLD)])
    category_text = m.at("Category", (0.5, 1.0), (0, -80), (380, 30), [m.text("", 20, m.GREY)])
    rows = []
    for row, stat in enumerate(STATS):
        y = -140 - 64 * row
        bar = m.at("Bar", (0.5, 1.0), (40, y - 18), (220, 14),
                   [m.image(m.ACCENT, type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0.0)])
        value = m.at("Value", (0.5, 1.0), (170, y), (80, 26), [m.text("0", 20, m.WHITE, m.BOLD, "MiddleRight")])
        rows.append(m.at(stat, (0.5, 1.0), (0, 0), (0, 0), children=[
            m.at("Label", (0.5, 1.0), (-60, y), (260, 26), [m.text(stat.upper(), 18, m.GREY, m.FONT, "MiddleLeft")]),
            m.at("Track", (0.5, 1.0), (40, y - 18), (224, 18), [m.image(TRACK)]), bar, value]))
        key = stat[0].lower() + stat[1:] if stat != "FireRate" else "fireRate"
        fields[stat + "Text"] = m.cref(value, "Text")
        fields[key + "Image"] = m.cref(bar, "Image")
    details = m.at("Details", (0.5, 0.5), (400, 0), (420, 520), [m.image(m.PANEL)],
                   [name_text, category_text] + rows)
    fields.update(weaponNameText=m.cref(name_text, "Text"), weaponCategoryText=m.cref(category_text, "Text"))

    call = {"$ref": controller["id"]}
    buy = m.button("Buy", (0.5, 0.0), (-110, 70), (240, 70), "BUY", [m.switch(inventory, 0)], color=m.ACCENT)
    try_ = m.button("Try", (0.5, 0.0), (-110, 70), (240, 70), "TRY", [m.call(call, "InventoryBattleButton"),
                                                                       m.switch(inventory, 1)])
    battle = m.button("Battle", (0.5, 0.0), (-110, 70), (240, 70), "BATTLE", [m.call(call, "InventoryBattleButton"),
                                                                             m.switch(inventory, 1)])
    for b in (buy, try_, battle):
        b["active"] = False
    fields.update(buyButton=m.ref(buy), tryButton=m.ref(try_), battleButton=m.ref(battle))
    inventory.setdefault("children", []).extend(
        [m.at("Cards", (0.5, 0.5), (0, 0), (0, 0), children=cards), details, buy, try_, battle])

    spawn = {"id": m.ID(), "name": "Weapon Spawn Point", "transform": {"position": SPAWN}}
    fields.update(weaponSpawnPoint=m.ref(spawn), weaponReSpawnPoint=m.ref(spawn))
    return inventory, spawn


def purchase_button(m, name, position, caption, item_type, price, amount=0, weapon=0):
    return m.button(name, (0.5, 0.5), position, (300, 80), caption, [], font_size=22, extra=[
        m.comp("PurchaseItem", currentItem={"CurrentItemType": item_type, "PurchaseItemId": weapon,
                                            "PurchasePrice": price, "RewardAmount": amount})])


def store_screen(m, panel):
    """The gold store: an items tab (grenades, adrenaline shots) and a weapons tab (each locked gun)."""
    store = panel("Store Canvas", "STORE", [])
    items = m.fill("Items Page", children=[
        purchase_button(m, "Grenades", (-170, 0), "3 GRENADES  %d" % GRENADE_PRICE, GRENADE, GRENADE_PRICE, 3),
        purchase_button(m, "Adrenaline", (170, 0), "2 ADRENALINE  %d" % ADRENALINE_PRICE, ADRENALINE,
                        ADRENALINE_PRICE, 2)], active=False)
    weapons = m.fill("Weapons Page", children=[
        purchase_button(m, "Buy " + name, (-340 + 340 * (index - 1), 0), "%s  %d" % (name.upper(), price), WEAPON,
                        price, weapon=index)
        for index, (name, _, state, price) in enumerate(GUNS) if state == LOCK], active=False)
    pages = [items, weapons]
    controller = m.comp("StoreController", defaultPanel=m.ref(items), storePanels=[m.ref(p) for p in pages],
                        buttonSelectedColor=m.ACCENT, buttonDeselectedColor=m.GREY)
    store["components"].append(controller)
    target = {"$ref": controller["id"]}
    tabs, selectors = [], []
    for index, caption in enumerate(["ITEMS", "WEAPONS"]):
        x = -130 + 260 * index
        tabs.append(m.button(caption.title() + " Tab", (0.5, 1.0), (x, -130), (240, 56), caption, [
            m.call(target, "switchPanel", index), m.call(target, "SetButtonSelector", index),
            m.call(target, "SetButtonColor", index)], color=m.GREY, font_size=22))
        selectors.append(m.at(caption.title() + " Selector", (0.5, 1.0), (x, -164), (240, 6), [m.image(m.GREY)]))
    controller["fields"].update(buttons=[m.ref(t) for t in tabs], buttonSelectors=[m.ref(s) for s in selectors])
    store.setdefault("children", []).extend(tabs + selectors + pages)
    return store


def profile_screen(m, panel):
    """The profile: the name panel (input field, avatars, confirm) and the lifetime statistics."""
    profile = panel("Profile Canvas", "PROFILE", [])
    field_text = m.at("Text", (0.5, 0.5), (0, 0), (340, 44), [m.text("", 24, m.INK, m.BOLD, "MiddleLeft")])
    name_field = m.at("Name Field", (0.5, 1.0), (0, -90), (360, 56), [m.image(m.WHITE)], [field_text])
    name_field["components"].append(m.comp("InputField", characterLimit=16, textComponent=m.cref(field_text, "Text")))
    shown_name = m.at("Shown Name", (0.5, 1.0), (60, -30), (280, 40), [m.text("", 26, m.ACCENT, m.BOLD, "MiddleLeft")])
    chosen = m.at("Chosen Avatar", (0.5, 1.0), (-120, -30), (48, 48), [m.image(m.WHITE)])
    main_avatar = m.at("Main Avatar", (0.5, 1.0), (-170, -30), (0, 0), [m.image(CLEAR)])
    avatars, backgrounds, boxes, borders, tiles = [], [], [], [], []
    name_panel = m.at("Name Panel", (0.5, 0.5), (-300, 30), (440, 440), [m.image(m.INK)])
    system = m.comp("JsnoReadWriteSystem", PlayerNameIp=m.cref(name_field, "InputField"),
                    NameUI=m.cref(shown_name, "Text"), finalizedAvatar=m.cref(chosen, "Image"),
                    MainAvatar=m.cref(main_avatar, "Image"))
    stats_panel = m.at("Statistics", (0.5, 0.5), (300, 30), (440, 440), [m.image(m.INK)])
    profile_controller = m.comp("PlayerProfileController", selectedAvatarColor=m.WHITE,
                                nonSelectedAvatarColor=[0.6, 0.6, 0.6, 1.0], AvatarBackgroundColor=m.ACCENT,
                                nonSelectedAvatarBackgroundColor=TRACK, AvatarSelectedBorderColor=m.ACCENT,
                                AvatarNonSelectedBorderColor=m.WHITE, finalizedAvatar=m.cref(chosen, "Image"))
    for index, color in enumerate(AVATARS):
        picture = m.at("Picture", (0.5, 0.5), (0, 8), (60, 60), [m.image(color)])
        box = m.at("Bottom Box", (0.5, 0.0), (0, 8), (70, 12), [m.image(TRACK)])
        border = m.at("Border", (0.5, 0.5), (0, 0), (92, 92), [m.image(m.WHITE, sprite=m.sprite("LevelFrame"))])
        tile = m.at("Avatar %d" % (index + 1), (0.5, 0.5), (-150 + 100 * index, -40), (88, 88), [
            m.image(TRACK), m.comp("Button"), m.comp("UIControlEvents", onClick={"calls": [
                m.call({"$ref": system["id"]}, "AvartarSelected", index),
                m.call({"$ref": profile_controller["id"]}, "SelectedAvatar", index)]})], [picture, box, border])
        tiles.append(tile)
        avatars.append(m.cref(picture, "Image"))
        backgrounds.append(m.cref(tile, "Image"))
        boxes.append(m.cref(box, "Image"))
        borders.append(m.cref(border, "Image"))
    system["fields"]["avatars"] = avatars
    profile_controller["fields"].update(avatars=avatars, avatarsBackground=backgrounds, avatarsBottomBox=boxes,
                                        avatarsBorder=borders)
    confirm = m.button("Confirm", (0.5, 0.0), (0, 60), (220, 64), "SAVE", [m.call({"$ref": system["id"]},
                                                                              "SaveToJson")])
    name_panel["components"].append(system)
    name_panel["children"] = [chosen, main_avatar, shown_name, name_field,
                              m.at("Avatars", (0.5, 0.5), (0, 0), (0, 0), children=tiles), confirm]
    lines = []
    for row, (caption, field) in enumerate([("KILLS", "totalKills"), ("KILLS / DEATHS", "killsOverDeathRatio"),
                                            ("WINS", "totalWins"), ("HEAD SHOTS", "totalHeadShots")]):
        y = 150 - 90 * row
        value = m.at(caption.title(), (0.5, 0.5), (130, y), (140, 40),
                     [m.text("0", 28, m.ACCENT, m.BOLD, "MiddleRight")])
        lines += [m.at(caption.title() + " Label", (0.5, 0.5), (-60, y), (260, 40),
                       [m.text(caption, 22, m.GREY, m.FONT, "MiddleLeft")]), value]
        profile_controller["fields"][field] = m.cref(value, "Text")
    stats_panel["children"] = lines
    profile["components"].append(profile_controller)
    profile.setdefault("children", []).extend([name_panel, stats_panel])
    return profile


def daily_screen(m, panel, days, main, main_index):
    """The daily reward calendar (child 0, as its manager requires), the first visit's welcome and the claim notice.
    `days` is the number of calendar days in assets/data/rewards/DailyRewards.asset.json; the panel is entry
    `main_index` of the main panel's nextPanels."""
    daily = panel("Daily Reward Canvas", "DAILY REWARD", [])
    manager = m.comp("Quorvane.DailyLoginReward.DailyRewardManager",
                     RewardObjectScriptable={"$asset": "rewards.dailyCalendar"},
                     RewardBarColors=[TRACK, m.ACCENT, m.ACCENT, [0.27, 0.6, 0.36, 1.0]])
    target = {"$ref": manager["id"]}
    views = []
    for day in range(days):
        looks = [m.fill(look, [m.image(CLEAR)], [m.label("Caption", caption, 16, m.WHITE, m.BOLD)], active=False)
                 for look, caption in [("Locked", "LOCKED"), ("Claim", "CLAIM"), ("Claim2x", "CLAIM 2X"),
                                       ("Collected", "COLLECTED")]]
        button = m.at("Button", (0.5, 0.0), (0, 26), (120, 40), [m.image(TRACK), m.comp("Button"), m.comp(
            "UIControlEvents", onClick={"calls": [m.call(target, "ClaimReward", day)]})], looks)
        picture = m.at("Picture", (0.5, 0.5), (0, 20), (60, 60), [m.image(m.ACCENT)])
        name = m.at("Name", (0.5, 1.0), (0, -18), (130, 28), [m.text("", 18, m.WHITE, m.BOLD)])
        title = m.at("Title", (0.5, 1.0), (0, -44), (130, 24), [m.text("", 14, m.GREY)])
        amount = m.at("Amount", (0.5, 0.5), (0, -30), (130, 30), [m.text("", 22, m.ACCENT, m.BOLD)])
        lock = m.at("Lock", (0.5, 0.5), (0, 20), (60, 60), [m.image([0.0, 0.0, 0.0, 0.6])], active=False)
        view = m.at("Day %d" % (day + 1), (0.5, 0.5), (-480 + 160 * day, 20), (140, 240), [m.image(m.INK)],
                    [name, title, picture, amount, lock, button])
        view["components"].append(m.comp(
            "Quorvane.DailyLoginReward.RewardObjectReference", LockObject=m.ref(lock),
            RewardObjectTitle=m.cref(title, "Text"), RewardText=m.cref(amount, "Text"),
            ObjectNameText=m.cref(name, "Text"), RewardButton=m.cref(button, "Button"),
            RewardImage=m.cref(picture, "Image")))
        views.append(view)
    notice_text = m.at("Message", (0.5, 0.5), (0, -40), (520, 80), [m.text("", 22, m.WHITE, m.BOLD)])
    notice_picture = m.at("Picture", (0.5, 0.5), (0, 50), (70, 70), [m.image(m.ACCENT)])
    notice = m.at("Claimed", (0.5, 0.5), (0, 0), (560, 260), [m.image(m.INK)],
                  [notice_picture, notice_text], active=False)
    calendar = m.fill("Calendar", children=views + [
        m.button("Close", (0.5, 0.0), (0, 70), (220, 64), "CLOSE", [
            m.call(target, "CloseDailyRewardPanel"),
            m.call(m.cref(daily, "UIPanelController"), "OpenBackPanel")]), notice], active=False)
    # The welcome is seen once: CONTINUE goes back to the main panel and opens this panel again, now on the calendar.
    welcome = m.fill("Welcome", children=[
        m.at("Heading", (0.5, 0.5), (0, 80), (900, 70), [m.text("WELCOME, SOLDIER", 44, m.ACCENT, m.BOLD)]),
        m.at("Message", (0.5, 0.5), (0, 10), (900, 40),
             [m.text("Come back every day for gold, grenades and adrenaline", 24, m.WHITE)]),
        m.button("Continue", (0.5, 0.5), (0, -90), (260, 70), "CONTINUE", [
            m.call(m.cref(daily, "UIPanelController"), "OpenBackPanel"), m.switch(main, main_index)])],
        active=False)
    manager["fields"].update(DailyRewardPanel=m.ref(calendar), WelcomeReward=m.ref(welcome),
                             RewardObjects=[m.ref(v) for v in views],
                             AcknowledgementPanel=m.ref(notice), acknowledgeImage=m.cref(notice_picture, "Image"),
                             acknowledgeText=m.cref(notice_text, "Text"))
    daily["components"].append(manager)
    daily.setdefault("children", []).extend([calendar, welcome])
    return daily


def reward_popup(m):
    """The reward pop-up over every panel: the not-enough notice or one granted item or weapon."""
    amount = m.at("Amount", (0.5, 0.5), (0, -60), (480, 50), [m.text("", 30, m.WHITE, m.BOLD)])
    item_picture = m.at("Item Picture", (0.5, 0.5), (0, 30), (90, 90), [m.image(m.ACCENT)])
    weapon_picture = m.at("Weapon Picture", (0.5, 0.5), (0, 30), (240, 70), [m.image(m.GREY)], active=False)
    single = m.fill("Single Reward", children=[
        m.at("Heading", (0.5, 0.5), (0, 120), (480, 50), [m.text("REWARD", 34, m.ACCENT, m.BOLD)]),
        item_picture, weapon_picture, amount], active=False)
    not_enough = m.fill("Not Enough", children=[
        m.at("Message", (0.5, 0.5), (0, 20), (480, 60), [m.text("Not enough gold", 32, m.WHITE, m.BOLD)])],
        active=False)
    window = m.at("Window", (0.5, 0.5), (0, 0), (560, 340), [m.image(m.INK)], [single, not_enough], active=False)
    popup = m.fill("Reward Popup", [m.comp("Canvas")], [window])
    popup["components"].append(m.comp(
        "Quorvane.AcknowledegementController", acknowledgeCanvas=m.cref(popup, "Canvas"),
        acknowledegementPannel=m.ref(window), NotEnoughPanel=m.ref(not_enough), SingleRewardPanel=m.ref(single),
        rewardSprite=m.cref(item_picture, "Image"), rewardAmountText=m.cref(amount, "Text"),
        RewardWeaponImage=m.cref(weapon_picture, "Image"),
        weaponAcknowldgeData=[{"WeaponId": index, "WeaponName": name.upper()} for index, (name, *_r) in
                              enumerate(GUNS)]))
    window["components"].append(m.comp("Button"))  # a tap on the window closes it
    window["components"].append(m.comp("UIControlEvents", onClick={"calls": [
        m.call(m.cref(popup, "Quorvane.AcknowledegementController"), "CloseAcknowledegementPanel")]}))
    return popup


def camera(m):
    """The menu's camera, which shows the inventory's gun behind the canvas."""
    return {"id": m.ID(), "name": "Menu Camera", "tag": "MainCamera", "components": [
        m.comp("Camera", clearFlags="SolidColor", backgroundColor=[0.04, 0.05, 0.08, 1.0], fieldOfView=50.0)]}


def light(m):
    """A sun over the inventory's gun, from above and behind the camera's left shoulder."""
    return {"id": m.ID(), "name": "Menu Light", "transform": {"rotation": [40.0, 30.0, 0.0]}, "components": [
        m.comp("Light", type="Directional", color=[1.0, 0.97, 0.92, 1.0], intensity=1.5)]}


def catalogue(m):
    return {"id": m.ID(), "name": "Weapon Catalogue", "components": [
        m.comp("Quorvane.InventoryListManager", inventoryList={"$asset": "inventory.catalogue"})]}
