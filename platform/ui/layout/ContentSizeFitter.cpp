#include "platform/ui/layout/ContentSizeFitter.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIProperty.h"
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

void ContentSizeFitter::OnEnable() {
    detail::BumpLayoutGeneration();
}

void ContentSizeFitter::OnDisable() {
    detail::BumpLayoutGeneration();
}

void ContentSizeFitter::RegisterType() {
    TypeRegistry::RegisterEnum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                                    {"MinSize", FitMode::MinSize},
                                                    {"PreferredSize", FitMode::PreferredSize}});
    auto t = TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter", "Engine.UI.ContentSizeFitter",
                                                       TypeRegistry::Of<Behaviour>());
    detail::Property(t, "horizontalFit", &ContentSizeFitter::GetHorizontalFit, &ContentSizeFitter::SetHorizontalFit);
    detail::Property(t, "verticalFit", &ContentSizeFitter::GetVerticalFit, &ContentSizeFitter::SetVerticalFit);
}

} // namespace engine
