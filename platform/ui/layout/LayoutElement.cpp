/*
 * Holds per-axis layout values that replace what a child's content asks for. The width and height
 * setters all go through Set, which stores the value and bumps the layout generation, and Override
 * later merges the stored values into the content's sizes. Index 0 is the width and 1 the height
 * throughout.
 */
#include "platform/ui/layout/LayoutElement.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
    detail::BumpLayoutGeneration();
}

// Takes the array by reference so that one helper serves min_, preferred_ and flexible_; axis must
// be 0 or 1 and isn't checked.
void LayoutElement::Set(float (&slot)[2], int axis, float v) {
    slot[axis] = v;
    detail::BumpLayoutGeneration();
}

// Negative values are accepted here and in the setters below, which is how an override is taken
// back.
void LayoutElement::SetMinWidth(float v) {
    Set(min_, 0, v);
}
void LayoutElement::SetMinHeight(float v) {
    Set(min_, 1, v);
}
void LayoutElement::SetPreferredWidth(float v) {
    Set(preferred_, 0, v);
}
void LayoutElement::SetPreferredHeight(float v) {
    Set(preferred_, 1, v);
}
void LayoutElement::SetFlexibleWidth(float v) {
    Set(flexible_, 0, v);
}
void LayoutElement::SetFlexibleHeight(float v) {
    Set(flexible_, 1, v);
}

// A negative value leaves the content's own size in place, while 0 is a real override. Content
// with minimum 20 and preferred 80, given only a minimum of 100, comes out as 100 and 100, because
// the last step lifts the preferred size.
LayoutSizes LayoutElement::Override(LayoutSizes content, int axis) const {
    if (min_[axis] >= 0.0f) content.min = min_[axis];
    if (preferred_[axis] >= 0.0f) content.preferred = preferred_[axis];
    if (flexible_[axis] >= 0.0f) content.flexible = flexible_[axis];
    // Must come after the overrides, as either of them can put the two out of order.
    content.preferred = Mathf::Max(content.preferred, content.min); // never asks for less than its minimum
    return content;
}

void LayoutElement::OnEnable() {
    detail::BumpLayoutGeneration();
}

void LayoutElement::OnDisable() {
    detail::BumpLayoutGeneration();
}

void LayoutElement::RegisterType() {
    auto t = TESS_REGISTER_TYPE(LayoutElement, Behaviour, Engine::UI);
    detail::Property(t, "ignoreLayout", &LayoutElement::GetIgnoreLayout, &LayoutElement::SetIgnoreLayout);
    detail::Property(t, "minWidth", &LayoutElement::GetMinWidth, &LayoutElement::SetMinWidth);
    detail::Property(t, "minHeight", &LayoutElement::GetMinHeight, &LayoutElement::SetMinHeight);
    detail::Property(t, "preferredWidth", &LayoutElement::GetPreferredWidth, &LayoutElement::SetPreferredWidth);
    detail::Property(t, "preferredHeight", &LayoutElement::GetPreferredHeight, &LayoutElement::SetPreferredHeight);
    detail::Property(t, "flexibleWidth", &LayoutElement::GetFlexibleWidth, &LayoutElement::SetFlexibleWidth);
    detail::Property(t, "flexibleHeight", &LayoutElement::GetFlexibleHeight, &LayoutElement::SetFlexibleHeight);
}

} // namespace engine
