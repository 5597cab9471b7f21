#pragma once
// Turns pointer positions and buttons into UI notifications: a hit test over the screen-space canvases finds the
// topmost raycast target under each pointer, and enter, exit, down, up, click and drag notifications go to the
// handlers on that object or its parents (see PointerHandlers.h).
//
// It receives the engine's screen pointers (PointerInput: the window layer's mouse and touches, input scripts' clicks
// and touches, all the same way); tests may also feed it from code. What is fed takes effect when the pointers are
// processed: at FrameBegin (after the input devices latch, before any component steps), or at once with Process().
// Button changes are queued, so a press and a release fed within one frame still make a click. One instance per engine:
// engine.GetService<EventSystem>().
//
// A click goes to the object that had the click handler when the button went down, if the button goes up over
// the same handler and no drag started in between. The hit test ignores graphics with raycastTarget off and
// graphics under a CanvasGroup that does not block raycasts; world-space canvases are not hit-tested.

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/input/PointerInput.h"
#include "platform/math/Vector2.h"
#include "platform/ui/events/PointerEventData.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class EventSystem : private PointerInput::Receiver {
public:
    /// The pointer id of the mouse; touches use their finger ids (0 and up).
    static constexpr int kMousePointerId = PointerInput::kMousePointerId;
    /// Pixels a pressed pointer must move before a drag begins (for handlers that use the threshold).
    float dragThreshold = 10.0f;
    /// Longest gap between two clicks on the same object that counts them as one multi-click, unscaled seconds.
    float multiClickTime = 0.3f;

    /// Registers the processing with the engine's FrameBegin stage and receives the engine's PointerInput.
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// Moves a pointer (a new id starts one), in screen pixels. False, with an error, when not finite.
    bool SetPointerPosition(Vector2 pixels, int pointerId = kMousePointerId);
    /// Queues a button change of a pointer (a new id starts one at (0, 0)).
    void SetPointerButton(PointerButton button, bool down, int pointerId = kMousePointerId);
    /// Ends a pointer (a lifted touch): its buttons are released where it is and it leaves what it hovered.
    void RemovePointer(int pointerId);
    /// Handles what was fed since the last call.
    void Process();

    /// The object of the topmost raycast target under `pixels`, or nullptr.
    GameObject* Raycast(Vector2 pixels) const;
    /// The object last found under a pointer, or nullptr.
    GameObject* GetHovered(int pointerId = kMousePointerId) const;

    /// The selected object (the last one a press selected), or nullptr.
    GameObject* GetSelected() const { return selected_.Get(); }
    /// Selects `object` (nullptr: none), sending deselect and select notifications.
    void SetSelected(GameObject* object);

    /// The active object at "Root/Child/Grandchild": a root object by name, then children by name.
    GameObject* FindByPath(std::string_view path) const;
    /// For headless runs: moves the mouse to the centre of the object's rectangle and presses and releases
    /// `button` there, through the real hit test. True when the hit test found the object (or one of its
    /// children) there; false, with an error, when the path names no active object under a screen-space canvas.
    bool ClickByPath(std::string_view path, PointerButton button = PointerButton::Left);

private:
    struct ButtonState {
        bool down = false;
        std::vector<bool> queued;
        Handle<GameObject> pressTarget;
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
        Vector2 pressPosition;
        bool eligibleForClick = false;
        bool dragging = false;
    };
    struct Pointer {
        Vector2 position;
        Vector2 pending;
        Vector2 delta;
        Handle<GameObject> hit;
        std::vector<Handle<GameObject>> hovered; // the hit and its parents, deepest first
        std::array<ButtonState, 3> buttons;
        Handle<GameObject> lastClickTarget;
        double lastClickTime = -1e9;
        int clickCount = 0;
        bool removed = false;
    };

    void MovePointer(int pointerId, Vector2 position) override;
    void ChangePointerButton(int pointerId, MouseButton button, bool down) override;
    void EndPointer(int pointerId) override;
    Vector2 ScreenSize() const override;

    void ProcessPointer(int id, Pointer& p);
    void UpdateHover(Pointer& p, PointerEventData& data, GameObject* hit);
    void Press(Pointer& p, ButtonState& b, PointerEventData& data);
    void Drag(Pointer& p, ButtonState& b, PointerEventData& data);
    void Release(Pointer& p, ButtonState& b, PointerEventData& data);
    PointerEventData DataFor(int id, const Pointer& p, PointerButton button) const;

    Engine& engine_;
    Engine::HookId hook_ = 0;
    std::map<int, Pointer> pointers_;
    Handle<GameObject> selected_;
    int depth_ = 0; // nested Process calls
};

} // namespace engine
