/*
 * Holds the settings that placing groups share and marks the layout as changed whenever one is set
 * or the component is switched on or off. The setters do this even when the value is the same as
 * before.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"

namespace engine {

void LayoutGroup::SetPadding(const RectOffset& padding) {
    padding_ = padding;
    detail::BumpLayoutGeneration();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    detail::BumpLayoutGeneration();
}

float LayoutGroup::AlignmentAlong(int axis) const {
    const int index = static_cast<int>(alignment_);
    // Index 5 gives column 2 and row 1, so 1.0 across (right) and 0.5 down (middle).
    const int step = axis == 0 ? index % 3 : index / 3; // columns left..right, rows upper..lower
    return static_cast<float>(step) * 0.5f;
}

void LayoutGroup::OnEnable() {
    detail::BumpLayoutGeneration();
}

void LayoutGroup::OnDisable() {
    detail::BumpLayoutGeneration();
}

void LayoutGroup::RegisterType() {
    // The record goes in ahead of the padding property, whose type it is.
    RectOffset::RegisterType();
    // Abstract: files name the concrete groups.
    auto t = TESS_REGISTER_TYPE(LayoutGroup, Behaviour, Engine::UI);
    detail::Property(t, "padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding);
    detail::Property(t, "childAlignment", &LayoutGroup::GetChildAlignment, &LayoutGroup::SetChildAlignment);
}

} // namespace engine
