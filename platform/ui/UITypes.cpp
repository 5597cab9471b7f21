/*
 * Fills the type registry with the two component base types and then the UI components, by calling
 * each class's own RegisterType. The calls form one fixed sequence because an entry can depend on
 * earlier ones, either as its base or for a record or enum used by its fields. No state is kept
 * here; the result lies wholly in the registry.
 */
#include "platform/ui/UITypes.h"

#include "platform/core/CoreTypes.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/SafeArea.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Outline.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/touch/ShowOnTouch.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/ui/touch/TouchControl.h"
#include "platform/ui/touch/TouchLookArea.h"
#include "platform/ui/touch/TouchStick.h"

namespace engine {

void RegisterUITypes() {
    // A second registration returns the first entry, so this is harmless after the serialization facility's own.
    TESS_REGISTER_TYPE(Component, NoBase, engine);
    // Names Component as its base, so it has to follow the line above.
    TESS_REGISTER_TYPE(Behaviour, Component, engine);

    // Bases before what derives from them; each registers the records and enums its own fields use.
    Canvas::RegisterType();
    // To add a component, place its call after its base and after whichever class registers the
    // enums and records it shares. Here the order of the lines is the only thing that expresses
    // those dependencies.
    CanvasScaler::RegisterType();
    RectTransform::RegisterType();
    CanvasGroup::RegisterType();
    SafeArea::RegisterType();
    Graphic::RegisterType();
    Image::RegisterType();
    RawImage::RegisterType();
    Text::RegisterType(); // also TextAnchor, which the layout groups' childAlignment uses
    Outline::RegisterType();
    LayoutElement::RegisterType();
    // Has to stay below Text even though Text is not its base, because childAlignment needs the
    // TextAnchor entry made there.
    LayoutGroup::RegisterType();
    HorizontalOrVerticalLayoutGroup::RegisterType();
    HorizontalLayoutGroup::RegisterType();
    VerticalLayoutGroup::RegisterType();
    GridLayoutGroup::RegisterType();
    ContentSizeFitter::RegisterType();
    // Comes before Button, which names Selectable as its base when it registers.
    Selectable::RegisterType();
    Button::RegisterType();
    Slider::RegisterType();
    Toggle::RegisterType();
    ToggleGroup::RegisterType();
    InputField::RegisterType();
    ScrollRect::RegisterType();
    TouchControl::RegisterType();
    TouchStick::RegisterType();
    TouchLookArea::RegisterType();
    TouchButton::RegisterType();
    ShowOnTouch::RegisterType();
}

} // namespace engine
