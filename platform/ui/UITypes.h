#pragma once
// Registration of the UI components and the records and enums their fields use, so that scene and prefab files
// can name them and Instantiate copies them with their settings and references.

namespace engine {

/// Registers, bases first: Canvas, CanvasScaler, RectTransform, CanvasGroup, SafeArea, Graphic, Image, RawImage,
/// Text, Outline, LayoutElement, LayoutGroup, HorizontalOrVerticalLayoutGroup, HorizontalLayoutGroup,
/// VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter, Selectable, Button, Slider, Toggle, ToggleGroup,
/// InputField and ScrollRect (qualified names "Engine.UI.<Name>"). Registers Component and Behaviour too when nobody
/// has yet (under the names the serialization facility uses). Safe to call more than once.
void RegisterUITypes();

} // namespace engine
