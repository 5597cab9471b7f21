#pragma once
// The panel moves shared by the menu panels and the top bar. An index into a list of panels is valid when it is
// >= 0, below the list's length and the entry is set.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace Quorvane::PanelSwitch {

using PanelList = std::vector<engine::Handle<engine::GameObject>>;

/// panels[index] when the index is valid, else nullptr.
engine::GameObject* At(const PanelList& panels, std::int32_t index);
/// Pushes `panel` on the live back stack (nothing without one or without a panel).
void Push(engine::GameObject* panel);
/// Shows `next` over `current` and pushes `current`.
void OpenOver(engine::GameObject& next, engine::GameObject* current);
/// Shows a new copy of the template `next` under `current`'s parent at local position zero, hides and pushes
/// `current`.
void OpenCopy(const engine::GameObject& next, engine::GameObject* current);
/// Shows `next`, hides and pushes `current`.
void SwitchTo(engine::GameObject& next, engine::GameObject* current);

} // namespace Quorvane::PanelSwitch
