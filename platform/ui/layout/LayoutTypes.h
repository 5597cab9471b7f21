#pragma once
// Values the layout pass and the layout components exchange.

#include <vector>

namespace engine {

class RectTransform;

/// What an element asks for along one axis, in its parent's units.
struct LayoutSizes {
    float min = 0.0f;       ///< never smaller than this
    float preferred = 0.0f; ///< the size it wants when there is room
    float flexible = 0.0f;  ///< its share of any room left once everybody has their preferred size
};

/// A child that a layout group places, with what it asks for along the axis being laid out.
struct LayoutChild {
    RectTransform* rect = nullptr; ///< the child, valid during the pass
    LayoutSizes sizes;             ///< what it asks for
    /// The child's own size along the axis (its sizeDelta), used when the group does not control its size.
    float ownSize = 0.0f;
};

/// Where a group puts one child along one axis.
struct ChildPlacement {
    /// Distance from the group's left edge (horizontal axis) or top edge (vertical axis), in the group's units.
    float position = 0.0f;
    float size = 0.0f; ///< along the axis, in the group's units
};

/// Space kept free inside a layout group's edges, in its units.
struct RectOffset {
    float left = 0.0f;   ///< from the left edge
    float right = 0.0f;  ///< from the right edge
    float top = 0.0f;    ///< from the top edge
    float bottom = 0.0f; ///< from the bottom edge

    /// left + right or top + bottom.
    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    /// The padding at the edge positions are measured from: left or top.
    float Leading(int axis) const { return axis == 0 ? left : top; }
    /// All four equal.
    bool operator==(const RectOffset&) const = default;

    /// Registers the record (LayoutGroup registers it, for its padding).
    static void RegisterType();
};

} // namespace engine
