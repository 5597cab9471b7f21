#include "RenderFixture.h"

#include "platform/render/lines/LineRenderer.h"
#include "platform/render/lines/TrailRenderer.h"

namespace engine::test {
namespace {

class LineTrailTest : public RenderTest {
protected:
    LineRenderer* MakeLine(std::vector<Vector3> points) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        return line;
    }

    /// Distance between the two vertices of point i (the ribbon's width there).
    static float WidthOfPair(const VertexStrip& s, std::size_t i) {
        return Vector3::Distance(s.vertices[2 * i].position, s.vertices[2 * i + 1].position);
    }
    static Vector3 MiddleOfPair(const VertexStrip& s, std::size_t i) {
        return (s.vertices[2 * i].position + s.vertices[2 * i + 1].position) * 0.5f;
    }

    /// Every triangle of the strip winds clockwise as seen from `eye`: its Cross(b - a, c - a) faces the eye.
    static void ExpectFacing(const VertexStrip& s, const Vector3& eye) {
        ASSERT_EQ(s.indices.size() % 3, 0u);
        for (std::size_t i = 0; i < s.indices.size(); i += 3) {
            const Vector3 a = s.vertices[static_cast<std::size_t>(s.indices[i])].position;
            const Vector3 b = s.vertices[static_cast<std::size_t>(s.indices[i + 1])].position;
            const Vector3 c = s.vertices[static_cast<std::size_t>(s.indices[i + 2])].position;
            const Vector3 face = Vector3::Cross(b - a, c - a);
            if (face.SqrMagnitude() < 1e-12f)
                continue; // where the ribbon narrows to nothing there is nothing to see from either side
            EXPECT_GT(Vector3::Dot(face, eye - a), 0.0f) << "triangle " << i / 3;
        }
    }
};

// ---------------------------------------------------------------- lines

TEST_F(LineTrailTest, StripWidthsAndColoursRunFromStartToEndByDistance) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    line->startWidth = 1.0f;
    line->endWidth = 3.0f;
    line->startColor = Color::Red();
    line->endColor = Color::Blue();
    const Vector3 eye{5.0f, 0.0f, -10.0f};
    const VertexStrip s = line->BuildStrip(eye);
    ASSERT_EQ(s.vertices.size(), 6u);
    ASSERT_EQ(s.indices.size(), 12u);

    const float expectedWidth[3] = {1.0f, 1.2f, 3.0f}; // the middle point is a tenth of the way along
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(WidthOfPair(s, i), expectedWidth[i], 1e-5f) << "point " << i;
        EXPECT_TRUE(Near(MiddleOfPair(s, i), line->GetPosition(static_cast<int>(i)), 1e-5f));
        // Across the line and square to the way to the viewer.
        const Vector3 across = s.vertices[2 * i + 1].position - s.vertices[2 * i].position;
        EXPECT_NEAR(Vector3::Dot(across, Vector3::Right()), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(across, (eye - line->GetPosition(static_cast<int>(i))).Normalized()), 0.0f, 1e-5f);
    }
    EXPECT_EQ(s.vertices[2].color, Color(0.9f, 0.0f, 0.1f, 1.0f));
    EXPECT_FLOAT_EQ(s.vertices[2].uv.x, 0.1f);
    EXPECT_FLOAT_EQ(s.vertices[3].uv.y, 1.0f);
    ExpectFacing(s, eye);
    ExpectFacing(line->BuildStrip({5.0f, 0.0f, 10.0f}), {5.0f, 0.0f, 10.0f}); // seen from the other side
}

TEST_F(LineTrailTest, AWidthCurveAndAGradientReplaceTheStartAndEndValues) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    line->startWidth = 1.0f;
    line->endWidth = 3.0f;
    line->widthCurve = AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 0.6f);
    line->colorGradient = Gradient({{Color::Green(), 0.0f}, {Color::Green(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    const VertexStrip s = line->BuildStrip({5.0f, 0.0f, -10.0f});
    EXPECT_NEAR(WidthOfPair(s, 0), 0.2f, 1e-5f);
    EXPECT_NEAR(WidthOfPair(s, 1), 0.4f, 1e-5f);
    EXPECT_NEAR(WidthOfPair(s, 2), 0.6f, 1e-5f);
    EXPECT_EQ(s.vertices[2].color, Color(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(line->WidthAt(-1.0f), 0.2f);
    line->widthCurve = AnimationCurve::Linear(0.0f, -1.0f, 1.0f, -1.0f);
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.0f); // never negative
}

TEST_F(LineTrailTest, LocalSpaceLinesMoveWithTheirObject) {
    LineRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 2}});
    line->useWorldSpace = false;
    line->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    line->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f)); // local +Z is world +X
    const auto world = line->GetWorldPositions();
    EXPECT_TRUE(Near(world[1], {2.0f, 5.0f, 0.0f}));
    const Bounds b = line->GetBounds();
    EXPECT_TRUE(Near(b.center, {1.0f, 5.0f, 0.0f}));
    EXPECT_NEAR(b.Size().x, 2.1f, 1e-5f); // the points plus the 0.1 m width
}

TEST_F(LineTrailTest, PositionEditsOutOfRangeAreRefused) {
    LineRenderer* line = MakeLine({});
    EXPECT_TRUE(line->BuildStrip(Vector3::Zero()).vertices.empty());
    line->SetPositionCount(2);
    EXPECT_TRUE(line->SetPosition(1, {1, 2, 3}));
    EXPECT_FALSE(line->SetPosition(2, {1, 2, 3}));
    EXPECT_TRUE(log.Contains(LogType::Error, "SetPosition index 2 is outside 0..1"));
    line->SetPositionCount(-3);
    EXPECT_EQ(line->GetPositionCount(), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "positionCount -3 is negative"));
    EXPECT_TRUE(Near(line->GetPosition(7), Vector3::Zero()));
}

// ---------------------------------------------------------------- trails

class TrailTest : public LineTrailTest {
protected:
    TrailRenderer* MakeTrail(float time, float minDistance) {
        auto* trail = GameObject::Create("Tracer")->AddComponent<TrailRenderer>();
        trail->time = time;
        trail->minVertexDistance = minDistance;
        return trail;
    }
    /// Moves the object by `step` before each of `frames` frames.
    void Move(TrailRenderer* trail, const Vector3& step, int frames) {
        for (int i = 0; i < frames; ++i) {
            Transform& t = trail->GetTransform();
            t.SetPosition(t.GetPosition() + step);
            Frames(1);
        }
    }
};

TEST_F(TrailTest, PointsAreAddedOnceTheObjectHasMovedFarEnough) {
    TrailRenderer* trail = MakeTrail(10.0f, 0.1f);
    Frames(1);
    EXPECT_EQ(trail->GetPositionCount(), 1); // where it started
    Move(trail, {0.04f, 0.0f, 0.0f}, 10);    // 0.4 m in 4 cm steps: a point every third frame
    EXPECT_EQ(trail->GetPositionCount(), 4);
    for (int i = 1; i < trail->GetPositionCount(); ++i)
        EXPECT_GE(Vector3::Distance(trail->GetPoints()[static_cast<std::size_t>(i)].position,
                                    trail->GetPoints()[static_cast<std::size_t>(i - 1)].position),
                  0.1f - 1e-5f);
}

TEST_F(TrailTest, PointsAgeOutAfterTheTrailTime) {
    TrailRenderer* trail = MakeTrail(0.51f, 0.1f);
    Move(trail, {1.0f, 0.0f, 0.0f}, 60);
    // A point per frame, each kept for 0.51 s: the ones 0 to 30 frames old.
    EXPECT_EQ(trail->GetPositionCount(), 31);
    const double now = engine.GetTime().time;
    EXPECT_NEAR(now - trail->GetPoints().front().time, 0.5, 1e-5);
    EXPECT_TRUE(Near(trail->GetPoints().back().position, trail->GetTransform().GetPosition()));

    Frames(40); // standing still: the old points go, at most the one where it stands is left
    EXPECT_LE(trail->GetPositionCount(), 1);

    trail->emitting = false;
    Frames(40);
    EXPECT_EQ(trail->GetPositionCount(), 0);
    EXPECT_TRUE(trail->BuildStrip(Vector3::Zero()).vertices.empty());
}

TEST_F(TrailTest, TheRibbonRunsFromTheObjectToTheOldestPoint) {
    TrailRenderer* trail = MakeTrail(10.0f, 0.5f);
    trail->startWidth = 0.5f;
    trail->endWidth = 0.0f;
    Move(trail, {1.0f, 0.0f, 0.0f}, 5);                    // points at x = 1..5
    trail->GetTransform().SetPosition({5.2f, 0.0f, 0.0f}); // not far enough for a point yet
    const Vector3 eye{3.0f, 10.0f, 0.0f};
    const VertexStrip s = trail->BuildStrip(eye);
    ASSERT_EQ(s.vertices.size(), 12u); // the live head plus five points
    EXPECT_TRUE(Near(MiddleOfPair(s, 0), {5.2f, 0.0f, 0.0f}));
    EXPECT_NEAR(WidthOfPair(s, 0), 0.5f, 1e-5f);
    EXPECT_TRUE(Near(MiddleOfPair(s, 5), {1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(WidthOfPair(s, 5), 0.0f, 1e-5f);
    ExpectFacing(s, eye);
}

TEST_F(TrailTest, ClearAndSwitchingOnAgainStartAFreshTrail) {
    TrailRenderer* trail = MakeTrail(10.0f, 0.1f);
    Move(trail, {1.0f, 0.0f, 0.0f}, 5);
    ASSERT_EQ(trail->GetPositionCount(), 5);
    trail->Clear();
    EXPECT_EQ(trail->GetPositionCount(), 0);
    Move(trail, {1.0f, 0.0f, 0.0f}, 3);
    EXPECT_EQ(trail->GetPositionCount(), 3);

    trail->GetGameObject().SetActive(false); // a pooled tracer goes back...
    trail->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    trail->GetGameObject().SetActive(true); // ...and is fired again far away: no streak from the old spot
    EXPECT_EQ(trail->GetPositionCount(), 0);
    Frames(1);
    ASSERT_EQ(trail->GetPositionCount(), 1);
    EXPECT_TRUE(Near(trail->GetPoints()[0].position, {100.0f, 0.0f, 0.0f}));
}

} // namespace
} // namespace engine::test
