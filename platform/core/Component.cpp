/*
 * Answers tag and transform queries through the owning game object, so they need a component
 * already attached to one.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

void Component::RegisterType() {
    TESS_REGISTER_TYPE(Component, NoBase, engine);
}

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}
const std::string& Component::GetTag() const {
    return gameObject_->GetTag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
    // The owner is asked last: before Awake or after OnDestroy the answer is false without
    // touching the game object.
    return awake_ && !destroyed_ && IsEnabledSelf() && gameObject_->IsActiveInHierarchy();
}

} // namespace engine
