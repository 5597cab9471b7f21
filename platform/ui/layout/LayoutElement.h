#pragma once
// Overrides what its object asks of a layout group (its min, preferred and flexible sizes), or takes the object
// out of its parent group's layout altogether. A negative value leaves that size to the object's content.

#include "platform/core/Behaviour.h"
#include "platform/ui/layout/LayoutTypes.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// True: the parent's layout group leaves this object where it is.
    bool GetIgnoreLayout() const { return ignoreLayout_; }
    /// See GetIgnoreLayout.
    void SetIgnoreLayout(bool ignore);

    /// The overrides; negative when not set.
    float GetMinWidth() const { return min_[0]; }
    float GetMinHeight() const { return min_[1]; }
    float GetPreferredWidth() const { return preferred_[0]; }
    float GetPreferredHeight() const { return preferred_[1]; }
    float GetFlexibleWidth() const { return flexible_[0]; }
    float GetFlexibleHeight() const { return flexible_[1]; }
    /// Each takes the parent's units (flexible: a weight); negative clears the override.
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);

    /// `content` (what the object's content asks for along `axis`) with this element's overrides applied.
    LayoutSizes Override(LayoutSizes content, int axis) const;

    /// Switching it re-lays the canvas out.
    void OnEnable() override;
    /// See OnEnable.
    void OnDisable() override;

private:
    void Set(float (&slot)[2], int axis, float v);

    bool ignoreLayout_ = false;
    float min_[2] = {-1.0f, -1.0f};
    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
};

} // namespace engine
