// Vision through real physics line casts: the cone, the line of sight, the picks among visible targets, the two
// reports and their rhythm, and the procedural form's overlap.

#include "tests/ai/AITestSupport.h"

#include "ai/Vision/FixedFieldOfView.h"
#include "ai/Vision/ProceduralFieldOfView.h"

#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ai_test {
namespace {

using VeloranFPSRuntime::AIModules::FieldOfView;
using VeloranFPSRuntime::AIModules::FixedFieldOfView;
using VeloranFPSRuntime::AIModules::ProceduralFieldOfView;
using VeloranFPSRuntime::AIModules::TargetSelection;

// Each test builds targets, walls and an eye as engine objects, lets a check run and compares the
// visible list with the transforms it expects. Eyes are created inactive, so the test decides when
// checking begins: it calls Check itself for a single pass, or activates the object and lets the
// frames drive the checks. The fixed form judges targets it is given or finds by tag, while the
// procedural form collects colliders around it, so its targets need colliders and a layer. The
// visible list that results also feeds the picks and the two reports.
constexpr float kPi = 3.14159265f;

class VisionTest : public AITest {
protected:
    /// A target object at `position`.
    engine::Transform* Target(const std::string& name, const engine::Vector3& position) {
        // The object gets no collider, so only something else in the scene can stop a sight line
        // to it.
        engine::GameObject* o = engine::GameObject::Create(name);
        o->GetTransform().SetPosition(position);
        return &o->GetTransform();
    }
    /// A wall (a static box) at `position` on `layer`.
    void Wall(const engine::Vector3& position, int layer = 0) {
        engine::GameObject* o = engine::GameObject::Create("Wall");
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        // The box reaches 2 m to each side of its centre and is half a metre thick: a wall at x 3
        // covers x 1 to 5.
        o->AddComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 0.5f};
    }
    /// A fixed vision at the origin looking along +Z, not yet checking.
    FixedFieldOfView* Eye(std::vector<engine::Transform*> targets) {
        engine::GameObject* o = engine::GameObject::Create("Eye");
        // Inactive before the component is added, so that no check runs until the test has filled
        // in targets, callbacks and settings.
        o->SetActive(false);
        auto* eye = o->AddComponent<FixedFieldOfView>();
        for (engine::Transform* t : targets)
            eye->targets.emplace_back(t);
        return eye;
    }
    // Turns the visible handles into raw pointers, keeping order and repeats, so a comparison with
    // a vector checks both.
    std::vector<engine::Transform*> Seen(const FieldOfView& eye) {
        std::vector<engine::Transform*> out;
        for (const auto& h : eye.GetVisibleTargets())
            out.push_back(h.Get());
        return out;
    }
};

TEST_F(VisionTest, SeesFarTargetsInFrontWhateverTheRadius) {
    // Five times the view radius of 10 away, so being seen shows that the fixed form does not
    // limit sight by that radius.
    engine::Transform* far = Target("Far", {0, 0, 50});
    FixedFieldOfView* eye = Eye({far});
    EXPECT_EQ(eye->viewRadius, 10.0f);
    eye->GetGameObject().SetActive(true); // the first check runs at once
    EXPECT_EQ(Seen(*eye), (std::vector<engine::Transform*>{far}));
}

TEST_F(VisionTest, TheConeIsStrictAtItsEdge) {
    struct Case {
        float degreesOffAxis;
        bool seen;
    };
    // The default cone is 120 degrees wide: 60 degrees each side.
    const Case cases[] = {{0.0f, true}, {59.0f, true}, {60.0f, false}, {61.0f, false}, {150.0f, false}};
    for (const Case& k : cases) {
        // All cases lie 10 m from the eye and differ only in angle: 60 degrees is 1.047 radians
        // and gives about (8.66, 0, 5).
        const float r = k.degreesOffAxis * kPi / 180.0f;
        engine::Transform* t = Target("T", {10.0f * std::sin(r), 0.0f, 10.0f * std::cos(r)});
        FixedFieldOfView* eye = Eye({t});
        eye->Check();
        EXPECT_EQ(!Seen(*eye).empty(), k.seen) << k.degreesOffAxis << " degrees";
        // Both objects go before the next case, and a frame runs, so that cases do not pile up in
        // one scene.
        engine::Object::Destroy(&eye->GetGameObject());
        engine::Object::Destroy(&t->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(VisionTest, ObstaclesOnTheObstacleLayersHideTargets) {
    // At z 5 the three sight lines pass x 0, 3 and -3. The first two meet a wall, and the third
    // clears the near wall, whose edge is at x -2, by a metre.
    engine::Transform* behindWall = Target("BehindWall", {0, 0, 10});
    engine::Transform* behindGlass = Target("BehindGlass", {6, 0, 10});
    engine::Transform* open = Target("Open", {-6, 0, 10});
    Wall({0, 0, 5}, 0);
    Wall({3, 0, 5}, 3); // a layer the default mask (layer 0 only) does not hold
    FixedFieldOfView* eye = Eye({behindWall, behindGlass, open});
    engine.RunFrames(1);
    eye->Check();
    EXPECT_EQ(Seen(*eye), (std::vector<engine::Transform*>{behindGlass, open}));

    // The new mask replaces the old one, so layer 0 has to be named again or the first wall would
    // stop hiding its target.
    eye->SetObstacleLayer(engine::LayerMask::Of(0) | engine::LayerMask::Of(3));
    eye->Check();
    EXPECT_EQ(Seen(*eye), (std::vector<engine::Transform*>{open}));
}

TEST_F(VisionTest, TheEyeRisesByTheHeightOffsetOverALowWall) {
    engine::Transform* t = Target("T", {0, 0.5f, 10});
    // The wall stands from y 0 to y 1. The line from the origin to the target at y 0.5 passes it
    // at about y 0.25 and is blocked.
    engine::GameObject* low = engine::GameObject::Create("Low");
    low->GetTransform().SetPosition({0, 0.5f, 5});
    low->AddComponent<engine::BoxCollider>()->size = {4.0f, 1.0f, 0.5f};
    FixedFieldOfView* eye = Eye({t});
    engine.RunFrames(1);
    // From the feet the line crosses the 1 m wall; from 2 m up it passes above it.
    eye->Check();
    EXPECT_TRUE(Seen(*eye).empty());
    eye->SetHeightOffset(2.0f);
    EXPECT_EQ(eye->GetOriginPosition(), (engine::Vector3{0, 2, 0}));
    // The target rises with the eye, so the second line runs level at y 2, a metre above the
    // wall's top.
    t->SetPosition({0, 2.0f, 10});
    eye->Check();
    EXPECT_EQ(Seen(*eye).size(), 1u);
}

TEST_F(VisionTest, PicksUseGroundDistanceAndTheFirstOnTies) {
    // On the ground A and B are 8.54 m away, C 4 m and D 20 m. In three dimensions C would be 9.85
    // m away and lose to A, so the nearest pick shows that height is ignored.
    engine::Transform* a = Target("A", {3, 0, 8});
    engine::Transform* b = Target("B", {-3, 0, 8}); // as far as A on the ground
    engine::Transform* c = Target("C", {0, 9, 4});  // nearest on the ground although highest
    engine::Transform* d = Target("D", {0, 0, 20});
    FixedFieldOfView* eye = Eye({a, b, c, d});
    // C stands 66 degrees above the forward axis, more than the 60 degrees of the default half
    // cone; the wide angle keeps all four in view.
    eye->SetViewAngle(179.0f);
    eye->Check();
    ASSERT_EQ(Seen(*eye).size(), 4u);
    EXPECT_EQ(eye->GetFirstTarget(), a);
    EXPECT_EQ(eye->GetNearestTarget(), c);
    EXPECT_EQ(eye->GetDistantTarget(), d);
    EXPECT_EQ(eye->GetTarget(TargetSelection::NearestRadius), c);

    // With equal distances both picks keep the earlier target, so a later one has to be strictly
    // nearer or farther to replace it.
    FixedFieldOfView* tie = Eye({a, b});
    tie->Check();
    EXPECT_EQ(tie->GetNearestTarget(), a);
    EXPECT_EQ(tie->GetDistantTarget(), a);

    FixedFieldOfView* blind = Eye({});
    blind->Check();
    EXPECT_EQ(blind->GetFirstTarget(), nullptr);
    EXPECT_EQ(blind->GetNearestTarget(), nullptr);
    EXPECT_EQ(blind->GetDistantTarget(), nullptr);
}

TEST_F(VisionTest, ReportsEverySightingEachCheckAndTheLossOnce) {
    engine::Transform* t = Target("T", {0, 0, 10});
    t->SetPosition({0, 0, -10}); // behind: hidden at first
    FixedFieldOfView* eye = Eye({t});
    int sightings = 0, losses = 0;
    // Adds one only when the reported transform is this target; a report of another one would
    // leave the count as it is.
    eye->AddTargetBecomeVisible([&](engine::Transform* seen) { sightings += seen == t; });
    eye->AddTargetsBecomeInvisible([&] { ++losses; });
    // Activated after both callbacks are added, because the first check runs inside this call and
    // its report would otherwise be missed.
    eye->GetGameObject().SetActive(true);
    EXPECT_EQ(losses, 1) << "the fixed form reports the loss at its first check when nothing is visible";
    engine.RunFrames(60); // four more checks at 0.25 s
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(sightings, 0);

    t->SetPosition({0, 0, 10});
    engine.RunFrames(60);
    // Sixty frames are one second, which holds four checks at 0.25 s; a fifth is allowed because
    // the window need not start in step with the checks.
    EXPECT_GE(sightings, 4) << "every check reports each visible target";
    EXPECT_LE(sightings, 5);
    EXPECT_EQ(losses, 1);

    t->SetPosition({0, 0, -10});
    engine.RunFrames(60);
    EXPECT_EQ(losses, 2) << "once when the last target is lost";

    eye->SetEnabled(false);
    // The sum changes with a report of either kind, and the target is put back in plain view so
    // that a running check would surely add to it.
    const int before = losses + sightings;
    t->SetPosition({0, 0, 10});
    engine.RunFrames(60);
    EXPECT_EQ(losses + sightings, before) << "a disabled vision does not check";
}

TEST_F(VisionTest, ByTagTakesTheTaggedObjectsWhenItWakes) {
    engine::Transform* player = Target("Player", {0, 0, 5});
    player->GetGameObject().SetTag("Player");
    // The list starts empty, so the player can come only from the tag search. Mode and tag are set
    // while the object is inactive because the search happens on waking.
    FixedFieldOfView* eye = Eye({});
    eye->SetTargetInitialization(FixedFieldOfView::TargetInitialization::ByTag);
    eye->SetSearchTargetFormat("Player");
    eye->GetGameObject().SetActive(true);
    EXPECT_EQ(Seen(*eye), (std::vector<engine::Transform*>{player}));
}

// Adds bodies that an overlap can find. Its Eye hides the one of the base fixture and takes no
// list, since the targets come from the colliders in range.
class ProceduralVisionTest : public VisionTest {
protected:
    /// A target with a sphere collider on `layer`.
    engine::Transform* Body(const std::string& name, const engine::Vector3& position, int layer) {
        engine::Transform* t = Target(name, position);
        t->GetGameObject().SetLayer(layer);
        // This collider makes the body findable, but it can also stop the sight line to the body's
        // own centre.
        t->GetGameObject().AddComponent<engine::SphereCollider>()->radius = 0.5f;
        return t;
    }
    ProceduralFieldOfView* Eye() {
        engine::GameObject* o = engine::GameObject::Create("Eye");
        o->SetActive(false);
        return o->AddComponent<ProceduralFieldOfView>();
    }
};

TEST_F(ProceduralVisionTest, FindsCollidersOnTheCullingLayerWithinItsRadius) {
    // Near is the only body that passes both filters: TooFar is on the right layer but out of
    // range, and OtherLayer is 6.08 m away but on layer 9.
    engine::Transform* near = Body("Near", {0, 0, 6}, 8);
    Body("TooFar", {0, 0, 14}, 8);
    Body("OtherLayer", {1, 0, 6}, 9);
    ProceduralFieldOfView* eye = Eye();
    eye->SetCullingLayer(engine::LayerMask::Of(8));
    engine.RunFrames(1);

    // The default obstacle mask holds every layer: the line to a collider's centre hits that collider first.
    eye->Check();
    EXPECT_TRUE(Seen(*eye).empty());

    // Takes the bodies' own layer out of the mask so that they no longer block themselves.
    // OtherLayer still counts as an obstacle but spans x 0.5 to 1.5, beside the line to Near.
    eye->SetObstacleLayer(engine::LayerMask::kAll & ~engine::LayerMask::Of(8));
    eye->Check();
    EXPECT_EQ(Seen(*eye), (std::vector<engine::Transform*>{near}));
    EXPECT_EQ(eye->GetViewAngle(), 140.0f);

    // A body with two colliders in range is seen once per collider.
    near->GetGameObject().AddComponent<engine::SphereCollider>()->center = {0, 1, 0};
    engine.RunFrames(1);
    eye->Check();
    // Code that counts visible targets has to expect such repeats, as the list is not reduced to
    // distinct transforms.
    EXPECT_EQ(Seen(*eye), (std::vector<engine::Transform*>{near, near}));
}

TEST_F(ProceduralVisionTest, ReportsNoLossBeforeItHasSeenSomething) {
    ProceduralFieldOfView* eye = Eye();
    int losses = 0;
    eye->AddTargetsBecomeInvisible([&] { ++losses; });
    // The fixed form would report a loss at this first check; here the scene holds no body, and
    // the callback has to stay silent.
    eye->GetGameObject().SetActive(true);
    engine.RunFrames(30);
    EXPECT_EQ(losses, 0);
}

} // namespace
} // namespace ai_test
