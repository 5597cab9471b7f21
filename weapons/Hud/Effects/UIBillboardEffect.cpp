/*
 * Copies a target's rotation onto a UI element every frame. Awake tries the tag once if no target
 * is set; after that LateUpdate either copies the rotation or, finding no target, keeps one search
 * coroutine going. The search stores what it finds in targetReference, where the next LateUpdate
 * picks it up.
 */
#include "weapons/Hud/Effects/UIBillboardEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace VeloranFPSRuntime::UIModules {

namespace {

engine::Transform* FindTagged(const std::string& tag) {
    // An empty tag finds nothing, without a lookup.
    engine::GameObject* found = tag.empty() ? nullptr : engine::GameObject::FindWithTag(tag);
    return found ? &found->GetTransform() : nullptr;
}

} // namespace

void UIBillboardEffect::Awake() {
    if (!targetReference) targetReference = FindTagged(targetTag);
}

void UIBillboardEffect::LateUpdate() {
    if (const engine::Transform* t = targetReference.Get()) {
        GetTransform().SetRotation(t->GetRotation());
        return;
    }
    // LateUpdate comes back every frame, so a search already under way must not be started again.
    if (!searchCoroutine.IsProcessing()) searchCoroutine.Start([this] { return Search(); });
}

void UIBillboardEffect::OnDisable() {
    searchCoroutine.Stop();
}

engine::Routine UIBillboardEffect::Search() {
    for (;;) {
        const engine::Handle<engine::Transform> found = FindTagged(targetTag);
        // The wait comes before the result is used, so even an object found at once becomes the
        // target a second later.
        co_await engine::WaitForSeconds(1.0f);
        if (found) {
            targetReference = found;
            co_return;
        }
    }
}

void UIBillboardEffect::RegisterType() {
    TESS_REGISTER_ENUM(UIBillboardEffect::Target, Automatically, Manual);
    auto t = TESS_REGISTER_TYPE(UIBillboardEffect, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, target);
    TESS_FIELD(t, targetTag);
    TESS_FIELD(t, targetReference);
}

} // namespace VeloranFPSRuntime::UIModules
