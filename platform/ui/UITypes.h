#pragma once
// Registration of the UI components and the records and enums their fields use, so that scene and prefab files
// can name them and Instantiate copies them with their settings and references.

namespace engine {

/// Registers the core's types first (RegisterCoreTypes), then, bases first: Canvas, CanvasScaler, RectTransform,
/// CanvasGroup, SafeArea, Graphic, Image, RawImage, Text, Outline, LayoutElement, LayoutGroup,
/// HorizontalOrVerticalLayoutGroup, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter,
/// Selectable, Button, Slider, Toggle, ToggleGroup, InputField and ScrollRect. Safe to call more than once.
void RegisterUITypes();

} // namespace engine

// Files name the UI types under "Engine.UI" ("Engine.UI.Button"); the types themselves live in `engine`. This name
// for that namespace lets each UI registration say where its type is named: TESS_REGISTER_TYPE(Button, Selectable,
// Engine::UI).
namespace Engine {
namespace UI = ::engine;
} // namespace Engine
