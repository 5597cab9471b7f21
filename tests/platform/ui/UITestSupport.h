/*
 * Gives UI tests a fixture that makes canvases, rects and images and reaches the screen and event
 * services, plus checks that compare values within a tolerance. The make functions build on each
 * other: MakeImage calls MakeRect, which parents a new object and then applies a Placement. They
 * return references to components of objects in the scene, so the caller owns nothing and must not
 * use a reference after its object is gone.
 */
#pragma once
// A headless engine with a 1280 x 720 screen, and helpers that build canvases and elements in a line.

#include "tests/platform/core/EngineFixture.h"

#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/UIScreen.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine::test {

/// Where an element goes in its parent.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
};

inline Placement Centered(Vector2 position, Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}
// A size of zero fills the parent here, because MakeRect hands it to SetSizeDelta, which counts
// from the span between the anchors.
inline Placement Stretched() {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}};
}

inline void ExpectRect(const Rect& actual, const Rect& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString();
    EXPECT_NEAR(actual.width, expected.width, tol) << actual.ToString();
    EXPECT_NEAR(actual.height, expected.height, tol) << actual.ToString();
}

inline void ExpectVec(Vector2 actual, Vector2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString();
}

// The tolerance is finer than for rectangles and points because colour channels run from 0 to 1,
// not over hundreds of pixels.
inline void ExpectColor(const Color& actual, const Color& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tol) << actual.ToString();
    EXPECT_NEAR(actual.g, expected.g, tol) << actual.ToString();
    EXPECT_NEAR(actual.b, expected.b, tol) << actual.ToString();
    EXPECT_NEAR(actual.a, expected.a, tol) << actual.ToString();
}

/// The centre of an element on the screen, in pixels.
inline Vector2 ScreenCentre(const RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite each other, so their mean is the centre whatever the
    // pivot.
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

class UITest : public EngineTest {
protected:
    UIScreen& Screen() { return engine.GetService<UIScreen>(); }
    EventSystem& Events() { return engine.GetService<EventSystem>(); }

    /// A screen-space overlay canvas at the scene root.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return *c;
    }

    RectTransform& MakeRect(Component& parent, const std::string& name, const Placement& p = {}) {
        GameObject* go = GameObject::Create(name);
        RectTransform* rt = go->AddComponent<RectTransform>();
        go->GetTransform().SetParent(&parent.GetTransform(), false);
        // The placement follows the parenting because anchors are fractions of the parent's
        // rectangle.
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetAnchoredPosition(p.position);
        rt->SetSizeDelta(p.size);
        return *rt;
    }

    Image& MakeImage(Component& parent, const std::string& name, const Placement& p = {}) {
        return *MakeRect(parent, name, p).GetGameObject().AddComponent<Image>();
    }
};

} // namespace engine::test
