/*
 * Checks how input action assets are parsed, searched and validated, and then that the player
 * asset in the source tree does what the game needs. The first tests feed JSON text to the parser
 * and compare the lookups or the exact error texts. The later ones load the real file, enable it,
 * and send scripted or device input through engine frames before reading the actions. An asset has
 * to be enabled and a frame has to run before an action shows a new value. Errors are compared by
 * file name and JSON path, so changing a message or the order of checks affects these tables.
 */
#include "InputTestSupport.h"

#include "platform/input/InputErrors.h"
#include "tests/support/InputAssets.h"

#include <set>

namespace engine::test {
namespace {

// Both maps have a Jump, which makes a bare name ambiguous, while Back and Fire exist in one map
// each. The tests index Actions() by position, so the order of the entries matters.
const char* const twoMaps = R"({"name": "Game", "maps": [
    {"name": "Player", "actions": [
        {"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Space"}]},
        {"name": "Fire", "type": "Button"}]},
    {"name": "Menu", "actions": [
        {"name": "Back", "type": "Button", "bindings": [{"path": "keyboard/Escape"}]},
        {"name": "Jump", "type": "Button"}]}]})";

TEST(ActionAssetFind, FindsActionsAcrossMapsByNameOrMapAndName) {
    const auto asset = InputActionAsset::Parse(twoMaps, "game.inputactions.json");
    const InputActionMap* player = asset->FindActionMap("Player");
    const InputActionMap* menu = asset->FindActionMap("Menu");
    ASSERT_TRUE(player && menu);
    // A bare name is looked up through the maps in order, so "Jump" gives the Player's and "Back"
    // is still found in the second map. A name with a slash searches the named map alone:
    // "Player/Back" is null although Menu has a Back. Case counts, and an empty name or an empty
    // part after the slash finds nothing.
    const struct {
        const char* name;
        const InputAction* expected;
    } cases[] = {
        {"Jump", player->Actions()[0].get()},
        {"Player/Jump", player->Actions()[0].get()},
        {"Menu/Jump", menu->Actions()[1].get()},
        {"Back", menu->Actions()[0].get()},
        {"Fire", player->Actions()[1].get()},
        {"Player/Back", nullptr},
        {"Nope", nullptr},
        {"Options/Jump", nullptr},
        {"jump", nullptr},
        {"Menu/", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asset->FindAction(c.name), c.expected) << c.name;
    // Searching within a map leaves the other maps out, so the same bare name now gives Menu's
    // Jump.
    EXPECT_EQ(menu->FindAction("Jump"), menu->Actions()[1].get());
    EXPECT_EQ(menu->Actions()[1]->FullName(), "Menu/Jump");
    // Pointer identity: the map refers back to the very asset that holds it, which lets a failed
    // lookup in a map name its asset.
    EXPECT_EQ(menu->Asset(), asset.get());
    EXPECT_EQ(asset->FindActionMap("menu"), nullptr);
}

TEST(ActionAssetFind, NotFoundThrowsNamingTheAssetAndTheName) {
    const auto asset = InputActionAsset::Parse(twoMaps, "game.inputactions.json");
    const struct {
        const char* what;
        // Passing true turns a null result into an exception. Each mention is a fragment of its
        // message; the failed map lookup and the lookup inside a map also list the names that do
        // exist, so a typo can be spotted from the message.
        std::function<void()> find;
        std::vector<std::string> mentions;
    } cases[] = {
        {"action", [&] { asset->FindAction("Jmp", true); }, {"'Jmp'", "asset 'Game'", "game.inputactions.json"}},
        {"map/action", [&] { asset->FindAction("Player/Back", true); }, {"'Player/Back'", "asset 'Game'"}},
        {"unknown map in path", [&] { asset->FindAction("Options/Jump", true); }, {"no map 'Options'"}},
        {"map", [&] { asset->FindActionMap("Options", true); }, {"'Options'", "asset 'Game'", "'Player', 'Menu'"}},
        {"action in a map",
         [&] { asset->FindActionMap("Menu")->FindAction("Fire", true); },
         {"'Fire'", "map 'Menu'", "'Back', 'Jump'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.find();
            // Reached only when the lookup returned instead of throwing; it records the failure
            // and lets the remaining cases run.
            ADD_FAILURE() << "expected InputNotFoundError";
        } catch (const std::out_of_range& e) {
            // Caught as std::out_of_range and then checked for the exact type, so callers may rely
            // on either of the two.
            EXPECT_NE(dynamic_cast<const InputNotFoundError*>(&e), nullptr);
            for (const std::string& m : c.mentions)
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what() << "\nlacks " << m;
        }
    }
}

// Wraps the text of one action in the smallest asset around it, so an error in it is found at
// maps[0].actions[0]. The text is pasted in unchanged: two actions with a comma between them also
// work, and the second is then actions[1].
std::string ActionAsset(const std::string& action) {
    return R"({"name": "Bad", "maps": [{"name": "Player", "actions": [)" + action + "]}]}";
}

TEST(ActionAssetLoad, ErrorsNameTheFileAndTheJsonPath) {
    const struct {
        const char* name;
        std::string json;
        std::string expected; // after "bad.inputactions.json: "
    } cases[] = {
        {"not JSON", "{\"name\": \"Bad\",\n  \"maps\": [}", "line 2, column 12: not valid JSON"},
        {"number beyond double", ActionAsset(R"({"name": "Jump", "type": "Button", "hold": 1e400})"),
         "not valid JSON (number overflow parsing '1e400')"},
        {"root not an object", "[]", "(root): expected an object, found an array"},
        {"no maps", R"({"name": "Bad"})", "maps: missing"},
        {"no asset name", R"({"maps": []})", "name: missing"},
        {"unknown field", ActionAsset(R"({"name": "Jump", "type": "Button", "intraction": {}})"),
         "maps[0].actions[0].intraction: unknown field"},
        {"unknown type", ActionAsset(R"({"name": "Jump", "type": "Buton"})"),
         "maps[0].actions[0].type: unknown action type \"Buton\""},
        {"no type", ActionAsset(R"({"name": "Jump"})"), "maps[0].actions[0].type: missing"},
        {"name with a slash", ActionAsset(R"({"name": "Jump/Up", "type": "Button"})"),
         "maps[0].actions[0].name: an action name must be non-empty and without '/'"},
        {"unknown value type", ActionAsset(R"({"name": "Move", "type": "Value", "valueType": "Vector3"})"),
         "maps[0].actions[0].valueType: unknown value type \"Vector3\""},
        {"button of Vector2", ActionAsset(R"({"name": "Jump", "type": "Button", "valueType": "Vector2"})"),
         "maps[0].actions[0].valueType: a Button action gives an Axis"},
        {"unknown key", ActionAsset(R"({"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Spce"}]})"),
         "maps[0].actions[0].bindings[0].path: control path 'keyboard/Spce': unknown key 'Spce'"},
        {"unknown device", ActionAsset(R"({"name": "Jump", "type": "Button", "bindings": [{"path": "keybaord/W"}]})"),
         "maps[0].actions[0].bindings[0].path: control path 'keybaord/W': unknown device 'keybaord'"},
        {"extra segment", ActionAsset(R"({"name": "Jump", "type": "Button", "bindings": [{"path": "mouse/left/x"}]})"),
         "maps[0].actions[0].bindings[0].path: control path 'mouse/left/x': unexpected 'x' after 'left'"},
        {"unknown stick axis",
         ActionAsset(R"({"name": "Move", "type": "Value", "bindings": [{"path": "gamepad/leftStick/z"}]})"),
         "maps[0].actions[0].bindings[0].path: control path 'gamepad/leftStick/z': unknown axis 'z'"},
        {"unknown touch axis",
         ActionAsset(R"({"name": "Move", "type": "Value", "bindings": [{"path": "touch/axis/Horizontl"}]})"),
         "maps[0].actions[0].bindings[0].path: control path 'touch/axis/Horizontl': unknown touch axis 'Horizontl'"},
        {"vector binding on an axis action",
         ActionAsset(R"({"name": "Jump", "type": "Button", "bindings": [{"path": "gamepad/leftStick"}]})"),
         "maps[0].actions[0].bindings[0]: gives Vector2 but the action's valueType is Axis"},
        {"axis binding on a vector action",
         ActionAsset(
             R"({"name": "Look", "type": "Value", "valueType": "Vector2", "bindings": [{"path": "mouse/left"}]})"),
         "maps[0].actions[0].bindings[0]: gives Axis but the action's valueType is Vector2"},
        {"vector composite part", ActionAsset(R"({"name": "Move", "type": "Value", "bindings": [{"composite": "1DAxis",
             "negative": "gamepad/leftStick", "positive": "keyboard/W"}]})"),
         "maps[0].actions[0].bindings[0].negative: 'gamepad/leftStick' gives a Vector2"},
        {"missing composite part",
         ActionAsset(R"({"name": "Move", "type": "Value", "valueType": "Vector2", "bindings": [{"composite": "2DVector",
             "up": "keyboard/W", "down": "keyboard/S", "right": "keyboard/D"}]})"),
         "maps[0].actions[0].bindings[0].left: missing"},
        {"part of another composite",
         ActionAsset(R"({"name": "Move", "type": "Value", "bindings": [{"composite": "1DAxis",
             "negative": "keyboard/S", "positive": "keyboard/W", "up": "keyboard/Q"}]})"),
         "maps[0].actions[0].bindings[0].up: unknown field"},
        {"unknown composite",
         ActionAsset(R"({"name": "Move", "type": "Value", "bindings": [{"composite": "3DVector"}]})"),
         "maps[0].actions[0].bindings[0].composite: unknown composite \"3DVector\""},
        {"binding not an object", ActionAsset(R"({"name": "Jump", "type": "Button", "bindings": ["keyboard/W"]})"),
         "maps[0].actions[0].bindings[0]: expected an object, found a string"},
        {"hold without duration", ActionAsset(R"({"name": "Toss", "type": "Button", "interaction": {"type": "hold"}})"),
         "maps[0].actions[0].interaction.duration: missing"},
        {"hold of no time",
         ActionAsset(R"({"name": "Toss", "type": "Button", "interaction": {"type": "hold", "duration": 0}})"),
         "maps[0].actions[0].interaction.duration: a hold lasts more than 0 seconds, found 0"},
        {"hold duration as text",
         ActionAsset(R"({"name": "Toss", "type": "Button", "interaction": {"type": "hold", "duration": "1s"}})"),
         "maps[0].actions[0].interaction.duration: expected a number, found a string \"1s\""},
        {"hold on a value",
         ActionAsset(R"({"name": "Move", "type": "Value", "interaction": {"type": "hold", "duration": 1}})"),
         "maps[0].actions[0].interaction.type: a hold needs a Button action"},
        {"press with a duration",
         ActionAsset(R"({"name": "Jump", "type": "Button", "interaction": {"type": "press", "duration": 1}})"),
         "maps[0].actions[0].interaction.duration: only a hold has a duration"},
        {"unknown interaction", ActionAsset(R"({"name": "Jump", "type": "Button", "interaction": {"type": "tap"}})"),
         "maps[0].actions[0].interaction.type: unknown interaction \"tap\""},
        {"duplicate action", ActionAsset(R"({"name": "Jump", "type": "Button"}, {"name": "Jump", "type": "Value"})"),
         "maps[0].actions[1].name: a second action named 'Jump'"},
        {"duplicate map", R"({"name": "Bad", "maps": [{"name": "P", "actions": []}, {"name": "P", "actions": []}]})",
         "maps[1].name: a second map named 'P'"},
        {"map without actions", R"({"name": "Bad", "maps": [{"name": "P"}]})", "maps[0].actions: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            InputActionAsset::Parse(c.json, "bad.inputactions.json");
            ADD_FAILURE() << "expected InputAssetError";
        } catch (const InputAssetError& e) {
            // One mistake must give one error, with no follow-ups; the check also guards the index
            // below.
            ASSERT_EQ(e.Errors().size(), 1u) << e.what();
            const std::string expected = "bad.inputactions.json: " + c.expected;
            // Only the start is compared, so a message may go on, for instance with a list of the
            // accepted names. An error shorter than the expected text is simply cut at its own
            // length and fails the comparison.
            EXPECT_EQ(e.Errors()[0].substr(0, expected.size()), expected) << e.Errors()[0];
        }
    }
}

TEST(ActionAssetLoad, EveryProblemIsReportedNotJustTheFirst) {
    const TempFolder dir("tess_input");
    // Four mistakes in one file: two bad control paths in the same action, a bad action type, and
    // an unknown field at the root. The action named Fine is correct and must add nothing.
    const auto file = dir.Write("many.inputactions.json", R"({"name": "Many", "maps": [{"name": "P", "actions": [
        {"name": "Jump", "type": "Button", "bindings": [{"path": "keyboard/Spce"}, {"path": "mouse/lfet"}]},
        {"name": "Move", "type": "Valu"},
        {"name": "Fine", "type": "Button", "bindings": [{"path": "keyboard/F"}]}]}], "version": 2})");
    // Validation returns the problems as a list instead of throwing, and an empty list means the
    // file is good.
    const std::vector<std::string> errors = ValidateInputActionsFile(file);
    ASSERT_EQ(errors.size(), 4u);
    const std::string prefix = file.string() + ": ";
    // The unknown root field comes first although it stands last in the text: an object's own
    // fields are reported before the problems inside its maps, which then follow in array order.
    EXPECT_EQ(errors[0], prefix + "version: unknown field (expected one of \"name\", \"maps\")");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the error begins with this text.
    EXPECT_EQ(errors[1].rfind(prefix + "maps[0].actions[0].bindings[0].path:", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind(prefix + "maps[0].actions[0].bindings[1].path:", 0), 0u) << errors[2];
    EXPECT_EQ(errors[3].rfind(prefix + "maps[0].actions[1].type:", 0), 0u) << errors[3];
    try {
        InputActionAsset::LoadFile(file);
        ADD_FAILURE() << "expected InputAssetError";
    } catch (const InputAssetError& e) {
        // Loading has to report the same list as validating, in the same order. The message of the
        // exception is that list joined by line breaks, with none after the last entry.
        EXPECT_EQ(e.Errors(), errors);
        EXPECT_EQ(std::string(e.what()), errors[0] + "\n" + errors[1] + "\n" + errors[2] + "\n" + errors[3]);
    }
}

TEST(ActionAssetLoad, AMissingFileIsNamed) {
    // A file that cannot be opened goes through the same list of errors as bad content, so a
    // caller has a single kind of failure to handle: one entry here, and InputAssetError from
    // LoadFile.
    const std::vector<std::string> errors = ValidateInputActionsFile("/nonexistent/Gone.inputactions.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "/nonexistent/Gone.inputactions.json: cannot be opened for reading");
    EXPECT_THROW(InputActionAsset::LoadFile("/nonexistent/Gone.inputactions.json"), InputAssetError);
}

TEST(ActionAssetLoad, CodeBuiltActionsAreCheckedToo) {
    // Builds an action straight through its constructor, without JSON. The rules of the loader
    // have to hold here too, but a breach is a std::invalid_argument because there is no file or
    // path to name.
    const auto make = [](InputActionType type, InputValueKind kind, InputInteraction interaction,
                         std::vector<InputBinding> bindings = {}) {
        return InputAction("Act", type, kind, interaction, std::move(bindings));
    };
    // Half a second is a valid hold, so the only thing wrong in the second check is that a Value
    // action is given one.
    const InputInteraction hold{InputInteractionKind::Hold, 0.5f};
    EXPECT_THROW(make(InputActionType::Button, InputValueKind::Vector2, {}), std::invalid_argument);
    EXPECT_THROW(make(InputActionType::Value, InputValueKind::Axis, hold), std::invalid_argument);
    EXPECT_THROW(make(InputActionType::Button, InputValueKind::Axis, {InputInteractionKind::Hold, -1.0f}),
                 std::invalid_argument);
    // A whole stick gives a Vector2, which an Axis action cannot take. Binding one of its axes,
    // such as gamepad/leftStick/x, would be a single number.
    EXPECT_THROW(make(InputActionType::Value, InputValueKind::Axis, {},
                      {InputBinding::Single(InputControl::Parse("gamepad/leftStick"))}),
                 std::invalid_argument);
    // The composite itself refuses the part, before any action is involved: mouse/delta is a
    // Vector2, and each side of a 1D axis must be a single number.
    EXPECT_THROW(InputBinding::Axis1D(InputControl::Parse("mouse/delta"), InputControl::Parse("keyboard/W")),
                 std::invalid_argument);
    InputActionMap map("Player");
    map.AddAction(std::make_unique<InputAction>("Jump", InputActionType::Button, InputValueKind::Axis,
                                                InputInteraction{}, std::vector<InputBinding>{}));
    // The name alone decides: the second Jump is refused although its type differs from the first.
    EXPECT_THROW(map.AddAction(std::make_unique<InputAction>("Jump", InputActionType::Value, InputValueKind::Axis,
                                                             InputInteraction{}, std::vector<InputBinding>{})),
                 std::invalid_argument);
}

// ---------------------------------------------------------------- the shipped asset

class PlayerAssetTest : public InputTest {
protected:
    // Points into the source tree, so these tests read the asset that is edited there and not a
    // copy made for testing.
    std::filesystem::path File() const { return SourceDir() / "assets/input/Player.inputactions.json"; }
};

TEST_F(PlayerAssetTest, HasExactlyThePlayerActions) {
    // Comparing with an empty list, instead of checking its size, prints the errors themselves
    // when the asset is broken.
    EXPECT_EQ(ValidateInputActionsFile(File()), std::vector<std::string>{});
    const auto asset = InputActionAsset::LoadFile(File());
    ASSERT_EQ(asset->Maps().size(), 1u);
    // Passing true makes a renamed map throw with a clear message instead of giving a null pointer
    // to dereference.
    const InputActionMap& player = *asset->FindActionMap("Player", true);
    std::vector<std::string> names;
    for (const auto& action : player.Actions())
        names.push_back(action->Name());
    // The receiver's eighteen, then the adrenaline and the weapon inventory's slot keys.
    std::vector<std::string> expected = ReceiverActionNames();
    expected.insert(expected.end(),
                    {"Adernaline", "Rifle Key", "Pistol Key", "Shotgun Key", "Sniper Key", "Grenade Key", "Melee Key"});
    // Compares whole lists, so an action that is added, removed, renamed or moved in the asset
    // fails here until the expected names follow.
    EXPECT_EQ(names, expected);

    // The five actions read as values; any action not named here must be a Button. All of them
    // give a single number, even the camera and movement pairs, which are split into one action
    // per axis.
    const std::set<std::string> values = {"Movement Vertical", "Movement Horizontal", "Camera Vertical",
                                          "Camera Horizontal", "Scroll Inventory Items"};
    for (const auto& action : player.Actions()) {
        SCOPED_TRACE(action->Name());
        EXPECT_EQ(action->Type(), values.count(action->Name()) ? InputActionType::Value : InputActionType::Button);
        EXPECT_EQ(action->ValueKind(), InputValueKind::Axis);
        // An action without bindings is valid in an asset but could not be triggered by any
        // control, so each one in the player's map must have at least one.
        EXPECT_FALSE(action->Bindings().empty());
        // Toss Weapon is the one action that has to be held, for 0.5 seconds; the others are plain
        // presses and carry a duration of 0.
        const bool toss = action->Name() == "Toss Weapon";
        EXPECT_EQ(action->Interaction().kind, toss ? InputInteractionKind::Hold : InputInteractionKind::Press);
        EXPECT_FLOAT_EQ(action->Interaction().holdDuration, toss ? 0.5f : 0.0f);
    }
}

TEST_F(PlayerAssetTest, DesktopGamepadAndTouchControlsDriveTheActions) {
    InputActionAsset& asset = input.LoadAsset(File());
    // Actions of an asset that is not enabled do not follow the devices, so this has to come
    // before the first scripted event.
    asset.Enable();
    ScriptedInput& script = engine.GetService<ScriptedInput>();
    // Each case sends one event to one control and names the value its action must then read. Keys
    // on the negative side of an axis give -1, while analog input comes through unchanged: a stick
    // at -0.7 reads -0.7 and a touch axis at 2 reads 2, without a dead zone or a limit. One mouse
    // movement of (4, -3) gives 4 to Camera Horizontal and -3 to Camera Vertical.
    const struct {
        const char* action;
        InputScriptEvent event;
        float expected;
    } cases[] = {
        {"Movement Vertical", InputScriptEvent::Press("keyboard/W"), 1.0f},
        {"Movement Vertical", InputScriptEvent::Press("keyboard/S"), -1.0f},
        {"Movement Vertical", InputScriptEvent::Set("gamepad/leftStick", Vector2(0.0f, -0.7f)), -0.7f},
        {"Movement Vertical", InputScriptEvent::Set("touch/axis/Vertical", 0.5f), 0.5f},
        {"Movement Horizontal", InputScriptEvent::Press("keyboard/A"), -1.0f},
        {"Movement Horizontal", InputScriptEvent::Press("keyboard/D"), 1.0f},
        {"Movement Horizontal", InputScriptEvent::Set("touch/axis/Horizontal", -0.25f), -0.25f},
        {"Camera Horizontal", InputScriptEvent::Set("mouse/delta", Vector2(4.0f, -3.0f)), 4.0f},
        {"Camera Vertical", InputScriptEvent::Set("mouse/delta", Vector2(4.0f, -3.0f)), -3.0f},
        {"Camera Vertical", InputScriptEvent::Set("gamepad/rightStick", Vector2(0.0f, 0.6f)), 0.6f},
        {"Camera Horizontal", InputScriptEvent::Set("touch/axis/Mouse X", 2.0f), 2.0f},
        {"Camera Vertical", InputScriptEvent::Set("touch/axis/Mouse Y", -1.5f), -1.5f},
        {"Scroll Inventory Items", InputScriptEvent::Set("mouse/scroll", Vector2(0.0f, -1.0f)), -1.0f},
        {"Scroll Inventory Items", InputScriptEvent::Press("gamepad/dpadUp"), 1.0f},
        {"Jump", InputScriptEvent::Press("keyboard/Space"), 1.0f},
        {"Jump", InputScriptEvent::Press("gamepad/south"), 1.0f},
        {"Jump", InputScriptEvent::Press("touch/button/Jump"), 1.0f},
        {"Crouch", InputScriptEvent::Press("keyboard/C"), 1.0f},
        {"Crouch", InputScriptEvent::Press("keyboard/LeftControl"), 1.0f},
        {"Crouch", InputScriptEvent::Press("gamepad/east"), 1.0f},
        {"Zoom", InputScriptEvent::Press("mouse/right"), 1.0f},
        {"Zoom", InputScriptEvent::Set("gamepad/leftTrigger", 0.8f), 0.8f},
        {"Light Walk", InputScriptEvent::Press("keyboard/LeftAlt"), 1.0f},
        {"Sprint", InputScriptEvent::Press("keyboard/LeftShift"), 1.0f},
        {"Sprint", InputScriptEvent::Press("gamepad/leftStickPress"), 1.0f},
        {"Attack", InputScriptEvent::Press("mouse/left"), 1.0f},
        {"Attack", InputScriptEvent::Set("gamepad/rightTrigger", 1.0f), 1.0f},
        {"Attack", InputScriptEvent::Press("touch/key/M"), 1.0f},
        {"Reload", InputScriptEvent::Press("keyboard/R"), 1.0f},
        {"Reload", InputScriptEvent::Press("gamepad/west"), 1.0f},
        {"Change Fire Mode", InputScriptEvent::Press("keyboard/B"), 1.0f},
        {"Hide Weapon", InputScriptEvent::Press("keyboard/H"), 1.0f},
        {"Toss Weapon", InputScriptEvent::Press("keyboard/G"), 1.0f},
        {"Grab", InputScriptEvent::Press("keyboard/F"), 1.0f},
        {"Throw", InputScriptEvent::Press("keyboard/T"), 1.0f},
        {"Interact", InputScriptEvent::Press("keyboard/E"), 1.0f},
        {"Adernaline", InputScriptEvent::Press("keyboard/Q"), 1.0f},
        {"Rifle Key", InputScriptEvent::Press("keyboard/Digit1"), 1.0f},
        {"Rifle Key", InputScriptEvent::Press("gamepad/north"), 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " from " + c.event.control);
        const InputAction& action = *asset.FindAction(c.action, true);
        // The script works by frame number and Frame() moves the count on by one, so the event has
        // to be set for the coming frame; the current one is already over.
        script.At(engine.GetTime().frameCount + 1, c.event);
        engine.Frame();
        EXPECT_FLOAT_EQ(action.ReadValue<float>(), c.expected);
        // Only the actions bound to that control move (mouse motion turns the camera both ways).
        for (const auto& other : asset.FindActionMap("Player")->Actions()) {
            // Mouse movement has both axes set, so both camera actions may move. The stick and
            // wheel cases leave the other axis at 0 and need no such exception.
            const bool sharesControl = c.event.control == "mouse/delta" && other->Name().rfind("Camera", 0) == 0;
            if (other.get() != &action && !sharesControl) {
                EXPECT_EQ(other->ReadValue<float>(), 0.0f) << other->Name() << " moved too";
            }
        }
        // Puts the control back to rest so that the next case starts from zero. A press becomes a
        // release; a set value becomes zero of the same type it had, a number or a vector, because
        // the control expects that type.
        InputScriptEvent undo = c.event;
        undo.kind = undo.kind == InputScriptEvent::Kind::Press ? InputScriptEvent::Kind::Release : undo.kind;
        if (undo.kind == InputScriptEvent::Kind::Set)
            undo.value = std::holds_alternative<float>(undo.value) ? InputScriptEvent::Value(0.0f)
                                                                   : InputScriptEvent::Value(Vector2::Zero());
        script.At(engine.GetTime().frameCount + 1, undo);
        engine.Frame();
        // Read after a further frame, since the undo is scripted like the event itself; a value
        // that stuck would otherwise spoil the checks on the other actions in the next case.
        EXPECT_EQ(action.ReadValue<float>(), 0.0f) << "back to rest";
    }
}

TEST_F(PlayerAssetTest, TossWeaponNeedsHalfASecond) {
    InputActionAsset& asset = input.LoadAsset(File());
    asset.Enable();
    InputAction& toss = *asset.FindAction("Player/Toss Weapon", true);
    std::vector<std::uint64_t> performedAt;
    float held = 0.0f;
    // Notes the frame as well as the duration, because the duration alone would not show a
    // callback that came late or more than once.
    toss.performed.Add([&](const InputAction::CallbackContext& c) {
        performedAt.push_back(engine.GetTime().frameCount);
        held = c.holdDuration;
    });
    // The key is set once and not released, so it stays down through all the frames that follow.
    devices.SetKey(KeyCode::G, true);
    engine.RunFrames(40);
    // The key counts as pressed in frame 1, and 30 frames of a sixtieth of a second later, in
    // frame 31, it has been held for 0.5 seconds. The run goes on to frame 40 with the key still
    // down, so a single entry also proves that the hold does not fire again.
    EXPECT_EQ(performedAt, std::vector<std::uint64_t>{31});
    EXPECT_FLOAT_EQ(held, 0.5f);
}

} // namespace
} // namespace engine::test
