/*
 * Measures and places children in one line, with the same code for rows and columns. ChildSizes
 * first settles what each child asks for, and both measuring and placing start from it, so control
 * and force-expand mean the same in each. PlaceAlongAxis removes the padding, then picks
 * PlaceAlongRow, where children share the room, or PlaceAcrossRow, where each is sized alone. The
 * setters bump the layout generation; the measuring and placing methods change no state.
 */
#include "platform/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    detail::BumpLayoutGeneration();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    control_[0] = control;
    detail::BumpLayoutGeneration();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    control_[1] = control;
    detail::BumpLayoutGeneration();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    expand_[0] = expand;
    detail::BumpLayoutGeneration();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    expand_[1] = expand;
    detail::BumpLayoutGeneration();
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const LayoutChild& child, int axis) const {
    LayoutSizes s;
    if (control_[axis]) {
        s = child.sizes;
        // Keeps the preferred sum from falling below the minimum sum, which the shrinking in
        // PlaceAlongRow relies on.
        s.preferred = Mathf::Max(s.preferred, s.min);
    } else {
        s.min = s.preferred = child.ownSize;
    }
    // Applied whether or not the size is controlled; a larger weight of the child's own is kept.
    if (expand_[axis]) s.flexible = Mathf::Max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(const std::vector<LayoutChild>& children, int axis,
                                                                Vector2 ownSize) const {
    (void)ownSize;
    // Axis 0 is the width and 1 the height, so this is true for a row's width or a column's
    // height.
    const bool alongRow = axis == (vertical_ ? 1 : 0);
    const float padding = GetPadding().Along(axis);
    LayoutSizes total;
    for (const LayoutChild& c : children) {
        const LayoutSizes s = ChildSizes(c, axis);
        if (alongRow) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = Mathf::Max(total.min, s.min);
            total.preferred = Mathf::Max(total.preferred, s.preferred);
            total.flexible = Mathf::Max(total.flexible, s.flexible);
        }
    }
    // The empty check matters because size() is unsigned: 0 - 1 would wrap to a huge number of
    // gaps.
    const float gaps = alongRow && !children.empty() ? spacing_ * static_cast<float>(children.size() - 1) : 0.0f;
    total.min += padding + gaps;
    total.preferred += padding + gaps;
    return total;
}

std::vector<ChildPlacement> HorizontalOrVerticalLayoutGroup::PlaceAlongAxis(const std::vector<LayoutChild>& children,
                                                                            int axis, Vector2 ownSize) const {
    const float inner = (axis == 0 ? ownSize.x : ownSize.y) - GetPadding().Along(axis);
    return axis == (vertical_ ? 1 : 0) ? PlaceAlongRow(children, axis, inner) : PlaceAcrossRow(children, axis, inner);
}

// Works in two passes: the first fixes sizes and slots, the second positions, since the starting
// point depends on the total used. A slot is the room reserved for a child, which may be larger
// than the child.
std::vector<ChildPlacement> HorizontalOrVerticalLayoutGroup::PlaceAlongRow(const std::vector<LayoutChild>& children,
                                                                           int axis, float inner) const {
    std::vector<ChildPlacement> out(children.size());
    if (children.empty()) return out;
    std::vector<LayoutSizes> sizes;
    LayoutSizes sum;
    for (const LayoutChild& c : children) {
        sizes.push_back(ChildSizes(c, axis));
        sum.min += sizes.back().min;
        sum.preferred += sizes.back().preferred;
        sum.flexible += sizes.back().flexible;
    }
    const float available = inner - spacing_ * static_cast<float>(children.size() - 1);
    // Shrinking: every child gives up the same fraction of the room between its preferred and minimum size.
    float shrink = 1.0f;
    // With minimums adding up to 100, preferred sizes to 300 and 200 available, shrink is (200 -
    // 100) / 200 = 0.5, so a child of minimum 20 and preferred 100 gets 60. Below the minimum sum
    // it clamps to 0 and the children overflow at their minimums. Equal sums skip the division by
    // zero.
    if (control_[axis] && available < sum.preferred)
        shrink = sum.preferred > sum.min ? Mathf::Clamp01((available - sum.min) / (sum.preferred - sum.min)) : 0.0f;
    const float leftOver = Mathf::Max(available - sum.preferred, 0.0f);

    std::vector<float> slots(children.size());
    float used = spacing_ * static_cast<float>(children.size() - 1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& s = sizes[i];
        // 60 left over with weights 1 and 2 gives shares of 20 and 40. While shrinking, leftOver
        // is 0 and so is every share.
        const float share = sum.flexible > 0.0f ? leftOver * s.flexible / sum.flexible : 0.0f;
        // A controlled child grows by its share; otherwise the share goes to the slot on the next
        // line. It is added in just one of the two places, so it isn't counted twice.
        out[i].size = control_[axis] ? Mathf::LerpUnclamped(s.min, s.preferred, shrink) + share : s.preferred;
        slots[i] = out[i].size + (control_[axis] ? 0.0f : share);
        used += slots[i];
    }
    const float align = AlignmentAlong(axis);
    // Once flexible children have taken the leftover, used equals inner and alignment shifts
    // nothing. If the children overflow, the difference is negative, and an alignment of 0.5
    // spreads the excess over both ends.
    float pos = GetPadding().Leading(axis) + (inner - used) * align;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Zero for a controlled child, which fills its slot; an uncontrolled one is aligned inside
        // its widened slot.
        out[i].position = pos + (slots[i] - out[i].size) * align;
        pos += slots[i] + spacing_;
    }
    return out;
}

std::vector<ChildPlacement> HorizontalOrVerticalLayoutGroup::PlaceAcrossRow(const std::vector<LayoutChild>& children,
                                                                            int axis, float inner) const {
    std::vector<ChildPlacement> out(children.size());
    const float align = AlignmentAlong(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes s = ChildSizes(children[i], axis);
        float size = s.preferred;
        // With inner 200, minimum 50 and preferred 120, a flexible child gets 200 and any other
        // 120. With inner 30 both get 50 and stick out. The inner Max keeps the upper bound from
        // dropping below the lower one.
        if (control_[axis])
            size = Mathf::Clamp(inner, s.min, s.flexible > 0.0f ? Mathf::Max(inner, s.min) : s.preferred);
        out[i].size = size;
        out[i].position = GetPadding().Leading(axis) + (inner - size) * align;
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::RegisterType() {
    using G = HorizontalOrVerticalLayoutGroup;
    // No factory: the direction is fixed by the derived type, which is what files name.
    auto t = TESS_REGISTER_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup, Engine::UI);
    // Registered once on the base, for the derived directions to share.
    detail::Property(t, "spacing", &G::GetSpacing, &G::SetSpacing);
    detail::Property(t, "childControlWidth", &G::GetChildControlWidth, &G::SetChildControlWidth);
    detail::Property(t, "childControlHeight", &G::GetChildControlHeight, &G::SetChildControlHeight);
    detail::Property(t, "childForceExpandWidth", &G::GetChildForceExpandWidth, &G::SetChildForceExpandWidth);
    detail::Property(t, "childForceExpandHeight", &G::GetChildForceExpandHeight, &G::SetChildForceExpandHeight);
}

} // namespace engine
