#include "platform/ui/layout/ContentSizeFitter.h"

#include "platform/ui/canvas/LayoutGeneration.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    fit_[0] = mode;
    detail::BumpLayoutGeneration();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    fit_[1] = mode;
    detail::BumpLayoutGeneration();
}

void ContentSizeFitter::OnEnable() { detail::BumpLayoutGeneration(); }

void ContentSizeFitter::OnDisable() { detail::BumpLayoutGeneration(); }

} // namespace engine
