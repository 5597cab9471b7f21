// Cover points and way points: the cover test and its bound, the three picks with ties and occupied points,
// release by point, by holder and by a holder's death, and way-point look-ups on full and empty lists.

#include "tests/ai/AITestSupport.h"

#include "ai/Maps/CoverMap.h"
#include "ai/Maps/WayPointMap.h"

#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ai_test {
namespace {

using VeloranFPSRuntime::AIModules::CoverMap;
using VeloranFPSRuntime::AIModules::CoverPoint;
using VeloranFPSRuntime::AIModules::WayPointMap;

// Maps are built from bare transforms and queried directly. Cover picks return pointers into the
// map's own vector, so the tests compare addresses with its elements, and a point occupied through
// the vector is skipped by the next pick. Way-point look-ups answer with indices: a search that
// finds nothing gives -1, while direct access outside the list throws. Frames run only after a
// Destroy, to see that a dead holder or point no longer counts.
class MapsTest : public AITest {
protected:
    // At yaw 0 the point faces +Z; a yaw of 180 turns it towards -Z.
    engine::Transform* At(const engine::Vector3& position, float yawDegrees = 0.0f) {
        engine::GameObject* o = engine::GameObject::Create("Point");
        o->GetTransform().SetPositionAndRotation(position, engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
        return &o->GetTransform();
    }
    /// A cover map whose points all face +Z (the threat stands far along +Z).
    CoverMap* Map(const std::vector<engine::Vector3>& points) {
        auto* map = engine::GameObject::Create("Cover")->AddComponent<CoverMap>();
        for (const engine::Vector3& p : points) {
            // The vector takes a copy, so later changes have to be made through map->coverPoints.
            CoverPoint c;
            c.SetPoint(At(p));
            map->coverPoints.push_back(c);
        }
        return map;
    }
};

TEST_F(MapsTest, ACoverShieldsWithinHalfItsAngleBoundIncluded) {
    CoverPoint cover;
    cover.SetPoint(At({0, 0, 0}));
    struct Case {
        engine::Vector3 threat;
        bool covered;
    };
    // The default angle reaches 45 degrees to each side. The third threat, at (10, 9), is about 48
    // degrees off and falls outside.
    const Case cases[] = {
        {{0, 0, 10}, true},   // straight ahead
        {{10, 0, 10}, true},  // exactly 45 degrees: the bound is included
        {{10, 0, 9}, false},  // just past it
        {{0, 0, -10}, false}, // behind
    };
    for (const Case& k : cases)
        EXPECT_EQ(cover.IsCover(*At(k.threat)), k.covered) << k.threat.x << ", " << k.threat.z;
    // Half of 180 is 90 degrees, so a threat exactly to the side lies on the included bound.
    cover.SetForwardTolerance(180.0f);
    EXPECT_TRUE(cover.IsCover(*At({10, 0, 0})));
}

TEST_F(MapsTest, PicksSkipOccupiedAndUncoveringPointsAndTakeTheFirstOnTies) {
    // From the owner at the origin the points are 4, 4, 2 and 12 m away. The threat at z 30 is
    // within 8 degrees of straight ahead for the first three.
    CoverMap* map = Map({{-4, 0, 0}, {4, 0, 0}, {0, 0, 2}, {0, 0, 12}});
    engine::Transform* owner = At({0, 0, 0});
    engine::Transform* threat = At({0, 0, 30});
    // Without this turn point 3 would be the most distant pick; facing away it covers nothing,
    // which leaves the tie at 4 m.
    map->coverPoints[3].GetPoint()->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f)); // faces away
    std::vector<CoverPoint>& p = map->coverPoints;

    EXPECT_EQ(map->TryGetFirstAvailablePoint(*owner, *threat), &p[0]);
    EXPECT_EQ(map->TryGetNearestPoint(*owner, *threat), &p[2]);
    EXPECT_EQ(map->TryGetDistantPoint(*owner, *threat), &p[0]) << "points 0 and 1 tie: the first wins";

    // Marks the point as taken without naming a holder; the picks pass over it all the same, and
    // point 1 inherits the tie.
    p[0].IsOccupied(true);
    EXPECT_EQ(map->TryGetFirstAvailablePoint(*owner, *threat), &p[1]);
    EXPECT_EQ(map->TryGetDistantPoint(*owner, *threat), &p[1]);

    for (CoverPoint& c : p)
        c.IsOccupied(true);
    EXPECT_EQ(map->TryGetFirstAvailablePoint(*owner, *threat), nullptr);
    EXPECT_EQ(map->TryGetNearestPoint(*owner, *threat), nullptr);
    EXPECT_EQ(map->TryGetDistantPoint(*owner, *threat), nullptr);
}

TEST_F(MapsTest, PointsAreReleasedByPlaceByHolderAndWhenTheHolderIsGone) {
    CoverMap* map = Map({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    std::vector<CoverPoint>& p = map->coverPoints;
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    // The first holder has points 0 and 2 with another holder's point between them, so releasing
    // by holder cannot stop at the first match.
    p[0].Occupy(*first);
    p[1].Occupy(*second);
    p[2].Occupy(*first);

    EXPECT_TRUE(map->ReleasePoint(*p[1].GetPoint()));
    EXPECT_FALSE(p[1].IsOccupied());
    EXPECT_FALSE(map->ReleasePoint(*p[1].GetPoint())) << "nothing left to release there";

    // The call is static and is given no map, so it has to find the holder's points itself; it
    // returns how many it released.
    EXPECT_EQ(CoverMap::ReleaseEverywhere(*first), 2);
    EXPECT_FALSE(p[0].IsOccupied());
    EXPECT_FALSE(p[2].IsOccupied());

    p[1].Occupy(*second);
    engine::Object::Destroy(second);
    engine.RunFrames(1);
    EXPECT_FALSE(p[1].IsOccupied()) << "a destroyed holder holds nothing";

    p[2].IsOccupied(true); // left occupied by the designer: no holder to lose
    EXPECT_TRUE(p[2].IsOccupied());
}

TEST_F(MapsTest, TheStrafePointIsTheSecondOrThirdAndNoneOnASmallMap) {
    CoverMap* map = Map({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // The pick varies from call to call. If both points are equally likely, 64 calls miss one of
    // them with a chance of about 2 to the power of -63.
    bool sawSecond = false, sawThird = false;
    for (int i = 0; i < 64; ++i) {
        CoverPoint* p = map->TryGetStrafpoint();
        ASSERT_TRUE(p == &map->coverPoints[1] || p == &map->coverPoints[2]);
        sawSecond |= p == &map->coverPoints[1];
        sawThird |= p == &map->coverPoints[2];
    }
    EXPECT_TRUE(sawSecond && sawThird);
    // Two points are not enough even though a second one exists: the pick needs the third to be
    // there as well.
    EXPECT_EQ(Map({{0, 0, 0}, {1, 0, 0}})->TryGetStrafpoint(), nullptr);
}

TEST_F(MapsTest, WayPointLookUpsAndSearches) {
    auto* map = engine::GameObject::Create("Way")->AddComponent<WayPointMap>();
    EXPECT_EQ(map->GetNearestIndex({0, 0, 0}), -1) << "an empty list is safe";
    EXPECT_TRUE(map->GetIndicesWithin({0, 0, 0}, 100.0f).empty());
    EXPECT_THROW(map->GetPoint(0), std::out_of_range);
    EXPECT_THROW(map->GetPointPosition(0), std::out_of_range);

    // Ground distances from the origin are 4, 4 and 10 m. With height counted, b would be 9.85 m
    // away and drop out of the 4 m search below.
    engine::Transform* a = At({4, 0, 0});
    engine::Transform* b = At({-4, 9, 0}); // as far as a on the ground, though higher
    engine::Transform* c = At({0, 0, 10});
    map->Add(*a);
    map->Add(*b);
    map->Add(*c);
    EXPECT_EQ(map->GetPointCount(), 3);
    EXPECT_EQ(map->GetPointPosition(2), (engine::Vector3{0, 0, 10}));
    EXPECT_EQ(map->GetNearestIndex({0, 0, 0}), 0) << "ties go to the first";
    EXPECT_EQ(map->GetNearestIndex({0, 0, 9}), 2);
    EXPECT_EQ(map->GetNearestIndex({0, 0, 0}, 3.9f), -1) << "nothing within the radius";
    EXPECT_EQ(map->GetNearestIndex({0, 0, 0}, 4.0f), 0) << "the radius is inclusive";
    EXPECT_EQ(map->GetIndicesWithin({0, 0, 0}, 4.0f), (std::vector<std::int32_t>{0, 1}));
    EXPECT_THROW(map->GetPoint(3), std::out_of_range);
    EXPECT_THROW(map->GetPoint(-1), std::out_of_range);

    // Removal by transform tells whether the point was in the list, so the second call returns
    // false. The list is now a, c.
    EXPECT_TRUE(map->Remove(*b));
    EXPECT_FALSE(map->Remove(*b));
    // Removal by index takes out a, and c moves down to index 0.
    map->Remove(0);
    EXPECT_EQ(map->GetPoint(0), c);
    // The entry is not removed from the map, only its object is destroyed. Searches pass over it,
    // and direct access throws as if the index were outside the list.
    engine::Object::Destroy(&c->GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(map->GetNearestIndex({0, 0, 0}), -1) << "destroyed points are skipped";
    EXPECT_THROW(map->GetPointPosition(0), std::out_of_range);
}

} // namespace
} // namespace ai_test
