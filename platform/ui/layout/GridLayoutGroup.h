#pragma once
// Children in a grid of equal cells, filled row by row (start axis horizontal) or column by column, from the
// start corner. Every child is sized to cellSize. The number of columns (or rows) comes from the constraint:
// a fixed count, or as many as fit the group's inner size.

#include "platform/ui/layout/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Size of every cell, in the group's units.
    Vector2 GetCellSize() const { return cellSize_; }
    /// See GetCellSize.
    void SetCellSize(Vector2 size);
    /// Gap between cells, in the group's units.
    Vector2 GetSpacing() const { return spacing_; }
    /// See GetSpacing.
    void SetSpacing(Vector2 spacing);
    /// The corner the first child goes in.
    GridCorner GetStartCorner() const { return startCorner_; }
    /// See GetStartCorner.
    void SetStartCorner(GridCorner corner);
    /// Horizontal fills rows first, Vertical columns first.
    GridAxis GetStartAxis() const { return startAxis_; }
    /// See GetStartAxis.
    void SetStartAxis(GridAxis axis);
    /// What decides the number of columns and rows.
    GridConstraint GetConstraint() const { return constraint_; }
    /// See GetConstraint.
    void SetConstraint(GridConstraint constraint);
    /// Columns (FixedColumnCount) or rows (FixedRowCount).
    int GetConstraintCount() const { return constraintCount_; }
    /// False, with an error naming the value, below 1.
    bool SetConstraintCount(int count);

    /// Width: the constraint's columns (flexible: a squarish grid); height: the rows the children need.
    LayoutSizes CalculateAlongAxis(const std::vector<LayoutChild>& children, int axis, Vector2 ownSize) const override;
    /// Every child in its cell, the used cells placed by the child alignment.
    std::vector<ChildPlacement> PlaceAlongAxis(const std::vector<LayoutChild>& children, int axis,
                                               Vector2 ownSize) const override;

private:
    /// Columns and rows the grid has for `count` children in a group of `ownSize`.
    void CellCounts(int count, Vector2 ownSize, int& columns, int& rows) const;
    /// How many cells of `cell` and `gap` fit in `inner` (at least 1).
    static int Fit(float inner, float cell, float gap);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace engine
