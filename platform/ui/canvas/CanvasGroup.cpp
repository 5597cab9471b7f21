/*
 * Folds the groups on an object and its ancestors into one effect, starting from neutral values,
 * so an object without groups gets alpha 1 and both flags true.
 */
#include "platform/ui/canvas/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UITypes.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Combined(const GameObject& object) {
    Effect e;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        for (const CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            // Clamping before multiplying keeps one group from undoing another: 0.5 and 2 give
            // 0.5, not 1.
            e.alpha *= Mathf::Clamp01(g->alpha);
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        }
    return e;
}

void CanvasGroup::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CanvasGroup, Component, Engine::UI);
    TESS_FIELD(t, alpha);
    TESS_FIELD(t, interactable);
    TESS_FIELD(t, blocksRaycasts);
}

} // namespace engine
