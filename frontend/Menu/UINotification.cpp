/*
 * Removes a notice by destroying the whole object the component sits on, through a method
 * registered so that it can be called by name.
 */
#include "frontend/Menu/UINotification.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

void UINotification::DestroyNotification() {
    engine::Object::Destroy(&GetGameObject());
}

void UINotification::RegisterType() {
    auto t = engine::TypeRegistry::Register<UINotification, engine::Behaviour>(
        engine::detail::RegisteredName("UINotification"), "UINotification");
    TESS_METHOD(t, DestroyNotification);
}
