/*
 * Searches one frame's records front to back for an exact, case-sensitive match; the pointers
 * returned lead into the frame's own vectors, so they last only until those change.
 */
#include "platform/gui/GuiFrameRecord.h"

namespace engine {

const GuiWindowRecord* GuiFrameRecord::FindWindow(std::string_view title) const {
    for (const auto& w : windows)
        if (w.title == title) return &w;
    return nullptr;
}

const GuiTextRecord* GuiFrameRecord::FindText(std::string_view text) const {
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

const GuiTextRecord* GuiFrameRecord::FindNamed(std::string_view name) const {
    for (const auto& t : texts)
        if (t.name == name) return &t;
    return nullptr;
}

} // namespace engine
