#include "platform/ui/touch/ShowOnTouch.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace engine {

namespace {

bool TouchInUse() {
    return Engine::Current()->GetService<TouchControls>().IsTouchInUse();
}

} // namespace

void ShowOnTouch::OnEnable() {
    if (hiding_ || TouchInUse()) return;
    // Only the children switched on now are hidden, so one the game keeps off stays off when the rest show.
    const Transform& transform = GetTransform();
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i) {
        GameObject& child = transform.GetChild(i)->GetGameObject();
        if (!child.GetActiveSelf()) continue;
        hidden_.emplace_back(&child);
        child.SetActive(false);
    }
    hiding_ = true;
}

void ShowOnTouch::Update() {
    if (!hiding_ || !TouchInUse()) return;
    hiding_ = false;
    for (const Handle<GameObject>& child : hidden_)
        if (GameObject* object = child.Get()) object->SetActive(true);
    hidden_.clear();
}

void ShowOnTouch::RegisterType() {
    TESS_REGISTER_TYPE(ShowOnTouch, Behaviour, engine);
}

} // namespace engine
