/*
 * Feeds a canvas's settings into the layout system and answers questions about its scale, size and
 * place in the tree. Mode changes and switching the canvas on or off only bump the shared layout
 * generation, so the new layout is computed at a later read. The scale factor is derived from
 * settings and screen size, while the size is read from the RectTransform, which may first run a
 * layout pass.
 */
#include "platform/ui/canvas/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/LayoutGeneration.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/UIScreen.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    detail::BumpLayoutGeneration();
}

// LayoutPass::Run calls this in the middle of a pass, so it must not read a laid-out rect: that
// would start the pass again without end.
float Canvas::GetScaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return 1.0f;
    Engine* e = Engine::Current();
    const Vector2 screen =
        e ? e->GetService<UIScreen>().GetSize() : Vector2(UIScreen::kDefaultWidth, UIScreen::kDefaultHeight);
    return scaler->ComputeScaleFactor(screen);
}

Vector2 Canvas::GetSize() const {
    if (const RectTransform* rt = GetComponent<RectTransform>()) return rt->GetRect().Size();
    return Vector2::Zero();
}

// Unlike LayoutPass::RootOf, this walk does not stop at an ancestor without a RectTransform.
bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>())
        Log::Warning("Canvas on '{0}': the object has no RectTransform, so nothing under it is laid out or drawn.",
                     GetGameObject().GetName());
}

void Canvas::OnEnable() {
    detail::BumpLayoutGeneration();
}

void Canvas::OnDisable() {
    detail::BumpLayoutGeneration();
}

void Canvas::RegisterType() {
    TESS_REGISTER_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
    auto t = TESS_REGISTER_TYPE(Canvas, Behaviour, Engine::UI);
    detail::Property(t, "renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode);
    TESS_FIELD(t, sortingOrder);
    TESS_FIELD(t, worldCamera);
}

} // namespace engine
