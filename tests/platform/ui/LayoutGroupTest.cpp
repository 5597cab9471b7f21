/*
 * Builds small canvases, adds a layout component to one group and reads back where its children
 * ended up, so expected numbers are plain arithmetic on padding, spacing and child sizes.
 * LayoutTest supplies a 300 x 100 group, Children fills it, and SlotIn turns the results into
 * distances from the group's top-left corner for ExpectSlot. No test asks for a rebuild: a setter
 * is called and the next read of a rect must already show the new layout. Several tests therefore
 * change one component in stages, and each stage starts from the settings the one before it left
 * behind.
 */
#include "UITestSupport.h"

#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

#include <vector>

namespace engine::test {

namespace {

/// A child's rect measured from its group's left and top edges: (left, top, width, height).
struct Slot {
    // Top grows downwards, the opposite of the rects it is computed from, so that the expected
    // values read like padding.
    float left, top, width, height;
};

// The child must be a direct child of the group: its rect is given in the parent's frame, the same
// frame as the group's local rect, so the edges can be subtracted. For the 300 x 100 group the
// local rect runs from (-150, -50) to (150, 50); a child with XMin -140 and YMax 45 gives left 10
// and top 5.
Slot SlotIn(const RectTransform& child, const RectTransform& group) {
    const Rect r = child.GetRect();
    const Rect g = group.GetLocalRect();
    return {r.XMin() - g.XMin(), g.YMax() - r.YMax(), r.width, r.height};
}

// The failure is reported at these lines and not at the caller, which is why the looping tests add
// a SCOPED_TRACE.
void ExpectSlot(const Slot& a, const Slot& e) {
    EXPECT_NEAR(a.left, e.left, 1e-3f);
    EXPECT_NEAR(a.top, e.top, 1e-3f);
    EXPECT_NEAR(a.width, e.width, 1e-3f);
    EXPECT_NEAR(a.height, e.height, 1e-3f);
}

// Adds a new component, so call it once per child and use GetComponent for later changes. With -1
// as the minimum, the preferred and flexible widths alone decide the result.
LayoutElement& Sizes(RectTransform& rt, float minW, float prefW, float flexW) {
    auto* le = rt.GetGameObject().AddComponent<LayoutElement>();
    le->SetMinWidth(minW);
    le->SetPreferredWidth(prefW);
    le->SetFlexibleWidth(flexW);
    return *le;
}

class LayoutTest : public UITest {
protected:
    // The group is centred with a middle pivot. The tests measure from its edges, so its place on
    // the canvas does not enter the expected values.
    LayoutTest() : canvas(MakeCanvas()), group(MakeRect(canvas, "Group", Centered({0, 0}, {300, 100}))) {}

    /// Children of the given sizes (their sizeDelta).
    std::vector<RectTransform*> Children(std::initializer_list<Vector2> sizes) {
        // The pointers come in sibling order, which is the order the groups lay out. The vector
        // only refers to the objects; they live in the hierarchy under the group.
        std::vector<RectTransform*> out;
        int i = 0;
        for (Vector2 s : sizes)
            out.push_back(&MakeRect(group, "Item" + std::to_string(i++), Centered({0, 0}, s)));
        return out;
    }

    // Must stay declared before group: members are initialised in declaration order, and group is
    // created under this canvas.
    Canvas& canvas;
    RectTransform& group;
};

} // namespace

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByAlignmentPaddingAndSpacing) {
    struct Case {
        TextAnchor alignment;
        float firstLeft; // inner width 280, row 110 wide: 170 to spare
        float top;       // inner height 90, children 10 tall: 80 to spare
    };
    // The spare room goes wholly after, half before or wholly before the row: 10 + 170 / 2 = 95
    // and 10 + 170 = 180 across, 5 + 80 / 2 = 45 and 5 + 80 = 85 down.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10, 5},
        {TextAnchor::MiddleCenter, 95, 45},
        {TextAnchor::LowerRight, 180, 85},
    };
    auto* h = group.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    h->SetPadding({10, 10, 5, 5});
    h->SetSpacing(5);
    // With control and force-expand off on both axes the children keep their own sizes. Otherwise
    // they could take up the spare room and leave the alignment nothing to move.
    h->SetChildControlWidth(false);
    h->SetChildControlHeight(false);
    h->SetChildForceExpandWidth(false);
    h->SetChildForceExpandHeight(false);
    const auto kids = Children({{50, 10}, {30, 10}, {20, 10}});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        h->SetChildAlignment(c.alignment);
        ExpectSlot(SlotIn(*kids[0], group), {c.firstLeft, c.top, 50, 10});
        // The offsets add up the widths and gaps before the child: 50 + 5 = 55, then 55 + 30 + 5 =
        // 90.
        ExpectSlot(SlotIn(*kids[1], group), {c.firstLeft + 55, c.top, 30, 10});
        ExpectSlot(SlotIn(*kids[2], group), {c.firstLeft + 90, c.top, 20, 10});
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesRoomByFlexibleWeightAndShrinksTowardMinimum) {
    auto* h = group.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    h->SetPadding({10, 10, 5, 5});
    h->SetSpacing(5);
    h->SetChildForceExpandWidth(false);
    // The 1 x 1 sizes are meant to be overwritten, since this group controls its children's sizes
    // by default. Any trace of them in a result would mean the control did not apply.
    const auto kids = Children({{1, 1}, {1, 1}, {1, 1}});
    // Room: 280 - 2 x 5 = 270; preferred 50 each leaves 120, shared 1 : 3 between the flexible two.
    Sizes(*kids[0], -1, 50, 0);
    Sizes(*kids[1], -1, 50, 1);
    Sizes(*kids[2], -1, 50, 3);
    // Lefts follow from the widths: 10 + 50 + 5 = 65 and 65 + 80 + 5 = 150, and the last child
    // ends at 290, the inner right edge. The height of 90 is the full inner height, taken because
    // height force-expand is left on.
    ExpectSlot(SlotIn(*kids[0], group), {10, 5, 50, 90});
    ExpectSlot(SlotIn(*kids[1], group), {65, 5, 80, 90});
    ExpectSlot(SlotIn(*kids[2], group), {150, 5, 140, 90});

    // Too little room: 270 between minimum 3 x 20 and preferred 3 x 150: each gets 20 + 130 x 210 / 390.
    for (RectTransform* k : kids) {
        auto* le = k->GetComponent<LayoutElement>();
        le->SetMinWidth(20);
        le->SetPreferredWidth(150);
    }
    // This comes to 90, and three of those plus two gaps fill the inner 280 exactly. The flexible
    // weights 0, 1 and 3 are still set but play no part while there is no surplus.
    const float each = 20 + 130.0f * 210.0f / 390.0f;
    ExpectSlot(SlotIn(*kids[1], group), {10 + each + 5, 5, each, 90});

    // Force-expand counts every child as flexible, so the room over is shared evenly.
    h->SetChildForceExpandWidth(true);
    for (RectTransform* k : kids) {
        auto* le = k->GetComponent<LayoutElement>();
        le->SetMinWidth(-1);
        le->SetPreferredWidth(50);
        // Weights go to zero so that only force-expand can explain the growth: 120 / 3 = 40 more
        // each gives 90, and the third child starts at 10 + 2 x 95 = 200.
        le->SetFlexibleWidth(0);
    }
    ExpectSlot(SlotIn(*kids[2], group), {200, 5, 90, 90});
}

TEST_F(LayoutTest, CrossAxisSizeFollowsPreferredFlexibleAndForceExpand) {
    auto* h = group.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    h->SetPadding({0, 0, 5, 5}); // inner height 90
    // Off at first, so that only a flexible height can stretch a child to the inner height. It is
    // turned on at the end to show the first child growing from 30 to 90.
    h->SetChildForceExpandHeight(false);
    h->SetChildAlignment(TextAnchor::MiddleLeft);
    const auto kids = Children({{10, 10}, {10, 10}, {10, 10}});
    auto* small = kids[0]->GetGameObject().AddComponent<LayoutElement>();
    small->SetPreferredHeight(30);
    auto* tall = kids[1]->GetGameObject().AddComponent<LayoutElement>();
    tall->SetPreferredHeight(200);
    auto* flexible = kids[2]->GetGameObject().AddComponent<LayoutElement>();
    flexible->SetPreferredHeight(30);
    flexible->SetFlexibleHeight(1);
    EXPECT_NEAR(SlotIn(*kids[0], group).height, 30, 1e-3f);
    EXPECT_NEAR(SlotIn(*kids[0], group).top, 35, 1e-3f); // centred in the 90
    // A preferred height of 200 is cut to the inner 90; a child does not overflow across the row.
    EXPECT_NEAR(SlotIn(*kids[1], group).height, 90, 1e-3f);
    EXPECT_NEAR(SlotIn(*kids[2], group).height, 90, 1e-3f);
    h->SetChildForceExpandHeight(true);
    EXPECT_NEAR(SlotIn(*kids[0], group).height, 90, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAndAFitterSizesTheGroup) {
    auto* v = group.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the children start at 4 and 8 and are 300 - 4 - 6 =
    // 290 wide.
    v->SetPadding({4, 6, 8, 2});
    v->SetSpacing(3);
    v->SetChildControlHeight(false);
    v->SetChildForceExpandHeight(false);
    v->SetChildForceExpandWidth(true);
    const auto kids = Children({{10, 20}, {10, 30}, {10, 40}});
    ExpectSlot(SlotIn(*kids[0], group), {4, 8, 290, 20});
    // Tops add up the heights and gaps above: 8 + 20 + 3 = 31, then 31 + 30 + 3 = 64.
    ExpectSlot(SlotIn(*kids[1], group), {4, 31, 290, 30});
    ExpectSlot(SlotIn(*kids[2], group), {4, 64, 290, 40});

    auto* fit = group.GetGameObject().AddComponent<ContentSizeFitter>();
    fit->SetVerticalFit(FitMode::PreferredSize);
    EXPECT_NEAR(group.GetSize().y, 8 + 20 + 3 + 30 + 3 + 40 + 2, 1e-3f);
    // The group grew from 100 to 106 about its middle pivot, yet the slot is unchanged because it
    // is measured from the group's own top edge.
    ExpectSlot(SlotIn(*kids[2], group), {4, 64, 290, 40});

    // Inactive children and those that ignore layout take no room.
    kids[1]->GetGameObject().SetActive(false);
    kids[0]->GetGameObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    // The gaps beside the skipped children go too, so the last child moves up to the top padding.
    ExpectSlot(SlotIn(*kids[2], group), {4, 8, 290, 40});
    EXPECT_NEAR(group.GetSize().y, 8 + 40 + 2, 1e-3f);
}

TEST_F(LayoutTest, WrappedTextInAVerticalGroupAsksForItsHeightAtTheGroupsWidth) {
    auto* v = group.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // Needed so that the label keeps the height its text asks for and is not stretched to the
    // group's 300.
    v->SetChildForceExpandHeight(false);
    group.SetSizeDelta({100, 300});
    RectTransform& label = MakeRect(group, "Label");
    auto* text = label.GetGameObject().AddComponent<Text>();
    text->SetFontSize(10);                     // 5 per character, lines 12 tall
    text->SetText("aaaa bbbb cccc dddd eeee"); // five 20-wide words: four fit in 100 (95 with spaces)
    EXPECT_NEAR(label.GetSize().x, 100, 1e-3f);
    EXPECT_NEAR(label.GetSize().y, 24, 1e-3f);
    // Width must be settled before height: at 60 two words take 45 and a third would need 70, so
    // the lines hold 2, 2 and 1 words, 3 x 12 = 36.
    group.SetSizeDelta({60, 300}); // two words a line
    EXPECT_NEAR(label.GetSize().y, 36, 1e-3f);
}

namespace {

struct GridCase {
    const char* name;
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    // Zero means the case sets no count, as the Flexible constraint does not use one.
    int count;
    std::vector<std::pair<int, int>> cells; // (column, row) of each of the five children
};

} // namespace

// The start corner mirrors the order inside the block of cells in use, not inside the group. With
// two columns, starting at the upper right puts the first child in column 1, at left 50, although
// the group is 150 wide.
TEST_F(LayoutTest, GridFillsCellsFromTheStartCornerAlongTheStartAxis) {
    const GridCase cases[] = {
        {"rows from the top-left",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         2,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"rows from the top-right",
         GridCorner::UpperRight,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         2,
         {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}}},
        {"rows from the bottom-left",
         GridCorner::LowerLeft,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         2,
         {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}}},
        {"columns from the top-left",
         GridCorner::UpperLeft,
         GridAxis::Vertical,
         GridConstraint::FixedRowCount,
         2,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"three columns fit the width",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         0,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two rows fit the height",
         GridCorner::LowerRight,
         GridAxis::Vertical,
         GridConstraint::Flexible,
         0,
         {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}}},
    };
    // Chosen for the Flexible cases: three columns take 140 of 150 and a fourth would need 190;
    // two rows take 45 of 60 and a third would need 70. The cases with three rows overflow the 60
    // and still count from the top.
    group.SetSizeDelta({150, 60});
    auto* grid = group.GetGameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({40, 20});
    grid->SetSpacing({10, 5});
    const auto kids = Children({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        // A count of 0 would be refused with an error. The 2 from an earlier case therefore stays
        // set during the Flexible cases and must not affect them.
        if (c.count > 0) grid->SetConstraintCount(c.count);
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const auto [col, row] = c.cells[i];
            // A cell's pitch is its size plus the spacing: 40 + 10 = 50 across and 20 + 5 = 25
            // down.
            ExpectSlot(SlotIn(*kids[i], group), {col * 50.0f, row * 25.0f, 40, 20});
        }
    }
}

TEST_F(LayoutTest, GridAsksForTheRowsItNeeds) {
    auto* grid = group.GetGameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({40, 20});
    grid->SetSpacing({10, 5});
    grid->SetPadding({1, 2, 3, 4});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    Children({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto* fit = group.GetGameObject().AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(FitMode::PreferredSize);
    fit->SetVerticalFit(FitMode::PreferredSize);
    // Five children in two columns need three rows, the last one half full, giving 93 x 77.
    ExpectVec(group.GetSize(), {1 + 40 + 10 + 40 + 2, 3 + 3 * 20 + 2 * 5 + 4});
    EXPECT_FALSE(grid->SetConstraintCount(0));
    EXPECT_TRUE(log.Contains(LogType::Error, "constraintCount 0"));
}

TEST_F(LayoutTest, AddingAChildRelaysTheGroupOut) {
    auto* h = group.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    h->SetChildControlWidth(false);
    h->SetChildForceExpandWidth(false);
    auto kids = Children({{50, 10}});
    EXPECT_NEAR(SlotIn(*kids[0], group).left, 0, 1e-3f);
    RectTransform& first = MakeRect(group, "First", Centered({0, 0}, {30, 10}));
    first.GetTransform().SetAsFirstSibling();
    // The new child is created last and then moved to the front, so the older one shifts right by
    // 30 only if the group notices the change of order. No spacing is set, so nothing is added to
    // the 30.
    EXPECT_NEAR(SlotIn(*kids[0], group).left, 30, 1e-3f);
}

} // namespace engine::test
