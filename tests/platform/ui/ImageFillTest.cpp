/*
 * Checks the polygons that describe the filled part of an image, first from the geometry function
 * alone and then through an Image. Each polygon is judged by its area and by one point that must
 * lie inside and one that must not, which settles how much is filled and on which side without
 * tying the tests to exact corners.
 */
#include "UITestSupport.h"

#include "platform/ui/graphics/FillGeometry.h"

#include <vector>

namespace engine::test {

namespace {

// Shoelace formula. For the 100 x 100 square the cross products add up to 20000, and half of that
// is 10000. A clockwise polygon comes out negative, so comparing with a positive area checks the
// winding too. An empty polygon gives 0.
float Area(const std::vector<Vector2>& poly) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f; // positive for counter-clockwise polygons
}

// Even-odd test: a ray from p towards +x flips the result at every edge it crosses. j trails i and
// starts at the last point, so the closing edge is included.
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[j];
        // Edges with both ends on the same side of p.y are skipped first, which also keeps b.y -
        // a.y from being 0 in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    // The meaning depends on the method: 1 is the right for Horizontal, the top for Vertical and
    // the left for Radial180.
    int origin;
    bool clockwise;
    float area; // of the 100 x 100 square
    Vector2 inside;
    Vector2 outside;
};

} // namespace

TEST(FillGeometry, FilledPartFollowsMethodAmountOriginAndDirection) {
    // In the nearly full case the missing wedge is 0.5 x 50 x 50 x tan 36° = 908.18, which leaves
    // 9091.82; going by the amount it would be 9000.
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0.25f, 0, false, 2500, {10, 50}, {30, 50}},
        {"horizontal from the right", FillMethod::Horizontal, 0.25f, 1, false, 2500, {90, 50}, {70, 50}},
        {"vertical from the top", FillMethod::Vertical, 0.6f, 1, false, 6000, {50, 50}, {50, 30}},
        {"360 from the top, clockwise", FillMethod::Radial360, 0.25f, 2, true, 2500, {75, 75}, {25, 75}},
        {"360 from the top, counter-clockwise", FillMethod::Radial360, 0.25f, 2, false, 2500, {25, 75}, {75, 75}},
        {"360 from the bottom, half, clockwise", FillMethod::Radial360, 0.5f, 0, true, 5000, {25, 50}, {75, 50}},
        {"360 from the right, an eighth", FillMethod::Radial360, 0.125f, 1, false, 1250, {90, 60}, {60, 90}},
        // Radial areas follow the angle, not the amount: the missing 36 degree wedge meets the top edge.
        {"360 nearly full", FillMethod::Radial360, 0.9f, 2, true, 9091.82f, {10, 90}, {45, 95}},
        {"180 about the bottom, clockwise", FillMethod::Radial180, 0.5f, 0, true, 5000, {25, 50}, {75, 50}},
        {"180 about the left, counter-clockwise", FillMethod::Radial180, 0.5f, 1, false, 5000, {50, 25}, {50, 75}},
        {"90 about the bottom-left, counter-clockwise", FillMethod::Radial90, 0.5f, 0, false, 5000, {75, 25}, {25, 75}},
        {"90 about the bottom-left, clockwise", FillMethod::Radial90, 0.5f, 0, true, 5000, {25, 75}, {75, 25}},
        {"90 about the top-right, clockwise", FillMethod::Radial90, 0.5f, 2, true, 5000, {75, 25}, {25, 75}},
    };
    const Rect square(0, 0, 100, 100);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector2> poly = FillGeometry::Polygon(square, c.method, c.amount, c.origin, c.clockwise);
        EXPECT_NEAR(Area(poly), c.area, 0.5f);
        EXPECT_TRUE(Inside(poly, c.inside));
        EXPECT_FALSE(Inside(poly, c.outside));
    }
    // An amount of 0 gives no polygon at all, rather than one without area.
    EXPECT_TRUE(FillGeometry::Polygon(square, FillMethod::Radial360, 0.0f, 0, true).empty());
    EXPECT_NEAR(Area(FillGeometry::Polygon(square, FillMethod::Radial90, 1.0f, 3, false)), 10000, 1e-3f);
}

TEST_F(UITest, ImageFillAmountIsLimitedAndTheOriginMustExistForTheMethod) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, "Bar", Centered({0, 0}, {200, 20}));
    image.type = ImageType::Filled;
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.0f);
    image.SetFillAmount(0.5f);
    // In the image's own frame (pivot in the middle): the left half.
    const std::vector<Vector2> poly = image.GetFillPolygon();
    EXPECT_NEAR(Area(poly), 2000, 1e-2f);
    EXPECT_TRUE(Inside(poly, {-50, 0}));
    EXPECT_FALSE(Inside(poly, {50, 0}));

    EXPECT_FALSE(image.SetFillOrigin(2)); // horizontal fills have Left and Right only
    EXPECT_TRUE(log.Contains(LogType::Error, "fillOrigin 2"));
    image.SetFillMethod(FillMethod::Radial360);
    EXPECT_TRUE(image.SetFillOrigin(static_cast<int>(Origin360::Left)));
    image.SetFillMethod(FillMethod::Vertical); // Left (3) does not exist there: back to Bottom
    EXPECT_EQ(image.GetFillOrigin(), 0);

    // The fill amount is still 0.5 here, yet the area is the full 200 x 20 = 4000.
    image.type = ImageType::Simple; // the whole rect, whatever the fill
    EXPECT_NEAR(Area(image.GetFillPolygon()), 4000, 1e-2f);
}

} // namespace engine::test
