/*
 * Arranges children in equal cells, working on one axis per call. CellCounts turns the constraint,
 * start axis and own size into columns and rows; CalculateAlongAxis uses it for the height, and
 * PlaceAlongAxis for both axes, so the measured and placed rows agree for the same own size.
 * Widths are requested without looking at the own size. Every accepted setting bumps the layout
 * generation.
 */
#include "platform/ui/layout/GridLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"

#include <cmath>

namespace engine {

namespace {

// Rounds up, so a part-filled line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3. A
// divisor of 0 gives 0.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

// There is one gap fewer than cells: 3 cells of 100 with gap 10 take 320. Zero cells take 0 rather
// than a negative gap.
float Extent(int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
}

} // namespace

void GridLayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = size;
    detail::BumpLayoutGeneration();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    spacing_ = spacing;
    detail::BumpLayoutGeneration();
}

void GridLayoutGroup::SetStartCorner(GridCorner corner) {
    startCorner_ = corner;
    detail::BumpLayoutGeneration();
}

void GridLayoutGroup::SetStartAxis(GridAxis axis) {
    startAxis_ = axis;
    detail::BumpLayoutGeneration();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
    constraint_ = constraint;
    detail::BumpLayoutGeneration();
}

bool GridLayoutGroup::SetConstraintCount(int count) {
    // The count is used as a divisor and as a number of cells, so values below 1 are refused
    // before anything is stored or bumped.
    if (count < 1) {
        Log::Error("GridLayoutGroup on '{0}': constraintCount {1} must be at least 1; it stays {2}.",
                   GetGameObject().GetName(), count, constraintCount_);
        return false;
    }
    constraintCount_ = count;
    detail::BumpLayoutGeneration();
    return true;
}

int GridLayoutGroup::Fit(float inner, float cell, float gap) {
    // Stops a division by zero when a negative gap cancels the cell size.
    if (cell + gap <= 0.0f) return 1;
    // From n * cell + (n - 1) * gap <= inner follows n <= (inner + gap) / (cell + gap): 320 with
    // cell 100 and gap 10 gives 330 / 110 = 3. The small addend keeps rounding from turning an
    // exact fit into 2.
    return Mathf::Max(1, static_cast<int>(std::floor((inner + gap + 1e-3f) / (cell + gap))));
}

void GridLayoutGroup::CellCounts(int count, Vector2 ownSize, int& columns, int& rows) const {
    const RectOffset& pad = GetPadding();
    switch (constraint_) {
    case GridConstraint::FixedColumnCount:
        // A fixed count isn't capped by the children: 5 columns stay 5 for 2 children, and
        // PlaceAlongAxis works out how many are used.
        columns = constraintCount_;
        rows = CeilDiv(count, columns);
        return;
    case GridConstraint::FixedRowCount:
        rows = constraintCount_;
        columns = CeilDiv(count, rows);
        return;
    case GridConstraint::Flexible:
        break;
    }
    if (startAxis_ == GridAxis::Horizontal) {
        // Capped at the child count so that empty columns aren't counted, but kept at 1 or more
        // because it divides the next line.
        columns = Mathf::Min(Fit(ownSize.x - pad.Along(0), cellSize_.x, spacing_.x), Mathf::Max(count, 1));
        rows = CeilDiv(count, columns);
    } else {
        rows = Mathf::Min(Fit(ownSize.y - pad.Along(1), cellSize_.y, spacing_.y), Mathf::Max(count, 1));
        columns = CeilDiv(count, rows);
    }
}

LayoutSizes GridLayoutGroup::CalculateAlongAxis(const std::vector<LayoutChild>& children, int axis,
                                                Vector2 ownSize) const {
    const int n = static_cast<int>(children.size());
    const float pad = GetPadding().Along(axis);
    LayoutSizes s;
    if (axis == 0) {
        int columns = 1;
        int minColumns = 1;
        if (constraint_ == GridConstraint::FixedColumnCount) {
            columns = minColumns = constraintCount_;
        } else if (constraint_ == GridConstraint::FixedRowCount) {
            columns = minColumns = CeilDiv(n, constraintCount_);
        } else {
            // 5 children ask for 3 columns, as the root of 5 is about 2.24, while the minimum
            // stays at one column.
            columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))); // a squarish grid
        }
        s.min = pad + Extent(minColumns, cellSize_.x, spacing_.x);
        s.preferred = pad + Extent(columns, cellSize_.x, spacing_.x);
    } else {
        int columns = 0;
        int rows = 0;
        // For a flexible grid filled by rows, the row count depends on ownSize.x, so the height is
        // right only if the width passed in is already the final one.
        CellCounts(n, ownSize, columns, rows);
        s.min = s.preferred = pad + Extent(rows, cellSize_.y, spacing_.y);
    }
    return s;
}

std::vector<ChildPlacement> GridLayoutGroup::PlaceAlongAxis(const std::vector<LayoutChild>& children, int axis,
                                                            Vector2 ownSize) const {
    const int n = static_cast<int>(children.size());
    std::vector<ChildPlacement> out(children.size());
    // Besides saving work, this keeps perLine above 0: a fixed column count with a vertical start
    // axis would give 0 rows for no children.
    if (n == 0) return out;
    int columns = 1;
    int rows = 1;
    CellCounts(n, ownSize, columns, rows);
    const bool byRows = startAxis_ == GridAxis::Horizontal;
    const int perLine = byRows ? columns : rows;
    // Cells really occupied, which can be fewer than the grid has. 4 children filled by columns
    // with 3 fixed columns get 2 rows, so they occupy only 2 columns, and alignment centres those
    // 2.
    const int used[2] = {byRows ? Mathf::Min(columns, n) : CeilDiv(n, perLine),
                         byRows ? CeilDiv(n, perLine) : Mathf::Min(rows, n)};
    const float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    const float gap = axis == 0 ? spacing_.x : spacing_.y;
    const float inner = (axis == 0 ? ownSize.x : ownSize.y) - GetPadding().Along(axis);
    const float start = GetPadding().Leading(axis) + (inner - Extent(used[axis], cell, gap)) * AlignmentAlong(axis);
    const int corner = static_cast<int>(startCorner_);
    // Relies on the order of GridCorner: odd values are on the right, and 2 and 3 are at the
    // bottom. Reordering the enum would break both tests.
    const bool flip = axis == 0 ? corner % 2 == 1 : corner / 2 == 1; // right-hand or lower start corner
    for (int i = 0; i < n; ++i) {
        const int alongLine = i % perLine;
        const int line = i / perLine;
        int index = (axis == 0) == byRows ? alongLine : line;
        // Mirrors within the used cells, so of 3 columns index 0 becomes 2 and the block keeps its
        // place.
        if (flip) index = used[axis] - 1 - index;
        out[static_cast<std::size_t>(i)] = {start + static_cast<float>(index) * (cell + gap), cell};
    }
    return out;
}

void GridLayoutGroup::RegisterType() {
    TESS_REGISTER_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight);
    TESS_REGISTER_ENUM(GridAxis, Horizontal, Vertical);
    TESS_REGISTER_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount);
    using G = GridLayoutGroup;
    auto t = TESS_REGISTER_TYPE(GridLayoutGroup, LayoutGroup, Engine::UI);
    detail::Property(t, "cellSize", &G::GetCellSize, &G::SetCellSize);
    detail::Property(t, "spacing", &G::GetSpacing, &G::SetSpacing);
    detail::Property(t, "startCorner", &G::GetStartCorner, &G::SetStartCorner);
    detail::Property(t, "startAxis", &G::GetStartAxis, &G::SetStartAxis);
    detail::Property(t, "constraint", &G::GetConstraint, &G::SetConstraint);
    // This text states the limit that SetConstraintCount enforces, so the two must change
    // together.
    detail::Property(t, "constraintCount", &G::GetConstraintCount, &G::SetConstraintCount, "an integer of at least 1");
}

} // namespace engine
