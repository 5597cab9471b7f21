// The input receiver: the actions of the map "Player" by their exact names, what its creation step resolves, the
// failures of a missing asset, map or action, switching maps on and off, and the asset field in scene data.

#include "ServiceTestSupport.h"

#include "platform/input/InputErrors.h"
#include "platform/input/InputSystem.h"
#include "tests/support/InputAssets.h"

#include <memory>
#include <string>
#include <vector>

namespace service_test {
namespace {

using engine::GameObject;
using engine::InputAction;
using engine::InputActionAsset;
using engine::InputActionMap;
using VeloranFPSRuntime::SystemModules::InputActionsReference;

// Names the eighteen actions that the creation step resolves; "Adernaline" is not among them. This
// is a reference to a shared list, so a test that needs a different set must copy it first.
const std::vector<std::string>& kRefreshedNames = engine::test::ReceiverActionNames();
using engine::test::UnboundButton;

class InputReceiverTest : public ServiceTest {
protected:
    // Can be initialised from `engine` because the base fixture, which owns it, is constructed
    // before this member.
    engine::InputSystem& input = engine.GetService<engine::InputSystem>();

    /// An asset "Test" with the map "Player" holding `names` and a map "Menu" holding "Back".
    InputActionAsset& MakeAsset(const std::vector<std::string>& names) {
        std::unique_ptr<InputActionAsset> asset = engine::test::PlayerButtonsAsset(names);
        auto menu = std::make_unique<InputActionMap>("Menu");
        menu->AddAction(UnboundButton("Back"));
        asset->AddMap(std::move(menu));
        // The input system takes ownership. The returned reference stays usable, and tests use it
        // to add actions after a receiver has been created.
        return input.AddAsset(std::move(asset));
    }
    /// A receiver on a new object whose creation step runs with `asset` set (none: no asset).
    InputReceiver* AddReceiver(InputActionAsset* asset) {
        GameObject* go = GameObject::Create("Input");
        // Adding a component to an active object would run its creation step at once, before
        // inputActions is set. Activation below runs it with the asset in place.
        go->SetActive(false);
        auto* receiver = go->AddComponent<InputReceiver>();
        if (asset) receiver->inputActions = InputActionsReference(*asset);
        go->SetActive(true);
        return receiver;
    }
    // Loads through a full path built from the source directory, so the result does not depend on
    // the working directory.
    InputActionAsset& ShippedAsset() { return input.LoadAsset(SourceDir() / "assets/input/Player.inputactions.json"); }
};

TEST_F(InputReceiverTest, EachGetterHandsOutTheActionOfItsExactNameFromTheMapPlayer) {
    using Getter = InputAction& (InputReceiver::*)();
    struct Case {
        Getter getter;
        const char* name;
    };
    // The strings are the exact action names and cannot be derived from the getters:
    // GetMovementHozrizontalAction serves "Movement Horizontal". Renaming an action in the asset
    // breaks its row here.
    const std::vector<Case> cases = {
        {&InputReceiver::GetMovementVerticalAction, "Movement Vertical"},
        {&InputReceiver::GetMovementHozrizontalAction, "Movement Horizontal"},
        {&InputReceiver::GetCameraVerticalAction, "Camera Vertical"},
        {&InputReceiver::GetCameraHorizontalAction, "Camera Horizontal"},
        {&InputReceiver::GetScrollInventoryItemsAction, "Scroll Inventory Items"},
        {&InputReceiver::GetJumpAction, "Jump"},
        {&InputReceiver::GetCrouchAction, "Crouch"},
        {&InputReceiver::GetZoomAction, "Zoom"},
        {&InputReceiver::GetLightWalkAction, "Light Walk"},
        {&InputReceiver::GetSprintAction, "Sprint"},
        {&InputReceiver::GetAttackAction, "Attack"},
        {&InputReceiver::GetReloadAction, "Reload"},
        {&InputReceiver::GetChangeFireModeAction, "Change Fire Mode"},
        {&InputReceiver::GetHideWeaponAction, "Hide Weapon"},
        {&InputReceiver::GetTossWeaponAction, "Toss Weapon"},
        {&InputReceiver::GetGrabAction, "Grab"},
        {&InputReceiver::GetThrowAction, "Throw"},
        {&InputReceiver::GetInteractAction, "Interact"},
        {&InputReceiver::GetAdernalineAction, "Adernaline"},
    };
    InputActionAsset& asset = ShippedAsset();
    InputReceiver* receiver = AddReceiver(&asset);
    // The message reads Entries()[0] only when the assertion fails, and then the log has at least
    // one entry.
    ASSERT_EQ(log.Count(), 0u) << log.Entries()[0].message;
    for (const Case& c : cases) {
        InputAction& action = (receiver->*c.getter)();
        EXPECT_EQ(action.FullName(), std::string("Player/") + c.name);
        // Compares addresses, so the receiver must hand out the asset's own action and not a copy
        // with the same name.
        EXPECT_EQ(&action, asset.FindAction(std::string("Player/") + c.name)) << c.name;
        EXPECT_EQ(&(receiver->*c.getter)(), &action) << c.name; // the same object on every call
    }
}

TEST_F(InputReceiverTest, CreationResolvesEighteenActionsAndAdernalineOnlyAtItsFirstRequest) {
    InputActionAsset& asset = MakeAsset(kRefreshedNames); // no "Adernaline" yet
    InputReceiver* receiver = AddReceiver(&asset);
    EXPECT_EQ(log.Count(), 0u); // the creation step needs none but the eighteen
    EXPECT_THROW(receiver->GetAdernalineAction(), engine::InputNotFoundError);
    EXPECT_THROW(receiver->GetAdernalineAction(), engine::InputNotFoundError); // fails on every call

    // Added to the live map after two failed requests. The next request finds it, so a failure is
    // not remembered and the look-up is tried again.
    InputAction& added = asset.FindActionMap("Player")->AddAction(UnboundButton("Adernaline"));
    EXPECT_EQ(&receiver->GetAdernalineAction(), &added);
    EXPECT_EQ(&receiver->GetAdernalineAction(), &added);
}

TEST_F(InputReceiverTest, AMissingActionFailsTheCreationStepAtItAndItsGetterOnEveryCall) {
    std::vector<std::string> names = kRefreshedNames;
    // Works on the copy, leaving the shared list complete for the other tests.
    std::erase(names, std::string("Crouch"));
    InputActionAsset& asset = MakeAsset(names);
    InputReceiver* receiver = AddReceiver(&asset);
    const auto failures = log.Messages(engine::LogType::Exception);
    // The exception is logged by the engine and does not reach the test, which is why AddReceiver
    // still returned a usable receiver.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Awake of 'Input' failed"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("Crouch"), std::string::npos) << failures[0];

    // Asking twice shows that the failed look-up leaves nothing behind that a second call could
    // hand out.
    EXPECT_THROW(receiver->GetCrouchAction(), engine::InputNotFoundError);
    EXPECT_THROW(receiver->GetCrouchAction(), engine::InputNotFoundError);
    // Actions before and after the missing one are still served.
    EXPECT_EQ(receiver->GetJumpAction().Name(), "Jump");
    // The creation step stopped at "Crouch", so an action after it has to be looked up when its
    // getter is called.
    EXPECT_EQ(receiver->GetInteractAction().Name(), "Interact");
    // The map was resolved before the failure, so it is switched on with the component.
    EXPECT_TRUE(asset.FindActionMap("Player")->IsEnabled());
}

TEST_F(InputReceiverTest, AReceiverMadeOnDemandHasNoAssetAndServesNoActions) {
    // No asset has been loaded in this test, so the new receiver finds none to take, and its
    // creation step logs the failure checked below.
    InputReceiver* receiver = InputReceiver::GetRuntimeInstance();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->GetGameObject().GetName(), "[Singleton] - InputReceiver");
    const auto failures = log.Messages(engine::LogType::Exception);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("inputActions names no input-action asset"), std::string::npos) << failures[0];
    EXPECT_THROW(receiver->GetJumpAction(), engine::InputNotFoundError);
    EXPECT_THROW(receiver->FindAction("Jump"), engine::InputNotFoundError);
    // Switching maps needs the asset as much as the getters do, so it throws too instead of doing
    // nothing.
    EXPECT_THROW(receiver->Enable(true), engine::InputNotFoundError);
}

TEST_F(InputReceiverTest, AReceiverMadeOnDemandTakesTheLoadedAssetThatHoldsTheMapPlayer) {
    auto menuOnly = std::make_unique<InputActionAsset>("MenuOnly");
    menuOnly->AddMap(std::make_unique<InputActionMap>("Menu"));
    // The position matters: a receiver that simply took the first loaded asset would end up with
    // this one and fail.
    input.AddAsset(std::move(menuOnly)); // loaded first, but without the player's map
    InputActionAsset& shipped = ShippedAsset();
    InputReceiver* receiver = InputReceiver::GetRuntimeInstance();
    ASSERT_NE(receiver, nullptr);
    EXPECT_TRUE(log.Messages(engine::LogType::Exception).empty());
    // The receiver filled in its own field; nothing in the test assigned it.
    EXPECT_EQ(receiver->inputActions.GetAsset(), &shipped);
    EXPECT_EQ(&receiver->GetJumpAction(), shipped.FindAction("Player/Jump"));
    // Shows that switching acts on the map of the asset it took, not just that actions can be read
    // from it.
    receiver->Disable(true);
    EXPECT_FALSE(shipped.FindActionMap("Player")->IsEnabled());
}

TEST_F(InputReceiverTest, AnAssetWithoutTheMapPlayerFailsEveryLookUp) {
    auto asset = std::make_unique<InputActionAsset>("NoPlayer");
    asset->AddMap(std::make_unique<InputActionMap>("Menu"));
    InputReceiver* receiver = AddReceiver(&input.AddAsset(std::move(asset)));
    ASSERT_EQ(log.Messages(engine::LogType::Exception).size(), 1u);
    // The message has to name the map, so that the reader of the log knows what the asset lacks.
    EXPECT_NE(log.Messages(engine::LogType::Exception)[0].find("Player"), std::string::npos);
    EXPECT_THROW(receiver->GetMovementVerticalAction(), engine::InputNotFoundError);
    // The asset is set here, yet switching the player's map still throws because there is no such
    // map to switch.
    EXPECT_THROW(receiver->Disable(true), engine::InputNotFoundError);
}

TEST_F(InputReceiverTest, FindActionSearchesEveryMapByNameOrPathWithoutCaching) {
    InputActionAsset& asset = MakeAsset(kRefreshedNames);
    InputReceiver* receiver = AddReceiver(&asset);
    // A bare name is searched for in all maps, so "Back" is found in "Menu" although the getters
    // serve only "Player".
    EXPECT_EQ(&receiver->FindAction("Back"), asset.FindAction("Menu/Back"));
    EXPECT_EQ(&receiver->FindAction("Player/Jump"), asset.FindAction("Player/Jump"));
    EXPECT_THROW(receiver->FindAction("Rifle Key"), engine::InputNotFoundError);
    // The same name threw a moment ago; finding it now shows that FindAction searches afresh on
    // each call.
    InputAction& added = asset.FindActionMap("Menu")->AddAction(UnboundButton("Rifle Key"));
    EXPECT_EQ(&receiver->FindAction("Rifle Key"), &added);
}

TEST_F(InputReceiverTest, EnableAndDisableSwitchTheMapPlayerAloneOrTheWholeAsset) {
    // One call to the receiver: Enable or Disable, with onlyPlayer as its argument. False for
    // onlyPlayer applies the call to the whole asset.
    struct Step {
        bool enable;
        bool onlyPlayer;
    };
    // The steps run in order, and playerOn and menuOn are the states of the two maps after the
    // last one.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool playerOn;
        bool menuOn;
    };
    // The first row has no steps and fixes the starting point: Player on, Menu off. For "enable
    // all, disable player", the first step turns both maps on and the second turns only Player
    // off, which leaves Menu on.
    const std::vector<Case> cases = {
        {"as created", {}, true, false},
        {"disable player", {{false, true}}, false, false},
        {"disable player, enable all", {{false, true}, {true, false}}, true, true},
        {"enable all, disable player", {{true, false}, {false, true}}, false, true},
        {"enable all, disable all", {{true, false}, {false, false}}, false, false},
        {"disable all, enable player", {{false, false}, {true, true}}, true, false},
    };
    for (const Case& c : cases) {
        // Switching leaves the maps changed, so each case starts from an asset and a receiver of
        // its own and checks only that asset.
        InputActionAsset& asset = MakeAsset(kRefreshedNames);
        InputReceiver* receiver = AddReceiver(&asset);
        for (const Step& step : c.steps) {
            if (step.enable)
                receiver->Enable(step.onlyPlayer);
            else
                receiver->Disable(step.onlyPlayer);
        }
        EXPECT_EQ(asset.FindActionMap("Player")->IsEnabled(), c.playerOn) << c.name;
        EXPECT_EQ(asset.FindActionMap("Menu")->IsEnabled(), c.menuOn) << c.name;
    }
}

TEST_F(InputReceiverTest, TheMapPlayerIsOnExactlyWhileTheComponentIsEnabled) {
    InputActionAsset& asset = MakeAsset(kRefreshedNames);
    InputReceiver* receiver = AddReceiver(&asset);
    InputActionMap& player = *asset.FindActionMap("Player");
    EXPECT_TRUE(player.IsEnabled());
    receiver->SetEnabled(false);
    EXPECT_FALSE(player.IsEnabled());
    receiver->SetEnabled(true);
    EXPECT_TRUE(player.IsEnabled());
    // Deactivating the object must switch the map off as well, although the component's own
    // enabled flag remains true.
    receiver->GetGameObject().SetActive(false);
    EXPECT_FALSE(player.IsEnabled());
    // Menu stayed off through all these changes: the component's state drives the player's map
    // alone.
    EXPECT_FALSE(asset.FindActionMap("Menu")->IsEnabled());
}

TEST_F(InputReceiverTest, SceneDataNamesTheAssetByItsPathAndReceiversShareTheOneTheInputSystemHolds) {
    InputActionAsset& shipped = ShippedAsset(); // loaded by its full path, named in the scene by its project path
    // Holds "Jump" and none of the other actions, so a receiver using it can serve one getter but
    // cannot complete its creation step.
    const std::filesystem::path other = WriteAsset("input/Other.inputactions.json", R"({"name": "Other", "maps": [
        {"name": "Player", "actions": [{"name": "Jump", "type": "Button"}]}]})");
    // The raw string is split to insert the path of the second asset. generic_string() gives
    // forward slashes, which need no escaping in JSON, while backslashes on Windows would.
    const auto source = LoadScene("Inputs", R"({"objects": [
        {"name": "A", "components": [{"type": "InputReceiver",
            "fields": {"inputActions": "assets/input/Player.inputactions.json", "hardwareCursor": true}}]},
        {"name": "B", "components": [{"type": "InputReceiver",
            "fields": {"inputActions": "assets/input/Player.inputactions.json"}}]},
        {"name": "C", "components": [{"type": "InputReceiver", "fields": {"inputActions": ")" +
                                                other.generic_string() + R"("}}]}
    ]})");
    // A failing creation step is not an error of the scene file: the report is clean even though
    // C's receiver logs an exception, counted at the end.
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    InputReceiver* a = Root("A")->GetComponent<InputReceiver>();
    InputReceiver* b = Root("B")->GetComponent<InputReceiver>();
    InputReceiver* c = Root("C")->GetComponent<InputReceiver>();
    EXPECT_TRUE(a->hardwareCursor);
    // Equal addresses for A and B prove that both use the asset loaded at the top of the test,
    // although the scene writes its path differently.
    EXPECT_EQ(&a->GetJumpAction(), shipped.FindAction("Player/Jump"));
    EXPECT_EQ(&b->GetJumpAction(), shipped.FindAction("Player/Jump"));
    EXPECT_EQ(input.Assets().size(), 2u); // the shipped one and Other, loaded once by C
    // Goes from the action back through its map to the asset, since an action named "Jump" exists
    // in both assets.
    EXPECT_EQ(c->GetJumpAction().Map()->Asset()->Name(), "Other");
    EXPECT_TRUE(shipped.FindActionMap("Player")->IsEnabled());
    // C's asset lacks the other actions: its creation step failed, A's and B's did not.
    EXPECT_EQ(log.Messages(engine::LogType::Exception).size(), 1u);
}

TEST_F(InputReceiverTest, AnAssetFieldThatIsNoPathIsAnErrorOfTheFile) {
    // The field holds the number 3 where a path string is needed.
    const auto source = LoadScene("Bad", R"({"objects": [
        {"name": "A", "components": [{"type": "InputReceiver", "fields": {"inputActions": 3}}]}]})");
    // The wrong field is reported once and the load still returns a source whose report can be
    // read.
    ASSERT_EQ(source->GetReport().Count(), 1u);
    // The path leads through the JSON with indices from zero: first object, first component, then
    // the field's name.
    EXPECT_EQ(source->GetReport().Errors()[0].path, "/objects/0/components/0/fields/inputActions");
    EXPECT_NE(source->GetReport().Errors()[0].message.find("input-action asset"), std::string::npos);
}

} // namespace
} // namespace service_test
