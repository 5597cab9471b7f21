/*
 * Enters the foundation's types in the type registry through one call. The engine's own types go
 * first, then the value records, and after them the event, UI, collection, input and pool types
 * that build on these. Each type describes itself in its RegisterType; this code only fixes the
 * order.
 */
#include "foundation/FoundationTypes.h"

#include "foundation/Collections/ScriptableMapping.h"
#include "foundation/Collections/StackGameObject.h"
#include "foundation/Events/AnimatorEventDisabler.h"
#include "foundation/Events/EventCallbackReceiver.h"
#include "foundation/Events/TriggerEventReceiver.h"
#include "foundation/Input/InputReceiver.h"
#include "foundation/Pool/AutoPush.h"
#include "foundation/Pool/PoolManager.h"
#include "foundation/Pool/PoolObject.h"
#include "foundation/Pool/ShellTrailDisposer.h"
#include "foundation/UI/ScreenFadeHandler.h"
#include "foundation/UI/ScreenFadeProperties.h"
#include "foundation/UI/UIControlEvents.h"
#include "foundation/ValueTypes/AnimatorParameter.h"
#include "foundation/ValueTypes/AnimatorState.h"
#include "foundation/ValueTypes/CallbackEvent.h"
#include "foundation/ValueTypes/CustomDatas.h"
#include "foundation/ValueTypes/CustomEvent.h"
#include "foundation/ValueTypes/RangedFloat.h"
#include "foundation/ValueTypes/Target.h"

#include "platform/serialization/PlatformTypes.h"

namespace VeloranFPSRuntime {

// A new foundation type needs a line here, placed after its base, unless another type's
// registration already covers it; otherwise scene files and bindings cannot find it by name.
void RegisterFoundationTypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    engine::RegisterPlatformTypes();

    CoreModules::ValueTypes::AnimatorState::RegisterType();
    CoreModules::ValueTypes::AnimatorParameter::RegisterType();
    CoreModules::ValueTypes::CustomDatas::RegisterType(); // with CustomValue
    CoreModules::ValueTypes::RangedFloat::RegisterType();
    CoreModules::ValueTypes::RegisterTargetEnum();
    // This is the plain form. The entries of EventCallbackReceiver derive from
    // CallbackEvent<ActionList<>>, which is a separate type to C++.
    CoreModules::ValueTypes::CallbackEvent<>::RegisterType();
    // Comes before the event receivers because the constant argument of a PersistentCall is a
    // CustomEvent parameter.
    CoreModules::ValueTypes::CustomEvent::RegisterType(); // with its Parameter
    CoreModules::EventCallbackReceiver::RegisterType();   // with PersistentCall and ActionList
    // Registers PersistentCall again itself, so it does not depend on the line above; the repeat
    // just gets the first entry back.
    CoreModules::TriggerEventReceiver::RegisterType();
    CoreModules::AnimatorEventDisabler::RegisterType();
    UIModules::ScreenFadeProperties::RegisterType();
    UIModules::ScreenFadeHandler::RegisterType();
    UIModules::UIControlEvents::RegisterType();
    CoreModules::ScriptableMapping::RegisterType();
    CoreModules::Serialization::Collections::StackGameObject::RegisterType();
    SystemModules::InputReceiver::RegisterType();
    SystemModules::PoolObject::RegisterType();
    SystemModules::PoolManager::RegisterType(); // with its dictionary, the containers and their stacks
    SystemModules::AutoPush::RegisterType();
    SystemModules::ShellTrailDisposer::RegisterType();
}

} // namespace VeloranFPSRuntime
