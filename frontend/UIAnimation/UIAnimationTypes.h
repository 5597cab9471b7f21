#pragma once
// Registration of the menu's UI animation components and animation assets.

namespace UICustomAnimations {

/// Registers the animation assets and components (after the engine's UI types). Safe to call more than once.
void RegisterUIAnimationTypes();

} // namespace UICustomAnimations
