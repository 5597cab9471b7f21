/*
 * Turns fed pointer input into UI notifications in two stages. Feeding only records things per
 * pointer: a pending position, queued button changes, a removed flag. Process then takes each
 * pointer in turn, hit-tests its new position, updates the hovered chain and replays the queued
 * changes through Press, Drag and Release. Those three share a ButtonState whose targets are
 * chosen at press time and kept until the release. Stored objects are handles, resolved again at
 * each use, because handlers may destroy them.
 */
#include "platform/ui/events/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/UIScreen.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/model/UITraversal.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

/// Calls `call` on every active, enabled component of `go` implementing I. True when there was one.
template <class I, class Call> bool SendTo(GameObject* go, Call&& call) {
    if (!go) return false;
    // Collected first: a handler may add or destroy components.
    std::vector<std::pair<Handle<Component>, I*>> targets;
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c->IsActiveAndEnabled())
            if (I* h = dynamic_cast<I*>(c)) targets.emplace_back(c, h);
    }
    // The handle is tested before the interface pointer is used: an earlier handler in this loop
    // may have destroyed or disabled a later component, which the bare I* could not show.
    for (auto& entry : targets) {
        if (!entry.first || !entry.first->IsActiveAndEnabled()) continue;
        I* target = entry.second; // a plain local: the guarded call below captures it
        Guarded([go] { return Log::Format("A pointer handler on '{0}'", go->GetName()); }, [&] { call(*target); });
    }
    // Reports that handlers were found, even if some were skipped above because an earlier one
    // switched them off.
    return !targets.empty();
}

/// The first object from `start` upward with an active, enabled component implementing I.
template <class I> GameObject* FindHandler(GameObject* start) {
    // The nearest object wins, `start` included. A disabled component does not count, so the
    // search then goes on to the parent.
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->GetParent()) {
        GameObject& go = t->GetGameObject();
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            Component* c = go.GetComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c)) return &go;
        }
    }
    return nullptr;
}

bool Contains(const std::vector<Handle<GameObject>>& chain, const GameObject* go) {
    return std::any_of(chain.begin(), chain.end(), [go](const Handle<GameObject>& h) { return h.Get() == go; });
}

/// False when any drag handler on `go` wants to start dragging at the first movement.
bool UsesThreshold(GameObject& go) {
    // One active handler that opts out decides for the whole object.
    for (std::size_t i = 0; i < go.ComponentCount(); ++i)
        if (const auto* h = dynamic_cast<const IDragHandler*>(go.GetComponentAt(i)))
            if (go.GetComponentAt(i)->IsActiveAndEnabled() && !h->UsesDragThreshold()) return false;
    return true;
}

} // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    // The hook captures this, so it must be removed before the object goes away; the destructor
    // does that.
    hook_ = engine_.AddHook(FrameHook::UiEvents, [this] { Process(); });
    engine_.GetService<PointerInput>().SetReceiver(this);
}

// The receiver is cleared only while it is still this object, so one installed later by other code
// stays in place.
EventSystem::~EventSystem() {
    engine_.RemoveHook(hook_);
    // Made before this, so destroyed after it.
    if (PointerInput* pointers = engine_.FindService<PointerInput>(); pointers && pointers->GetReceiver() == this)
        pointers->SetReceiver(nullptr);
}

void EventSystem::MovePointer(int pointerId, Vector2 position) {
    SetPointerPosition(position, pointerId);
}

void EventSystem::ChangePointerButton(int pointerId, MouseButton button, bool down) {
    // Buttons other than Right and Middle are all taken as Left.
    const auto pointer = button == MouseButton::Right    ? PointerButton::Right
                         : button == MouseButton::Middle ? PointerButton::Middle
                                                         : PointerButton::Left;
    SetPointerButton(pointer, down, pointerId);
}

void EventSystem::EndPointer(int pointerId) {
    RemovePointer(pointerId);
}

Vector2 EventSystem::ScreenSize() const {
    return engine_.GetService<UIScreen>().GetSize();
}

bool EventSystem::SetPointerPosition(Vector2 pixels, int pointerId) {
    // Checked before the map lookup, so a bad position neither creates a pointer nor disturbs an
    // existing one.
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Log::Error("EventSystem::SetPointerPosition: position {0} of pointer {1} is not finite; ignored.", pixels,
                   pointerId);
        return false;
    }
    Pointer& p = pointers_[pointerId];
    // Only the last position fed before Process counts: x fed as 10 and then 25, from 0, gives one
    // movement of 25.
    p.pending = pixels;
    // A position fed after RemovePointer but before the pointer is dropped revives it, with its
    // button state intact.
    p.removed = false;
    return true;
}

void EventSystem::SetPointerButton(PointerButton button, bool down, int pointerId) {
    Pointer& p = pointers_[pointerId];
    // Order is kept, so down, up, down within one frame replays as a full press and release
    // followed by a new press.
    p.buttons[static_cast<std::size_t>(button)].queued.push_back(down);
}

void EventSystem::RemovePointer(int pointerId) {
    // Only marks the pointer: Process still has to release its buttons and send its exits before
    // the entry can go. An unknown id is ignored.
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) it->second.removed = true;
}

void EventSystem::Process() {
    // std::map keeps iterators valid while a handler feeds a new pointer. A handler may also process pointers
    // itself (a click that clicks something else); only the outermost call drops ended pointers, so no pointer
    // an outer call is still working on goes away under it.
    ++depth_;
    // A pointer that a handler adds during this loop is handled in the same pass if its id sorts
    // after the current one, otherwise by the next Process.
    for (auto& [id, p] : pointers_)
        ProcessPointer(id, p);
    // With one nested call depth_ runs 1, 2, 1, 0, and the erase happens only at the final 0.
    if (--depth_ == 0) std::erase_if(pointers_, [](const auto& entry) { return entry.second.removed; });
}

// Leaves pressPosition, clickCount and dragging at their defaults; Press, Drag and Release fill
// them in as they apply.
PointerEventData EventSystem::DataFor(int id, const Pointer& p, PointerButton button) const {
    PointerEventData d;
    d.pointerId = id;
    d.button = button;
    d.position = p.position;
    d.delta = p.delta;
    d.hit = p.hit.Get();
    return d;
}

void EventSystem::ProcessPointer(int id, Pointer& p) {
    // Must come before position is overwritten. A new pointer starts at (0, 0), so its first delta
    // equals its first position.
    p.delta = p.pending - p.position;
    p.position = p.pending;
    // An ended pointer (a lifted touch) still lets go over what is under it, so a tap clicks; it leaves it after.
    GameObject* hit = Raycast(p.position);
    p.hit = hit;
    PointerEventData hover = DataFor(id, p, PointerButton::Left);
    // Hover is settled before the buttons, so an object receives its enter before a down from the
    // same pass.
    if (!p.removed) UpdateHover(p, hover, hit);
    for (std::size_t i = 0; i < p.buttons.size(); ++i) {
        ButtonState& b = p.buttons[i];
        PointerEventData data = DataFor(id, p, static_cast<PointerButton>(i));
        // Taken out of the state first: a handler that feeds more changes then fills the emptied
        // queue, for a later Process, rather than growing the vector being looped over.
        std::vector<bool> queued = std::exchange(b.queued, {});
        // Lets go of a button that was held when the pointer ended. If the queue already contains
        // the release, this extra one changes nothing, since down is false by then.
        if (p.removed && b.down) queued.push_back(false);
        bool moved = false; // the movement is handled once, before the first release
        // Changes that repeat the current state are ignored: down, down, up gives one Press and
        // one Release.
        for (const bool down : queued) {
            if (down && !b.down) {
                Press(p, b, data);
            } else if (!down && b.down) {
                // Movement is applied before the release so that a quick drag is not mistaken for
                // a click. Held at (0, 0), then moved to (30, 0) and released in one frame: Drag
                // starts a drag, as 30 is past the default threshold of 10, and clears
                // eligibleForClick, so Release sends an end-drag and no click.
                if (!moved) Drag(p, b, data);
                moved = true;
                Release(p, b, data);
            }
        }
        // A button pressed in this same pass has moved 0 pixels from its press position, so Drag
        // returns without starting anything.
        if (b.down && !moved) Drag(p, b, data);
    }
    // A null hit makes an empty chain, so everything still hovered gets its exit.
    if (p.removed) UpdateHover(p, hover, nullptr);
}

// Compares the old chain of hit and parents with the new one and notifies only the difference,
// exits first. Moving from a button to a label in the same panel exits the button and enters the
// label; the panel and its parents, present in both chains, hear nothing.
void EventSystem::UpdateHover(Pointer& p, PointerEventData& data, GameObject* hit) {
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->GetParent())
        chain.emplace_back(&t->GetGameObject());
    for (const Handle<GameObject>& h : p.hovered)
        if (GameObject* go = h.Get(); go && !Contains(chain, go))
            SendTo<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    for (const Handle<GameObject>& h : chain)
        if (GameObject* go = h.Get(); go && !Contains(p.hovered, go))
            SendTo<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    p.hovered = std::move(chain);
}

void EventSystem::Press(Pointer& p, ButtonState& b, PointerEventData& data) {
    GameObject* hit = data.hit;
    b.down = true;
    b.pressPosition = p.position;
    b.eligibleForClick = true;
    b.dragging = false;
    data.pressPosition = p.position;
    b.clickTarget = FindHandler<IPointerClickHandler>(hit);
    b.dragTarget = FindHandler<IDragHandler>(hit);
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    // Without a down handler the click target stands in, so an object that handles clicks and ups
    // still gets its OnPointerUp.
    b.pressTarget = pressed ? pressed : b.clickTarget.Get();
    SendTo<IPointerDownHandler>(pressed, [&](IPointerDownHandler& x) { x.OnPointerDown(data); });
    // Pressing where nothing is selectable passes nullptr, which clears the selection.
    if (data.button == PointerButton::Left) SetSelected(FindHandler<ISelectHandler>(hit));
}

void EventSystem::Drag(Pointer& p, ButtonState& b, PointerEventData& data) {
    GameObject* target = b.dragTarget.Get();
    // Without a drag target the press stays eligible for a click however far the pointer moves;
    // Release then checks where it ended.
    if (!b.down || !target) return;
    data.pressPosition = b.pressPosition;
    bool began = false;
    if (!b.dragging) {
        // Straight distance from the press point, not the length of the path. Pressed at (100,
        // 100) with a threshold of 10, the position (106, 108) is exactly 10 away and starts a
        // drag, while (106, 107) is about 9.2 away and does not.
        const float moved = (p.position - b.pressPosition).Magnitude();
        const bool threshold = UsesThreshold(*target);
        if (threshold ? moved < dragThreshold : moved <= 0.0f) return;
        b.dragging = true;
        b.eligibleForClick = false; // a drag is not a click
        began = true;
        data.dragging = true;
        SendTo<IBeginDragHandler>(target, [&](IBeginDragHandler& x) { x.OnBeginDrag(data); });
        // When the pressed object is also the drag target it keeps its press, and its OnPointerUp
        // waits for the real release. Otherwise the reset below keeps Release from sending a
        // second one.
        if (GameObject* pressed = b.pressTarget.Get(); pressed && pressed != target) {
            // The drag takes the press over from, say, a button inside a scrolled list.
            SendTo<IPointerUpHandler>(pressed, [&](IPointerUpHandler& x) { x.OnPointerUp(data); });
            b.pressTarget.Reset();
        }
    }
    data.dragging = true;
    // The first OnDrag follows the begin at once, delivering the movement that crossed the
    // threshold; after that, passes without movement send nothing.
    if (began || data.delta.SqrMagnitude() > 0.0f)
        SendTo<IDragHandler>(target, [&](IDragHandler& x) { x.OnDrag(data); });
}

void EventSystem::Release(Pointer& p, ButtonState& b, PointerEventData& data) {
    data.pressPosition = b.pressPosition;
    data.dragging = b.dragging;
    SendTo<IPointerUpHandler>(b.pressTarget.Get(), [&](IPointerUpHandler& x) { x.OnPointerUp(data); });
    GameObject* clicked = b.clickTarget.Get();
    // Compares handlers, not hit objects: pressing on a button's label and releasing on its icon
    // both lead up to the button, so it is clicked.
    if (b.eligibleForClick && clicked && FindHandler<IPointerClickHandler>(data.hit) == clicked) {
        const double now = engine_.GetTime().unscaledTime;
        // The gap is measured from the previous click, not the first. With 0.3 seconds allowed,
        // clicks at 1.0, 1.2 and 1.45 count 1, 2, 3, and one at 1.9 starts again at 1.
        const bool again = p.lastClickTarget.Get() == clicked && now - p.lastClickTime < multiClickTime;
        p.clickCount = again ? p.clickCount + 1 : 1;
        p.lastClickTime = now;
        p.lastClickTarget = clicked;
        data.clickCount = p.clickCount;
        SendTo<IPointerClickHandler>(clicked, [&](IPointerClickHandler& x) { x.OnPointerClick(data); });
        // The same data object serves later queued changes of this button, which must not carry a
        // click count.
        data.clickCount = 0;
    }
    if (b.dragging) SendTo<IEndDragHandler>(b.dragTarget.Get(), [&](IEndDragHandler& x) { x.OnEndDrag(data); });
    b.down = false;
    b.dragging = false;
    b.eligibleForClick = false;
    b.pressTarget.Reset();
    b.clickTarget.Reset();
    b.dragTarget.Reset();
}

GameObject* EventSystem::Raycast(Vector2 pixels) const {
    const std::vector<Canvas*> canvases = UITraversal::RootCanvases(engine_);
    // Both lists are walked from the back, so a later canvas or graphic wins over an earlier one
    // it overlaps, and the first match ends the search.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        if ((*c)->GetRenderMode() == RenderMode::WorldSpace) continue; // needs a camera ray; not hit-tested yet
        const std::vector<GraphicVisit> graphics = UITraversal::Graphics(**c);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            // A skipped graphic does not block the point; whatever lies behind it can still be
            // hit.
            if (!g->graphic->raycastTarget || !g->group.blocksRaycasts) continue;
            const RectTransform* rt = g->graphic->GetRectTransform();
            if (rt && rt->ContainsScreenPoint(pixels)) return &g->graphic->GetGameObject();
        }
    }
    return nullptr;
}

// Answers from the last processed hit test; a position fed since then does not show yet.
GameObject* EventSystem::GetHovered(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.hit.Get();
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the notifications, so a handler asking GetSelected sees the new object, and
    // selecting that object again from a handler returns early.
    selected_ = object;
    SendTo<IDeselectHandler>(old, [](IDeselectHandler& x) { x.OnDeselect(); });
    SendTo<ISelectHandler>(object, [](ISelectHandler& x) { x.OnSelect(); });
}

GameObject* EventSystem::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "Canvas/Menu/Play" splits into "Canvas" and "Menu/Play". Without a slash, the whole path is
    // the first name and the rest is empty.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto usable = [](const GameObject& go) {
        return !go.IsTemplate() && !go.IsDestroyRequested() && go.IsActiveInHierarchy();
    };
    // Roots first, so that "Canvas/..." means the root called Canvas even when a child has that name too.
    GameObject* start = nullptr;
    // The first pass accepts only objects without a parent, the second any object, so a path may
    // also begin at a nested one. The first match is final: if the rest is not found below it, no
    // other object of that name is tried.
    for (int pass = 0; pass < 2 && !start; ++pass)
        for (const auto& go : engine_.GetGameObjects())
            if (usable(*go) && go->GetName() == first && (pass == 1 || !go->GetTransform().GetParent())) {
                start = go.get();
                break;
            }
    if (!start || rest.empty()) return start;
    Transform* t = start->GetTransform().Find(rest);
    return t && usable(t->GetGameObject()) ? &t->GetGameObject() : nullptr;
}

bool EventSystem::ClickByPath(std::string_view path, PointerButton button) {
    GameObject* go = FindByPath(path);
    const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    const Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas || canvas->GetRenderMode() == RenderMode::WorldSpace) {
        Log::Error("EventSystem::ClickByPath: '{0}' is not an active UI element under a screen-space canvas.",
                   std::string(path));
        return false;
    }
    // Corners 0 and 2 are used as opposite ones: (100, 40) and (300, 100) give the centre (200,
    // 70).
    const std::array<Vector3, 4> corners = rt->GetWorldCorners();
    const Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    // Tested before anything is fed, because the click's handlers may change what lies there.
    const GameObject* hit = Raycast(centre);
    // Move, press and release are each processed separately, as if spread over three frames.
    // Process handles all pointers, so input already fed for others takes effect here too.
    SetPointerPosition(centre);
    Process();
    SetPointerButton(button, true);
    Process();
    SetPointerButton(button, false);
    Process();
    // When something else covers the centre this is false, yet the click was still sent to
    // whatever is there.
    return hit && hit->GetTransform().IsChildOf(go->GetTransform());
}

} // namespace engine
