#pragma once
// Interfaces a component implements to receive pointer notifications. The EventSystem sends each one to the
// components of one object: enter and exit to every object from the hit up to where the hovered chain changed,
// the others to the first object from the hit upward that has a handler of that kind. Only components that are
// active and enabled receive them.

#include "platform/ui/events/PointerEventData.h"

namespace engine {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// The pointer moved onto this object or one of its children.
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// The pointer left this object and its children.
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// A button went down over this object.
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The button that went down over this object went up (wherever the pointer is now).
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// A button went down and up over this object, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pointer moved past the drag threshold with a button down that went down over this object.
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The pointer moved while dragging this object.
    virtual void OnDrag(const PointerEventData& data) = 0;
    /// False to start dragging at the first movement instead of after EventSystem::dragThreshold pixels.
    virtual bool UsesDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The button of a drag went up.
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    /// This object became the EventSystem's selected object (a press landed on it, or code selected it).
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    /// This object stopped being the selected one.
    virtual void OnDeselect() = 0;
};

} // namespace engine
