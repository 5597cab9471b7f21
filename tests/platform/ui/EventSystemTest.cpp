/*
 * Sends pointer input at a small menu and checks what is hit, who is notified and in which order.
 * Position and button changes wait until the event system processes them, either through a direct
 * Process call, as in MoveTo and Press, or at the start of an engine step. The hit test picks the
 * topmost raycast target, and the notifications then go to handlers on that object or on its
 * parents. The logging handlers write into one shared journal, so comparing its lines checks the
 * order across several objects and not just the counts.
 */
#include "UITestSupport.h"

#include "platform/input/ScriptedInput.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/PointerHandlers.h"

namespace engine::test {

namespace {

/// Writes "<tag>:<notification>" for every pointer notification it gets.
class PointerLog : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    // The handlers write through this pointer unconditionally, so it has to be set before the
    // first notification arrives; Log() does so right after adding the component.
    Journal* journal = nullptr;
    std::string tag;
    int lastClickCount = 0;
    PointerButton lastButton = PointerButton::Left;

    void OnPointerEnter(const PointerEventData&) override { journal->Add(tag + ":enter"); }
    void OnPointerExit(const PointerEventData&) override { journal->Add(tag + ":exit"); }
    void OnPointerDown(const PointerEventData&) override { journal->Add(tag + ":down"); }
    void OnPointerUp(const PointerEventData&) override { journal->Add(tag + ":up"); }
    // Keeps the click count and the button as well, because the journal line carries neither.
    void OnPointerClick(const PointerEventData& d) override {
        journal->Add(tag + ":click");
        lastClickCount = d.clickCount;
        lastButton = d.button;
    }
};

// Logs the three stages of a drag under a fixed "drag:" prefix, by which a test can pick them out
// of the shared journal.
class DragLog : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Journal* journal = nullptr;
    void OnBeginDrag(const PointerEventData&) override { journal->Add("drag:begin"); }
    void OnDrag(const PointerEventData&) override { journal->Add("drag:move"); }
    void OnEndDrag(const PointerEventData&) override { journal->Add("drag:end"); }
};

// Canvas / Panel (400 x 300, centred) / PlayButton (200 x 80, 50 above the centre).
class MenuTest : public UITest {
protected:
    // Each initialiser uses the member before it, so canvas, panel, buttonImage and button must
    // stay declared in this order.
    MenuTest()
        : canvas(MakeCanvas()), panel(MakeImage(canvas, "Panel", Centered({0, 0}, {400, 300}))),
          buttonImage(MakeImage(panel, "PlayButton", Centered({0, 50}, {200, 80}))),
          button(*buttonImage.GetGameObject().AddComponent<Button>()) {
        button.onClick.Add([this] { ++clicks; });
    }

    // Adds a PointerLog to the object that owns the given component. The tag tells several logs
    // apart in the one journal.
    PointerLog& Log(Component& on, const std::string& tag) {
        auto* p = on.GetGameObject().AddComponent<PointerLog>();
        p->journal = &journal;
        p->tag = tag;
        return *p;
    }

    // Processes at once, so each move is a step of its own for the event system. A test that wants
    // several changes handled together feeds them through Events() instead.
    void MoveTo(Vector2 p) {
        Events().SetPointerPosition(p);
        Events().Process();
    }
    void Press(bool down, PointerButton b = PointerButton::Left) {
        Events().SetPointerButton(b, down);
        Events().Process();
    }

    // With the canvas centre at (640, 360) the button spans x 540 .. 740, y 370 .. 450 and the
    // panel x 440 .. 840, y 210 .. 510.
    static constexpr Vector2 kOnButton{640, 410};
    static constexpr Vector2 kOnPanelOnly{640, 250};
    static constexpr Vector2 kOffPanel{100, 100};

    Canvas& canvas;
    Image& panel;
    Image& buttonImage;
    Button& button;
    // Counts the clicks that the Button itself accepts, whereas a PointerLog also records clicks
    // of other mouse buttons.
    int clicks = 0;
};

} // namespace

TEST_F(MenuTest, ClickByPathClicksTheButtonThroughTheHitTest) {
    EXPECT_TRUE(Events().ClickByPath("Canvas/Panel/PlayButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Events().Raycast(kOnButton), &button.GetGameObject());
    EXPECT_EQ(Events().Raycast(kOnPanelOnly), &panel.GetGameObject());
    EXPECT_EQ(Events().Raycast(kOffPanel), nullptr);

    EXPECT_FALSE(Events().ClickByPath("Canvas/Panel/Missing"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Canvas/Panel/Missing"));
}

TEST_F(MenuTest, ACoveringImageBlocksTheClickOnlyWhileItIsARaycastTarget) {
    // A later sibling of the panel is drawn over it, so the hit test meets it first.
    Image& cover = MakeImage(canvas, "Cover", Centered({0, 50}, {50, 50}));
    // The 50 x 50 cover hides only the middle of the 200 x 80 button, but that is where the click
    // goes, so the button is not reached.
    EXPECT_FALSE(Events().ClickByPath("Canvas/Panel/PlayButton"));
    EXPECT_EQ(clicks, 0);

    cover.raycastTarget = false;
    EXPECT_TRUE(Events().ClickByPath("Canvas/Panel/PlayButton"));
    EXPECT_EQ(clicks, 1);

    // Put back under the panel (an earlier sibling), it no longer covers the button.
    cover.raycastTarget = true;
    cover.GetTransform().SetAsFirstSibling();
    EXPECT_TRUE(Events().ClickByPath("Canvas/Panel/PlayButton"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuTest, CanvasGroupsThatDoNotBlockRaycastsLetThePointerThrough) {
    RectTransform& overlay = MakeRect(canvas, "Overlay", Stretched());
    auto* group = overlay.GetGameObject().AddComponent<CanvasGroup>();
    // The overlay has no graphic of its own; this child is what covers the button.
    MakeImage(overlay, "Dim", Stretched());
    EXPECT_FALSE(Events().ClickByPath("Canvas/Panel/PlayButton"));

    // The group decides for everything below it: the image is still a raycast target, but the hit
    // test passes over it.
    group->blocksRaycasts = false;
    EXPECT_TRUE(Events().ClickByPath("Canvas/Panel/PlayButton"));
    EXPECT_EQ(clicks, 1);

    // On the panel itself the whole subtree goes: the pointer finds nothing there.
    panel.GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(Events().ClickByPath("Canvas/Panel/PlayButton"));
    EXPECT_EQ(Events().Raycast(kOnButton), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTest, HigherSortingOrderIsHitFirst) {
    Canvas& top = MakeCanvas("Popup", 5);
    // 10 x 10 around kOnButton, so it covers that point but not kOnPanelOnly.
    Image& popup = MakeImage(top, "Box", Centered({0, 50}, {10, 10}));
    EXPECT_EQ(Events().Raycast(kOnButton), &popup.GetGameObject());
    // 10 beats the popup's 5, and the next raycast already uses the new order without a Process
    // call.
    canvas.sortingOrder = 10;
    EXPECT_EQ(Events().Raycast(kOnButton), &button.GetGameObject());
    // A disabled canvas drops out of the hit test whatever its order. The popup is hit again, and
    // the point on the panel finds nothing.
    canvas.SetEnabled(false);
    EXPECT_EQ(Events().Raycast(kOnButton), &popup.GetGameObject());
    EXPECT_EQ(Events().Raycast(kOnPanelOnly), nullptr);
}

TEST_F(MenuTest, EnterAndExitFollowThePointerDeepestFirst) {
    Log(panel, "panel");
    Log(buttonImage, "button");
    MoveTo(kOnButton);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"button:enter", "panel:enter"}));
    journal.lines.clear();
    MoveTo(kOnButton + Vector2(5, 5)); // still over the button: nothing new
    EXPECT_TRUE(journal.lines.empty());
    // The panel logs no exit: as the button's parent it counted as hovered before, and the pointer
    // is still on it.
    MoveTo(kOnPanelOnly);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"button:exit"}));
    journal.lines.clear();
    MoveTo(kOnButton);
    MoveTo(kOffPanel);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"button:enter", "button:exit", "panel:exit"}));

    // A pointer that goes away (a lifted touch) leaves what it hovered.
    journal.lines.clear();
    // Pointer 3 is separate from the default one, which was left off the panel, so all four lines
    // come from pointer 3.
    Events().SetPointerPosition(kOnButton, 3);
    Events().Process();
    Events().RemovePointer(3);
    Events().Process();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"button:enter", "panel:enter", "button:exit", "panel:exit"}));
}

TEST_F(MenuTest, AClickNeedsTheReleaseOverTheSameHandler) {
    Log(buttonImage, "button");
    MoveTo(kOnButton);
    Press(true);
    MoveTo(kOnPanelOnly);
    Press(false);
    // The release goes to the object that was pressed even though the pointer has left it, so "up"
    // follows "exit"; only the click is lost.
    EXPECT_EQ(journal.With("button:"),
              (std::vector<std::string>{"button:enter", "button:down", "button:exit", "button:up"}));
    EXPECT_EQ(clicks, 0);

    // Moving about on the button while pressed is fine.
    MoveTo(kOnButton);
    Press(true);
    // 30 px stays well within the button, which reaches 100 px to either side, and this test adds
    // no drag handler that could take the press.
    MoveTo(kOnButton + Vector2(30, 0));
    Press(false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTest, PressAndReleaseFedWithinOneFrameStillClickAndCountMultiClicks) {
    PointerLog& p = Log(buttonImage, "button");
    Events().SetPointerPosition(kOnButton);
    // Both changes are fed before the step, so they must be kept as separate events; looking only
    // at the final button state would miss the press.
    Events().SetPointerButton(PointerButton::Left, true);
    Events().SetPointerButton(PointerButton::Left, false);
    engine.Step(0.1f); // processed at FrameBegin
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(p.lastClickCount, 1);
    Events().SetPointerButton(PointerButton::Left, true);
    Events().SetPointerButton(PointerButton::Left, false);
    engine.Step(0.1f);
    EXPECT_EQ(p.lastClickCount, 2); // 0.1 s after the first
    // The idle step puts 0.6 s between the second and the third click, too long for a multi-click,
    // so the count starts again at 1.
    engine.Step(0.5f);
    Events().SetPointerButton(PointerButton::Left, true);
    Events().SetPointerButton(PointerButton::Left, false);
    engine.Step(0.1f);
    EXPECT_EQ(p.lastClickCount, 1);
    EXPECT_EQ(clicks, 3);

    // Other buttons click too, but a Button only answers the left one.
    Press(true, PointerButton::Right);
    Press(false, PointerButton::Right);
    EXPECT_EQ(p.lastButton, PointerButton::Right);
    EXPECT_EQ(clicks, 3);
}

TEST_F(MenuTest, ListenersAreAddedAndRemovedAtRunTime) {
    int a = 0;
    int b = 0;
    const SubscriptionId first = button.onClick.Add([&] { ++a; });
    // Declared ahead of the lambda, which holds it by reference: the id is only known once Add
    // returns, and the lambda reads it later, when the click is delivered.
    SubscriptionId self = 0;
    self = button.onClick.Add([&] {
        ++b;
        button.onClick.Remove(self); // a listener may remove itself while the click is delivered
    });
    Events().ClickByPath("Canvas/Panel/PlayButton");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // The other listener has already removed itself, so the second click reaches only the
    // fixture's own listener, which brings clicks to 2.
    EXPECT_TRUE(button.onClick.Remove(first));
    Events().ClickByPath("Canvas/Panel/PlayButton");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuTest, TintFollowsTheButtonStateAndNonInteractableButtonsIgnoreClicks) {
    EXPECT_EQ(button.GetState(), SelectionState::Normal);
    MoveTo(kOnButton);
    EXPECT_EQ(button.GetState(), SelectionState::Highlighted);
    ExpectColor(buttonImage.GetTint(), button.colors.highlightedColor);
    Press(true);
    EXPECT_EQ(button.GetState(), SelectionState::Pressed);
    ExpectColor(buttonImage.GetTint(), button.colors.pressedColor);
    MoveTo(kOnPanelOnly); // still down, but off the button
    EXPECT_EQ(button.GetState(), SelectionState::Normal);
    // The press is still held, so coming back and releasing over the button completes the click.
    MoveTo(kOnButton);
    Press(false);
    EXPECT_EQ(button.GetState(), SelectionState::Highlighted);
    EXPECT_EQ(clicks, 1);

    // The state is read right after the assignment with no Process call in between, so it has to
    // follow the flag directly.
    button.interactable = false;
    EXPECT_EQ(button.GetState(), SelectionState::Disabled);
    ExpectColor(buttonImage.GetTint(), button.colors.disabledColor);
    EXPECT_TRUE(Events().ClickByPath("Canvas/Panel/PlayButton")); // still hit: it still blocks the pointer
    EXPECT_EQ(clicks, 1);

    button.interactable = true;
    auto* group = panel.GetGameObject().AddComponent<CanvasGroup>();
    // A group on a parent disables the button although the button's own flag is true; both have to
    // allow interaction.
    group->interactable = false;
    EXPECT_EQ(button.GetState(), SelectionState::Disabled);
    Events().ClickByPath("Canvas/Panel/PlayButton");
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Events().ClickByPath("Canvas/Panel/PlayButton");
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuTest, ADragPastTheThresholdTakesThePressAndCancelsTheClick) {
    // The drag handler sits on the panel while the press lands on its child, the button, so the
    // drag has to be offered to parents too.
    auto* drag = panel.GetGameObject().AddComponent<DragLog>();
    drag->journal = &journal;
    Log(buttonImage, "button");
    MoveTo(kOnButton);
    Press(true);
    MoveTo(kOnButton + Vector2(6, 0)); // under the 10 px threshold
    EXPECT_TRUE(journal.With("drag:").empty());
    // 12 px from the press point: this single move brings both the begin and the first
    // "drag:move".
    MoveTo(kOnButton + Vector2(12, 0));
    Press(false);
    EXPECT_EQ(journal.With("drag:"), (std::vector<std::string>{"drag:begin", "drag:move", "drag:end"}));
    // The button got its release when the drag took over, and no click.
    EXPECT_EQ(journal.With("button:"), (std::vector<std::string>{"button:enter", "button:down", "button:up"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(MenuTest, ScriptedClicksAndTouchesWorkTheButtonThroughTheHitTest) {
    using Event = InputScriptEvent;
    Events(); // the engine's UI pointers, as the executables make them
    ScriptedInput& script = engine.GetService<ScriptedInput>();
    const struct {
        const char* name;
        std::vector<Event> events; // one a frame
        int clicks;
    } cases[] = {
        {"a click on it", {Event::Click(kOnButton)}, 1},
        {"a click on it, in fractions of the screen",
         {Event::Click({kOnButton.x / 1280.0f, kOnButton.y / 720.0f}, Event::Place::Normalized)},
         1},
        {"a click beside it", {Event::Click(kOnPanelOnly)}, 0},
        {"a right click", {Event::Click(kOnButton, Event::Place::Pixels, "mouse/right")}, 0},
        {"a tap", {Event::TouchBegin(0, kOnButton), Event::TouchEnd(0)}, 1},
        {"a touch that slides off",
         {Event::TouchBegin(1, kOnButton), Event::TouchMove(1, kOffPanel), Event::TouchEnd(1)},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // Read anew for each case, because the earlier cases have moved the frame count on. The
        // events are then placed on the frames that follow, one on each.
        std::uint64_t frame = engine.GetTime().frameCount;
        for (const Event& e : c.events)
            script.At(++frame, e);
        // A tap has two events and gets four frames; the two spare frames let the last event play
        // out before the counts are read.
        engine.RunFrames(static_cast<int>(c.events.size()) + 2);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(script.PendingCount(), 0u);
    }
}

} // namespace engine::test
