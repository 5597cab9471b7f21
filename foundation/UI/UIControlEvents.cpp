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
    if (auto* button = go.GetComponent<engine::Button>()) button->onClick.Add(*this, [this] { onClick.Invoke(); });
    if (auto* slider = go.GetComponent<engine::Slider>())
        slider->onValueChanged.Add(*this, [this](float value) { onSliderValueChanged.Invoke(value); });
    if (auto* toggle = go.GetComponent<engine::Toggle>())
        toggle->onValueChanged.Add(*this, [this](bool on) { onToggleValueChanged.Invoke(on); });
    if (auto* field = go.GetComponent<engine::InputField>())
        field->onEndEdit.Add(*this, [this](const std::string& text) { onEndEdit.Invoke(text); });
}

void UIControlEvents::RegisterType() {
    CoreModules::ActionList<float>::RegisterType("ActionList<float>",
                                                 "VeloranFPSRuntime.CoreModules.ActionList<float>");
    CoreModules::ActionList<bool>::RegisterType("ActionList<bool>", "VeloranFPSRuntime.CoreModules.ActionList<bool>");
    CoreModules::ActionList<std::string>::RegisterType("ActionList<string>",
                                                       "VeloranFPSRuntime.CoreModules.ActionList<string>");
    auto t = engine::TypeRegistry::Register<UIControlEvents>("UIControlEvents",
                                                             "VeloranFPSRuntime.UIModules.UIControlEvents",
                                                             engine::TypeRegistry::Of<engine::Behaviour>());
    TESS_FIELD(t, onClick);
    TESS_FIELD(t, onSliderValueChanged);
    TESS_FIELD(t, onToggleValueChanged);
    TESS_FIELD(t, onEndEdit);
}

} // namespace VeloranFPSRuntime::UIModules
