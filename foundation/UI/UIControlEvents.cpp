/*
 * Forwards the events of the UI controls on one object into this component's action lists, passing
 * a control's value straight on to the matching list. Awake looks each control up once, so a
 * control added afterwards stays unbound. RegisterType makes the typed list forms known before the
 * component whose fields hold them.
 */
#include "foundation/UI/UIControlEvents.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphics/Text.h"

namespace VeloranFPSRuntime::UIModules {

void UIControlEvents::Awake() {
    // Owned subscriptions: they end with this component, whichever of the two goes first.
    engine::GameObject& go = GetGameObject();
    // Each control is optional: a null look-up just leaves its list without a source. The lambda
    // reaches the list through this at the time of the click, so calls added to onClick after
    // Awake run too.
    if (auto* button = go.GetComponent<engine::Button>()) button->onClick.Add(*this, [this] { onClick.Invoke(); });
    if (auto* slider = go.GetComponent<engine::Slider>())
        slider->onValueChanged.Add(*this, [this](float value) { onSliderValueChanged.Invoke(value); });
    if (auto* toggle = go.GetComponent<engine::Toggle>())
        toggle->onValueChanged.Add(*this, [this](bool on) { onToggleValueChanged.Invoke(on); });
    if (auto* field = go.GetComponent<engine::InputField>())
        field->onEndEdit.Add(*this, [this](const std::string& text) { onEndEdit.Invoke(text); });
}

void UIControlEvents::RegisterType() {
    using CoreModules::ActionList;
    // Each instantiation is a separate C++ type, so each value type needs a registration of its
    // own.
    ActionList<float>::RegisterFields(
        TESS_REGISTER_TYPE(ActionList<float>, engine::NoBase, VeloranFPSRuntime::CoreModules));
    ActionList<bool>::RegisterFields(
        TESS_REGISTER_TYPE(ActionList<bool>, engine::NoBase, VeloranFPSRuntime::CoreModules));
    // Files name the string form as designers write it, "string", not by the C++ spelling.
    ActionList<std::string>::RegisterFields(engine::TypeRegistry::Register<ActionList<std::string>, engine::NoBase>(
        "ActionList<string>", "VeloranFPSRuntime.CoreModules.ActionList<string>"));
    auto t = TESS_REGISTER_TYPE(UIControlEvents, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, onClick);
    TESS_FIELD(t, onSliderValueChanged);
    TESS_FIELD(t, onToggleValueChanged);
    TESS_FIELD(t, onEndEdit);
}

} // namespace VeloranFPSRuntime::UIModules
