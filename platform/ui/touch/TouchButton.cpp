/*
 * Merges the pointers on a button into one held state and reports only its changes to the touch
 * layer. The list of pointer ids is that state: the first one in reports down, and the last one
 * out, or Release, reports up.
 */
#include "platform/ui/touch/TouchButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

void TouchButton::OnPointerDown(const PointerEventData& data) {
    // An id is stored once; a duplicate would survive the single erase on pointer up and keep the
    // button held.
    if (std::find(pointers_.begin(), pointers_.end(), data.pointerId) != pointers_.end()) return;
    pointers_.push_back(data.pointerId);
    if (pointers_.size() == 1) Report(true);
}

void TouchButton::OnPointerUp(const PointerEventData& data) {
    const auto it = std::find(pointers_.begin(), pointers_.end(), data.pointerId);
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    if (pointers_.empty()) Report(false);
}

void TouchButton::Release() {
    if (pointers_.empty()) return;
    pointers_.clear();
    Report(false);
}

// A non-empty key takes precedence over buttonName. A name that is no key is logged, and nothing
// is reported.
void TouchButton::Report(bool down) {
    if (key.empty()) {
        Layer().SetButton(buttonName, down);
        return;
    }
    const std::optional<KeyCode> code = KeyCodeFromName(key);
    if (!code) {
        Log::Error("TouchButton on '{0}': key '{1}' is not a key name (see KeyCode)", GetGameObject().GetName(), key);
        return;
    }
    Layer().SetKey(*code, down);
}

void TouchButton::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TouchButton, TouchControl, engine);
    TESS_FIELD(t, buttonName);
    TESS_FIELD(t, key);
}

} // namespace engine
