// UI control events wired in scene data: a button's click, a slider's and a toggle's change and an input field's
// end of editing call component methods by name through persistent calls.

#include "ServiceTestSupport.h"

#include "foundation/UI/UIControlEvents.h"

#include "platform/core/Reflection.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphics/Text.h"

#include <string>
#include <vector>

namespace service_test {
namespace {

using VeloranFPSRuntime::UIModules::UIControlEvents;

/// The screen's script: what the controls call.
class MainMenu : public engine::Behaviour {
public:
    // Holds one text per call, in call order, so a single comparison checks which methods ran,
    // with what argument and in what sequence.
    std::vector<std::string> calls;
    void StartGame() { calls.push_back("StartGame"); }
    // The cast drops the fraction. The test uses 0.25 because it is exact in binary and gives
    // exactly 25.
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(static_cast<int>(v * 100))); }
    void SetMusic(bool on) { calls.push_back(std::string("SetMusic ") + (on ? "on" : "off")); }
    void SetPlayerName(const std::string& name) { calls.push_back("SetPlayerName " + name); }
    void ShowPage(std::int32_t page) { calls.push_back("ShowPage " + std::to_string(page)); }

    // Stored calls find their method by name through this registration. A method left out here
    // could not be bound from scene data, and renaming one also means changing the "methodName"
    // entries in the scenes below.
    static void RegisterType() {
        auto t = ::engine::TypeRegistry::Register<MainMenu, engine::Behaviour>("MainMenu", "Tests.MainMenu");
        TESS_METHOD(t, StartGame);
        TESS_METHOD(t, SetVolume);
        TESS_METHOD(t, SetMusic);
        TESS_METHOD(t, SetPlayerName);
        TESS_METHOD(t, ShowPage);
    }
};

class UIControlEventsTest : public ServiceTest {
protected:
    // Both registrations have to precede LoadScene, which creates components from the type names
    // in the scene text.
    UIControlEventsTest() {
        engine::RegisterUITypes();
        MainMenu::RegisterType();
    }
    // Builds the event data by hand, so a test can click a control directly without a pointer
    // device or a hit test.
    static engine::PointerEventData Click(engine::PointerButton button = engine::PointerButton::Left) {
        engine::PointerEventData data;
        data.button = button;
        data.clickCount = 1;
        return data;
    }
};

TEST_F(UIControlEventsTest, ASceneFileBindsEachControlsEventToAMethodByName) {
    // Targets refer to id 2, which is the MainMenu component and not the object that carries it.
    // The calls show three ways to supply an argument: StartGame takes none, ShowPage gets the
    // stored integer 2, and the "Dynamic" calls receive the value that the control reports. Each
    // events component sits on the same object as its control.
    const auto source = LoadScene("Menu", R"({"objects": [
      {"id": 1, "name": "Menu", "components": [{"type": "MainMenu", "id": 2}]},
      {"id": 3, "name": "Play", "components": [{"type": "RectTransform"}, {"type": "Button"},
        {"type": "UIControlEvents", "fields": {"onClick": {"calls": [
          {"target": {"$ref": 2}, "methodName": "StartGame"},
          {"target": {"$ref": 2}, "methodName": "ShowPage", "mode": "Constant",
           "argument": {"parameterType": "Integer", "integerParameter": 2}}]}}}]},
      {"id": 4, "name": "Volume", "components": [{"type": "RectTransform"}, {"type": "Slider"},
        {"type": "UIControlEvents", "fields": {"onSliderValueChanged": {"calls": [
          {"target": {"$ref": 2}, "methodName": "SetVolume", "mode": "Dynamic"}]}}}]},
      {"id": 5, "name": "Music", "components": [{"type": "RectTransform"}, {"type": "Toggle"},
        {"type": "UIControlEvents", "fields": {"onToggleValueChanged": {"calls": [
          {"target": {"$ref": 2}, "methodName": "SetMusic", "mode": "Dynamic"}]}}}]},
      {"id": 6, "name": "Name", "components": [{"type": "RectTransform"}, {"type": "InputField"},
        {"type": "UIControlEvents", "fields": {"onEndEdit": {"calls": [
          {"target": {"$ref": 2}, "methodName": "SetPlayerName", "mode": "Dynamic"}]}}}]}
    ]})");
    // A wrong field or reference in the scene text would otherwise show up only later as a missing
    // call, so the load report is checked first and printed on failure.
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    auto* menu = Root("Menu")->GetComponent<MainMenu>();
    ASSERT_NE(menu, nullptr);

    auto* play = Root("Play")->GetComponent<engine::Button>();
    play->OnPointerClick(Click(engine::PointerButton::Right)); // not a click of the button
    EXPECT_TRUE(menu->calls.empty());
    play->OnPointerClick(Click());
    // One click runs both stored calls in the order in which the scene lists them.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"StartGame", "ShowPage 2"}));
    // The log is emptied between stages so that each comparison sees only the calls of its own
    // stage.
    menu->calls.clear();

    Root("Volume")->GetComponent<engine::Slider>()->SetValue(0.25f);
    Root("Music")->GetComponent<engine::Toggle>()->SetIsOn(true);
    // The slider and the toggle are driven through their setters, but here the control's event is
    // raised directly, so no focus or typing is needed to end an edit.
    Root("Name")->GetComponent<engine::InputField>()->onEndEdit.Raise("Ada");
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"SetVolume 25", "SetMusic on", "SetPlayerName Ada"}));
    menu->calls.clear();

    // The binding belongs to the events component: once it is gone a click calls nothing.
    engine::Object::Destroy(Root("Play")->GetComponent<UIControlEvents>());
    // Running a frame between the destroy and the click lets a removal that waits for the end of
    // the frame take effect.
    engine.RunFrames(1);
    play->OnPointerClick(Click());
    // The menu and the button still exist, so the empty log shows that the link between them is
    // what has gone.
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(UIControlEventsTest, AMethodThatDoesNotExistIsSkippedWithOneWarning) {
    // The misspelled call is listed before the valid one, so the test also shows that a call which
    // cannot be resolved does not stop those after it.
    const auto source = LoadScene("Menu", R"({"objects": [
      {"id": 1, "name": "Menu", "components": [{"type": "MainMenu", "id": 2}]},
      {"id": 3, "name": "Play", "components": [{"type": "RectTransform"}, {"type": "Button"},
        {"type": "UIControlEvents", "fields": {"onClick": {"calls": [
          {"target": {"$ref": 2}, "methodName": "StartGaem"}, {"target": {"$ref": 2}, "methodName": "StartGame"}]}}}]}
    ]})");
    // The unknown method name is no loading error: the report is still fine, and the problem
    // appears as a warning in the log instead.
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    auto* play = Root("Play")->GetComponent<engine::Button>();
    play->OnPointerClick(Click());
    play->OnPointerClick(Click());
    // Two clicks give two entries, so the valid call keeps working on each click.
    EXPECT_EQ(Root("Menu")->GetComponent<MainMenu>()->calls, (std::vector<std::string>{"StartGame", "StartGame"}));
    const auto warnings = log.Messages(engine::LogType::Warning);
    // The broken call was met on both clicks yet warned once, so the warning is not repeated for
    // each click. The check on the count also guards the index used next.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("StartGaem"), std::string::npos) << warnings[0];
}

} // namespace
} // namespace service_test
