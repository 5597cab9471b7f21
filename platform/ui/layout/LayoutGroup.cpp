#include "platform/ui/layout/LayoutGroup.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIProperty.h"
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
    auto p = TypeRegistry::Register<RectOffset>("RectOffset", "Engine.UI.RectOffset");
    TESS_FIELD(p, left);
    TESS_FIELD(p, right);
    TESS_FIELD(p, top);
    TESS_FIELD(p, bottom);
    // Abstract: files name the concrete groups.
    auto t = TypeRegistry::Register<LayoutGroup>("LayoutGroup", "Engine.UI.LayoutGroup", TypeRegistry::Of<Behaviour>());
    detail::Property(t, "padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding);
    detail::Property(t, "childAlignment", &LayoutGroup::GetChildAlignment, &LayoutGroup::SetChildAlignment);
}

} // namespace engine
