/*
 * Gives UI graphics their tint, access to the RectTransform on their own object, and a layout
 * update whenever they are switched on or off. The tint comes from another component, held by
 * handle and asked again on every GetTint call.
 */
#include "platform/ui/graphics/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"
#include "platform/ui/canvas/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::GetTint() const {
    // A source that is unset, gone or disabled gives white, and tinting resumes once a disabled
    // one is enabled again.
    if (const Component* c = tintSource_.Get())
        if (c->IsActiveAndEnabled())
            if (const auto* source = dynamic_cast<const ITintSource*>(c)) return source->GetTintFor(*this);
    return Color::White();
}

void Graphic::SetTintSource(Component* source) {
    // Null passes this check and clears the source; a rejected component leaves the previous one
    // in place.
    if (source && !dynamic_cast<ITintSource*>(source)) {
        Log::Error("Graphic on '{0}': the tint source on '{1}' does not tint graphics; ignored.",
                   GetGameObject().GetName(), source->GetGameObject().GetName());
        return;
    }
    tintSource_ = source;
}

void Graphic::Awake() {
    if (!GetRectTransform())
        Log::Warning("Graphic on '{0}': the object has no RectTransform, so it is neither drawn nor hit.",
                     GetGameObject().GetName());
}

// Graphics feed preferred sizes (text, sprites) to layout groups, so switching one changes the layout.
void Graphic::OnEnable() {
    detail::BumpLayoutGeneration();
}

void Graphic::OnDisable() {
    detail::BumpLayoutGeneration();
}

void Graphic::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Graphic, Behaviour, Engine::UI);
    TESS_FIELD(t, color);
    TESS_FIELD(t, raycastTarget);
}

} // namespace engine
