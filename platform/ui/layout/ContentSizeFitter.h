#pragma once
// Sizes its own RectTransform to what its content asks for (a layout group's children, a text's lines), on each
// axis it is told to. Drives sizeDelta on those axes while enabled.

#include "platform/core/Behaviour.h"

namespace engine {

enum class FitMode {
    Unconstrained, ///< leaves the axis alone
    MinSize,       ///< the content's minimum size
    PreferredSize  ///< the content's preferred size
};

class ContentSizeFitter : public Behaviour {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// What the width is fitted to.
    FitMode GetHorizontalFit() const { return fit_[0]; }
    /// See GetHorizontalFit.
    void SetHorizontalFit(FitMode mode);
    /// What the height is fitted to.
    FitMode GetVerticalFit() const { return fit_[1]; }
    /// See GetVerticalFit.
    void SetVerticalFit(FitMode mode);
    /// The mode for axis 0 (horizontal) or 1 (vertical).
    FitMode GetFit(int axis) const { return fit_[axis]; }

    /// Switching it re-lays the canvas out.
    void OnEnable() override;
    /// See OnEnable.
    void OnDisable() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine
