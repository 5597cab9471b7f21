/*
 * Decides what is drawn and in which order. RootCanvases filters and sorts the canvases; Graphics
 * then walks one canvas depth first, carrying the combined canvas-group effect down the tree. The
 * results are raw pointers into the live hierarchy, so they are to be used before it changes.
 */
#include "platform/ui/model/UITraversal.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Graphic.h"

#include <algorithm>

namespace engine {

namespace {

// The lower rank draws first, which leaves overlay canvases on top when sorting orders are equal.
int ModeRank(RenderMode m) {
    switch (m) {
    case RenderMode::WorldSpace:
        return 0;
    case RenderMode::ScreenSpaceCamera:
        return 1;
    case RenderMode::ScreenSpaceOverlay:
        return 2;
    }
    return 2;
}

// The effect is passed by value: what an object's groups change reaches its descendants but not
// its siblings. Returning early drops the whole subtree, not just this object.
void Visit(const GameObject& go, CanvasGroup::Effect effect, std::vector<GraphicVisit>& out) {
    if (!go.IsActiveInHierarchy() || go.IsDestroyRequested()) return;
    for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        // Alphas multiply down the tree, so a 0.5 group inside a 0.5 group gives 0.25, whereas one
        // false flag is enough to switch the other two off for everything below.
        effect.alpha *= Mathf::Clamp01(g->alpha);
        effect.interactable = effect.interactable && g->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts;
    }
    // Adding the object's own graphics before visiting its children is what places them behind the
    // children.
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back({g, effect});
    const Transform& t = go.GetTransform();
    for (std::size_t i = 0; i < t.GetChildCount(); ++i) {
        const GameObject& child = t.GetChild(i)->GetGameObject();
        // A child without a RectTransform ends the walk there, so graphics deeper under it are not
        // reached either.
        if (!child.GetComponent<RectTransform>()) continue;
        if (const Canvas* nested = child.GetComponent<Canvas>(); nested && !nested->GetEnabled()) continue;
        Visit(child, effect, out);
    }
}

} // namespace

std::vector<Canvas*> UITraversal::RootCanvases(const Engine& engine) {
    std::vector<Canvas*> out;
    for (const auto& go : engine.GetGameObjects()) {
        if (go->IsTemplate() || go->IsDestroyRequested() || !go->IsActiveInHierarchy()) continue;
        for (Canvas* c : go->GetComponents<Canvas>())
            if (c->IsActiveAndEnabled() && c->IsRootCanvas() && c->GetComponent<RectTransform>()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (ModeRank(a->GetRenderMode()) != ModeRank(b->GetRenderMode()))
            return ModeRank(a->GetRenderMode()) < ModeRank(b->GetRenderMode());
        // The instance ID settles the remaining ties, so the order does not hang on how the engine
        // lists its objects.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

std::vector<GraphicVisit> UITraversal::Graphics(const Canvas& canvas) {
    std::vector<GraphicVisit> out;
    const GameObject& go = canvas.GetGameObject();
    // Groups above the canvas object count too; the canvas object's own are added by Visit.
    CanvasGroup::Effect above;
    // The walk starts at the canvas object, so effects from higher up have to be gathered first;
    // with no parent the default effect is used.
    if (const Transform* parent = go.GetTransform().GetParent()) above = CanvasGroup::Combined(parent->GetGameObject());
    Visit(go, above, out);
    return out;
}

} // namespace engine
