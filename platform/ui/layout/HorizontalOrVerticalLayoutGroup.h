#pragma once
// Children in a row (horizontal) or a column (vertical, top to bottom), `spacing` apart.
//
// Along the row, a group that controls the children's size gives each its preferred size when there is room,
// shares what is left over by flexible weight, and shrinks them from preferred toward minimum (all by the same
// fraction) when there is not. A child whose size is not controlled keeps its sizeDelta; force-expand then widens
// its slot (not the child) by a share of the room left over. Across the row, a controlled child takes the group's
// inner size when it is flexible (or force-expand is on), else its preferred size up to the inner size.

#include "platform/ui/layout/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Gap between neighbours, in the group's units.
    float GetSpacing() const { return spacing_; }
    /// See GetSpacing.
    void SetSpacing(float spacing);
    /// True: the group sets the children's widths; false: they keep their sizeDelta.
    bool GetChildControlWidth() const { return control_[0]; }
    /// See GetChildControlWidth.
    void SetChildControlWidth(bool control);
    /// True: the group sets the children's heights; false: they keep their sizeDelta.
    bool GetChildControlHeight() const { return control_[1]; }
    /// See GetChildControlHeight.
    void SetChildControlHeight(bool control);
    /// True: every child counts as flexible (weight at least 1) across the width.
    bool GetChildForceExpandWidth() const { return expand_[0]; }
    /// See GetChildForceExpandWidth.
    void SetChildForceExpandWidth(bool expand);
    /// True: every child counts as flexible (weight at least 1) across the height.
    bool GetChildForceExpandHeight() const { return expand_[1]; }
    /// See GetChildForceExpandHeight.
    void SetChildForceExpandHeight(bool expand);

    /// Along the row: the sum of the children plus spacing; across: the largest child; padding added.
    LayoutSizes CalculateAlongAxis(const std::vector<LayoutChild>& children, int axis, Vector2 ownSize) const override;
    /// See the top of this file.
    std::vector<ChildPlacement> PlaceAlongAxis(const std::vector<LayoutChild>& children, int axis,
                                               Vector2 ownSize) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    /// What a child asks for along `axis` as this group sees it (own size when not controlled).
    LayoutSizes ChildSizes(const LayoutChild& child, int axis) const;
    std::vector<ChildPlacement> PlaceAlongRow(const std::vector<LayoutChild>& children, int axis, float inner) const;
    std::vector<ChildPlacement> PlaceAcrossRow(const std::vector<LayoutChild>& children, int axis, float inner) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool control_[2] = {true, true};
    bool expand_[2] = {true, true};
};

} // namespace engine
