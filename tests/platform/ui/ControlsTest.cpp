/*
 * Drives sliders, toggles, input fields and scroll views on a canvas and checks the values,
 * notifications and graphics that result. Input reaches a control either through calls on the
 * control itself or as pointer changes, which SetPointerPosition and SetPointerButton queue until
 * Events().Process() handles them. The fixtures build their layout in the constructor, and
 * callbacks are recorded in vectors, so a test can compare the exact order of notifications.
 * Pointer positions are screen pixels, with the canvas centre at (640, 360).
 */
#include "UITestSupport.h"

#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphics/Text.h"

#include <vector>

namespace engine::test {

namespace {

struct SliderCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

} // namespace

TEST_F(UITest, SliderKeepsItsValueInRangeAndRoundsWholeNumbers) {
    // The range 5 .. 5 is valid and pins the value to 5; 99.5 rounds up to 100, and -12 is limited
    // to -10.
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f}, {0, 1, false, -3, 0},       {-10, 10, true, 3.4f, 3},
        {-10, 10, true, 3.6f, 4},    {-10, 10, true, -12, -10}, {0, 100, true, 99.5f, 100}, {5, 5, false, 7, 5},
    };
    Canvas& canvas = MakeCanvas();
    auto* slider = MakeRect(canvas, "Slider").GetGameObject().AddComponent<Slider>();
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " set " + std::to_string(c.set));
        // Rounding goes off first, so the previous case's whole-number setting cannot affect the
        // new range while it is being set.
        slider->SetWholeNumbers(false);
        ASSERT_TRUE(slider->SetRange(c.min, c.max));
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.expected);
    }
    EXPECT_FALSE(slider->SetRange(2, 1));
    EXPECT_TRUE(log.Contains(LogType::Error, "minValue 2 / maxValue 1"));
}

TEST_F(UITest, SliderNotifiesOnlyRealChangesAndFollowsThePointerInItsDirection) {
    Canvas& canvas = MakeCanvas();
    RectTransform& area = MakeRect(canvas, "Slider", Centered({0, 0}, {200, 20})); // x 540 .. 740
    area.GetGameObject().AddComponent<Image>();
    auto* slider = area.GetGameObject().AddComponent<Slider>();
    RectTransform& fill = MakeRect(area, "Fill", Stretched());
    slider->SetFillRect(&fill);
    slider->SetRange(0, 10);
    std::vector<float> changes;
    // Added after SetRange, so only the calls below are recorded.
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

    // The second 4 changes nothing and the 6 is silent, so the next entry is the limited 10, not
    // the 12 that was asked for.
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValueWithoutNotify(6);
    slider->SetValue(12); // limited to 10
    EXPECT_EQ(changes, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 1.0f);

    // Pressing sets the value from the pointer; dragging follows it from the first pixel.
    slider->SetValue(0);
    // 590 is 50 px into the 200 px track, and 0.25 of the range 0 .. 10 is 2.5.
    Events().SetPointerPosition({590, 360});
    Events().SetPointerButton(PointerButton::Left, true);
    Events().Process();
    EXPECT_FLOAT_EQ(slider->GetValue(), 2.5f);
    EXPECT_NEAR(fill.GetSize().x, 50, 1e-3f); // the fill spans the left quarter
    // The button is still held, so this is a drag: (691 - 540) / 200 = 0.755, which gives 7.55.
    Events().SetPointerPosition({691, 360});
    Events().Process();
    EXPECT_NEAR(slider->GetValue(), 7.55f, 1e-4f);
    Events().SetPointerButton(PointerButton::Left, false);
    Events().Process();

    slider->SetDirection(SliderDirection::RightToLeft);
    // Measured from the right edge now: (740 - 590) / 200 = 0.75. Press and release are both
    // queued before the one Process call, and the press must still set the value.
    Events().SetPointerPosition({590, 360});
    Events().SetPointerButton(PointerButton::Left, true);
    Events().SetPointerButton(PointerButton::Left, false);
    Events().Process();
    EXPECT_FLOAT_EQ(slider->GetValue(), 7.5f);
    ExpectRect(fill.GetRect(), {-100 + 50, -10, 150, 20}); // from the right edge leftwards

    slider->interactable = false;
    Events().SetPointerButton(PointerButton::Left, true);
    // 740 is the zero end in this direction, so a slider that still followed the pointer would be
    // pulled away from 7.5.
    Events().SetPointerPosition({740, 360});
    Events().SetPointerButton(PointerButton::Left, false);
    Events().Process();
    EXPECT_FLOAT_EQ(slider->GetValue(), 7.5f);
}

namespace {

// Three 50 x 50 toggles with their centres 100 px apart, so a click on the middle of one cannot
// land on its neighbour. Each change is recorded as the toggle's index with + for on or - for off,
// in the order the callbacks run.
class ToggleTest : public UITest {
protected:
    ToggleTest() : canvas(MakeCanvas()) {
        for (int i = 0; i < 3; ++i) {
            Image& box = MakeImage(canvas, "Toggle" + std::to_string(i), Centered({i * 100.0f, 0}, {50, 50}));
            Toggle* t = box.GetGameObject().AddComponent<Toggle>();
            Image& check = MakeImage(box, "Check", Centered({0, 0}, {20, 20}));
            // The check lies over the middle of the box, so it must not be a raycast target; the
            // hit then goes to the box, which carries the toggle.
            check.raycastTarget = false;
            t->SetGraphic(&check);
            t->onValueChanged.Add([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
    }

    Canvas& canvas;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

} // namespace

TEST_F(ToggleTest, AClickFlipsAToggleAndItsGraphicFollows) {
    EXPECT_TRUE(Events().ClickByPath("Canvas/Toggle0"));
    EXPECT_TRUE(toggles[0]->GetIsOn());
    EXPECT_TRUE(toggles[0]->GetGraphic()->GetEnabled());
    Events().ClickByPath("Canvas/Toggle0");
    EXPECT_FALSE(toggles[0]->GetIsOn());
    EXPECT_FALSE(toggles[0]->GetGraphic()->GetEnabled());
    // Toggle 1 turns on here but leaves no "1+" in the record.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-"}));
}

TEST_F(ToggleTest, AGroupKeepsOneToggleOn) {
    auto* group = canvas.GetGameObject().AddComponent<ToggleGroup>();
    for (Toggle* t : toggles)
        t->SetGroup(group);
    toggles[0]->SetIsOn(true);
    // The group switches toggle 0 off before toggle 2 reports that it is on, hence "0-" ahead of
    // "2+".
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->GetIsOn());
    EXPECT_EQ(group->GetActiveToggle(), toggles[2]);
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));

    // The one that is on cannot be switched off, by code or by a click.
    toggles[2]->SetIsOn(false);
    Events().ClickByPath("Canvas/Toggle2");
    EXPECT_TRUE(toggles[2]->GetIsOn());
    Events().ClickByPath("Canvas/Toggle1");
    EXPECT_TRUE(toggles[1]->GetIsOn());
    EXPECT_FALSE(toggles[2]->GetIsOn());

    // This lifts the rule, so the group may end up with no toggle on.
    group->allowSwitchOff = true;
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());

    // Leaving the group frees a toggle from it.
    toggles[0]->SetGroup(nullptr);
    // Toggle 0 stays on beside toggle 1, because the group now looks after toggles 1 and 2 only.
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->GetIsOn());
    EXPECT_EQ(group->GetToggles().size(), 2u);
}

TEST_F(ToggleTest, AGroupThatMustKeepOneOnSwitchesTheFirstOnAtStart) {
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    for (Toggle* t : toggles)
        t->SetGroup(group);
    // No toggle is switched on by hand; running one frame lets the group start and pick toggle 0.
    engine.RunFrames(1);
    EXPECT_EQ(group->GetActiveToggle(), toggles[0]);
}

namespace {

struct TypingCase {
    ContentType type;
    const char* typed;
    const char* expected;
};

// A 300 x 40 field in the middle of the canvas, with a label that shows its text. Changes of the
// text are collected in values, and the final text of each finished edit in ended.
class InputTest : public UITest {
protected:
    InputTest() : canvas(MakeCanvas()) {
        Image& box = MakeImage(canvas, "Field", Centered({0, 0}, {300, 40}));
        field = box.GetGameObject().AddComponent<InputField>();
        label = MakeRect(box, "Label", Stretched()).GetGameObject().AddComponent<Text>();
        // The label covers the whole field; as a raycast target it would be hit in the field's
        // place.
        label->raycastTarget = false;
        field->SetTextComponent(label);
        field->onValueChanged.Add([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
    }
    // A field that still has focus ends its edit when the engine shuts down, after these members are gone.
    ~InputTest() override {
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
    }

    Canvas& canvas;
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> values;
    std::vector<std::string> ended;
};

} // namespace

TEST_F(InputTest, ContentTypesDecideWhatMayBeTyped) {
    // What is accepted depends on what is already in the field: a minus counts only as the first
    // character, so "4-2" becomes "42", and a second decimal point is dropped. Name capitalises
    // each word and lowers the rest, drops leading and doubled spaces, and here keeps the first
    // apostrophe but not the second.
    const TypingCase cases[] = {
        {ContentType::Standard, "Hi <b>!\n\t", "Hi <b>!"},
        {ContentType::IntegerNumber, "-12-3.4a5", "-12345"},
        {ContentType::IntegerNumber, "4-2", "42"},
        {ContentType::DecimalNumber, "-3.1.4", "-3.14"},
        {ContentType::DecimalNumber, ".5", ".5"},
        {ContentType::Alphanumeric, "a_b 9!Z\xC3\xA9", "ab9Z"},
        {ContentType::Name, "  jOHN  o'neil's", "John O'neils"},
        {ContentType::Name, "mary  ANN", "Mary Ann"},
        {ContentType::Password, "s3cr\xC3\xA9t", "s3cr\xC3\xA9t"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetContentType(c.type);
        field->SetText("");
        // Typing is refused without focus, so each case activates the field first and ends the
        // edit once the text is checked.
        field->ActivateInputField();
        field->ProcessText(c.typed);
        EXPECT_EQ(field->GetText(), c.expected);
        field->DeactivateInputField();
    }
    // The last case leaves a password of six characters in seven bytes, so six stars show that the
    // mask counts characters.
    EXPECT_EQ(field->GetDisplayText(), "******");
    EXPECT_EQ(label->GetText(), "******");
}

TEST_F(InputTest, TheCharacterLimitCountsCharactersNotBytes) {
    ASSERT_TRUE(field->SetCharacterLimit(4));
    field->ActivateInputField();
    // Four characters in six bytes, as an accented e takes two bytes in UTF-8, so the text just
    // fits the limit.
    EXPECT_TRUE(field->ProcessText("\xC3\xA9t\xC3\xA9s"));
    EXPECT_FALSE(field->ProcessText("x")); // full
    EXPECT_EQ(field->GetText(), "\xC3\xA9t\xC3\xA9s");
    field->SetText("abcdefgh");
    EXPECT_EQ(field->GetText(), "abcd");
    ASSERT_TRUE(field->SetCharacterLimit(2)); // a lower limit cuts the text
    EXPECT_EQ(field->GetText(), "ab");
    // 0 means no limit, so all eight characters stay.
    ASSERT_TRUE(field->SetCharacterLimit(0));
    field->SetText("abcdefgh");
    EXPECT_EQ(field->GetText(), "abcdefgh");
    EXPECT_FALSE(field->SetCharacterLimit(-1));
    EXPECT_TRUE(log.Contains(LogType::Error, "characterLimit -1"));
}

TEST_F(InputTest, EditingNeedsFocusAndKeysMoveTheCaret) {
    EXPECT_FALSE(field->ProcessText("ignored"));
    EXPECT_TRUE(Events().ClickByPath("Canvas/Field"));
    ASSERT_TRUE(field->IsFocused());
    field->ProcessText("helo");
    // Left puts the caret between the l and the o, so the typed l completes "hello".
    field->ProcessKey(InputKey::Left);
    field->ProcessText("l");
    EXPECT_EQ(field->GetText(), "hello");
    // Home and Delete remove the h, End and Backspace the o. That leaves "ell" with the caret
    // behind its third character.
    field->ProcessKey(InputKey::Home);
    field->ProcessKey(InputKey::Delete);
    field->ProcessKey(InputKey::End);
    field->ProcessKey(InputKey::Backspace);
    EXPECT_EQ(field->GetText(), "ell");
    EXPECT_EQ(field->GetCaretPosition(), 3);
    EXPECT_EQ(label->GetText(), "ell");
    // Enter gives up the focus and reports the final text through onEndEdit.
    field->ProcessKey(InputKey::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ell"}));
    EXPECT_EQ(values.back(), "ell");

    // Escape puts back the text the edit began with.
    Events().ClickByPath("Canvas/Field");
    field->ProcessText("o");
    field->ProcessKey(InputKey::Escape);
    EXPECT_EQ(field->GetText(), "ell");
    EXPECT_EQ(ended.back(), "ell");

    // Pressing elsewhere takes the focus away and ends the edit.
    Events().ClickByPath("Canvas/Field");
    field->ProcessText("s");
    // (10, 10) lies outside the field, which spans x 490 .. 790 and y 340 .. 380. The field is not
    // deactivated by hand here; the press alone has to do it.
    Events().SetPointerPosition({10, 10});
    Events().SetPointerButton(PointerButton::Left, true);
    Events().SetPointerButton(PointerButton::Left, false);
    Events().Process();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.back(), "ells");
}

namespace {

// A 200 x 400 viewport (x 540 .. 740, y 160 .. 560) over a 200 x 1000 list anchored at its top.
class ScrollTest : public UITest {
protected:
    // Members are built in the order they are declared, and each needs an earlier one: the view
    // sits on the canvas, the content under the view, and the scroll component on the view's
    // object.
    ScrollTest()
        : canvas(MakeCanvas()), view(MakeImage(canvas, "View", Centered({0, 0}, {200, 400}))),
          content(MakeRect(view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}})),
          scroll(*view.GetGameObject().AddComponent<ScrollRect>()) {
        scroll.SetContent(&content);
        scroll.horizontal = false;
    }

    float Top() const { return content.GetAnchoredPosition().y; } // 0 at the top of the list, 600 at the bottom

    // Leaves the button held so that a test can go on dragging; the caller releases it. The press
    // gets its own Process call, which fixes the starting point before the pointer moves.
    void Drag(Vector2 from, Vector2 to) {
        Events().SetPointerPosition(from);
        Events().SetPointerButton(PointerButton::Left, true);
        Events().Process();
        Events().SetPointerPosition(to);
        Events().Process();
    }

    Canvas& canvas;
    Image& view;
    RectTransform& content;
    ScrollRect& scroll;
};

} // namespace

TEST_F(ScrollTest, NormalizedPositionRunsFromTheBottomToTheTop) {
    EXPECT_NEAR(scroll.GetNormalizedPosition().y, 1, 1e-4f);
    scroll.SetNormalizedPosition({0, 0});
    EXPECT_NEAR(Top(), 600, 1e-3f);
    // A quarter up from the bottom is three quarters down from the top: 0.75 x 600 = 450.
    scroll.SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(Top(), 450, 1e-3f);
    EXPECT_NEAR(scroll.GetNormalizedPosition().y, 0.25f, 1e-4f);
    EXPECT_NEAR(scroll.GetNormalizedPosition().x, 0, 1e-6f); // nothing to scroll across
}

TEST_F(ScrollTest, DraggingMovesTheContentButClampedMovementStopsAtTheEnds) {
    Drag({640, 300}, {640, 420}); // up 120 px: the list follows the pointer from where it was pressed
    EXPECT_NEAR(Top(), 120, 1e-3f);
    // 250 is 50 px below the press point, which would put the list at -50; clamping holds it at 0.
    Events().SetPointerPosition({640, 250}); // back down, past the top of the list
    Events().Process();
    EXPECT_NEAR(Top(), 0, 1e-3f);
    Events().SetPointerButton(PointerButton::Left, false);
    Events().Process();

    scroll.movementType = MovementType::Unrestricted;
    // With no limits the list follows the pointer past its top: 200 - 300 = -100.
    Drag({640, 300}, {640, 200});
    EXPECT_NEAR(Top(), -100, 1e-3f);
    Events().SetPointerButton(PointerButton::Left, false);
    Events().Process();
}

TEST_F(ScrollTest, ThrownContentCoastsSlowsDownAndStopsAtTheEnd) {
    scroll.SetVelocity({0, 1000});
    // At a constant 1000 px per second the list would move 100 px in 0.1 s. The speed already
    // drops within the step, so it covers less, and less again in the second step.
    engine.Step(0.1f);
    const float afterOne = Top();
    EXPECT_GT(afterOne, 80);
    EXPECT_LT(afterOne, 100); // slower than 1000 per second already
    EXPECT_LT(scroll.GetVelocity().y, 1000);
    engine.Step(0.1f);
    EXPECT_LT(Top() - afterOne, afterOne);

    // 100000 x 0.1 s would be 10000 px, far past the 600 px there are to scroll. Reaching the end
    // also clears the velocity, so the throw is over.
    scroll.SetVelocity({0, 100000});
    engine.Step(0.1f);
    EXPECT_NEAR(Top(), 600, 1e-3f); // clamped at the bottom of the list
    EXPECT_FLOAT_EQ(scroll.GetVelocity().y, 0);

    // Unscaled time: it coasts while the game is paused.
    scroll.SetNormalizedPosition({0, 1});
    Time::SetTimeScale(0);
    scroll.SetVelocity({0, 500});
    engine.Step(0.1f);
    EXPECT_GT(Top(), 0);
}

} // namespace engine::test
