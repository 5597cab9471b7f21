#pragma once
// Null-safe setters for designer references, which may be empty or point at a destroyed object: the call does
// nothing then. Found by argument-dependent lookup, so `SetActive(panel, true)` reads as it would on the object.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Text.h"

#include <string>

namespace engine {

/// Switches the referenced object on or off, when there is one.
inline void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

/// Replaces the referenced text's content, when there is one.
inline void SetText(const Handle<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

} // namespace engine
