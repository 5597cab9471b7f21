/*
 * Keeps one fit mode per axis and bumps the shared layout generation whenever a mode is set or the
 * component is switched on or off. It computes no sizes itself.
 */
#include "platform/ui/layout/ContentSizeFitter.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"

namespace engine {

// Bumps even when the mode is the same as before.
void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    fit_[0] = mode;
    detail::BumpLayoutGeneration();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    fit_[1] = mode;
    detail::BumpLayoutGeneration();
}

void ContentSizeFitter::OnEnable() {
    detail::BumpLayoutGeneration();
}

void ContentSizeFitter::OnDisable() {
    detail::BumpLayoutGeneration();
}

void ContentSizeFitter::RegisterType() {
    TESS_REGISTER_ENUM(FitMode, Unconstrained, MinSize, PreferredSize);
    auto t = TESS_REGISTER_TYPE(ContentSizeFitter, Behaviour, Engine::UI);
    // The setter is registered rather than the field, so a value written through it also bumps the
    // generation.
    detail::Property(t, "horizontalFit", &ContentSizeFitter::GetHorizontalFit, &ContentSizeFitter::SetHorizontalFit);
    detail::Property(t, "verticalFit", &ContentSizeFitter::GetVerticalFit, &ContentSizeFitter::SetVerticalFit);
}

} // namespace engine
