#pragma once
// Base of the components that place their object's children: padding, alignment, and the two steps the layout
// pass asks of them per axis (what the group needs, then where each child goes). Children that are inactive or
// whose LayoutElement ignores layout are left out. A group drives its children's anchors (to its left and top
// edges), anchoredPosition and, where it controls their size, sizeDelta.

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/LayoutTypes.h"

#include <vector>

namespace engine {

class LayoutGroup : public Behaviour {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Room kept free inside the edges.
    const RectOffset& GetPadding() const { return padding_; }
    /// See GetPadding.
    void SetPadding(const RectOffset& padding);
    /// Where children sit when they leave room over (or overflow).
    TextAnchor GetChildAlignment() const { return alignment_; }
    /// See GetChildAlignment.
    void SetChildAlignment(TextAnchor alignment);

    /// What the group asks of its own parent along `axis`, from its children; `ownSize` is its current size.
    virtual LayoutSizes CalculateAlongAxis(const std::vector<LayoutChild>& children, int axis,
                                           Vector2 ownSize) const = 0;
    /// Where each child goes along `axis` (one placement per child, same order), given the group's size.
    virtual std::vector<ChildPlacement> PlaceAlongAxis(const std::vector<LayoutChild>& children, int axis,
                                                       Vector2 ownSize) const = 0;

    /// Switching it re-lays the canvas out.
    void OnEnable() override;
    /// See OnEnable.
    void OnDisable() override;

protected:
    /// 0, 0.5 or 1: how far along the free room (left to right, top to bottom) children are put.
    float AlignmentAlong(int axis) const;

private:
    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

} // namespace engine
