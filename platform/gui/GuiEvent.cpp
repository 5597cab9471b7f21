/*
 * Maps an event type to a view of a string literal, so the result never dangles.
 */
#include "platform/gui/GuiEvent.h"

namespace engine {

std::string_view GuiEventTypeName(GuiEventType type) {
    switch (type) {
    case GuiEventType::KeyDown:
        return "KeyDown";
    case GuiEventType::KeyUp:
        return "KeyUp";
    case GuiEventType::MouseDown:
        return "MouseDown";
    case GuiEventType::MouseUp:
        return "MouseUp";
    case GuiEventType::Repaint:
        return "Repaint";
    case GuiEventType::Used:
        return "Used";
    }
    // The switch has no default, so compilers can warn when a new enumerator lacks a case.
    return "";
}

} // namespace engine
