#pragma once
// An engine with an open window on SDL's offscreen driver (Mesa's software OpenGL through EGL, no display needed),
// helpers that build the usual objects, and checks on pixels of the frame read back from the GPU.

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gui/Gui.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Light.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/PrimitiveObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/window/sdl/WindowBackend.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cmath>

#include <cstdlib>
#include <functional>
#include <string>

namespace engine::test {

/// Reddish: red clearly above green and blue.
inline bool Reddish(Color32 c) {
    return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b;
}
inline bool Greenish(Color32 c) {
    return c.g > 90 && c.g > 2 * c.r && c.g > 2 * c.b;
}
inline bool Bluish(Color32 c) {
    return c.b > 90 && c.b > 2 * c.r && c.b > 2 * c.g;
}
/// Grey: the channels within a few steps of each other.
inline bool Greyish(Color32 c) {
    return std::abs(c.r - c.g) <= 8 && std::abs(c.g - c.b) <= 8 && std::abs(c.r - c.b) <= 8;
}
/// Within `tolerance` (0..255) of `expected` on every channel but alpha.
inline bool Near(Color32 c, const Color& expected, int tolerance = 12) {
    const Color32 e = expected.ToColor32();
    return std::abs(c.r - e.r) <= tolerance && std::abs(c.g - e.g) <= tolerance && std::abs(c.b - e.b) <= tolerance;
}

inline std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// The source tree's assets folder.
inline std::string AssetsDir() {
    return (test::SourceDir() / "assets").string();
}

/// An immediate-mode GUI window drawn every frame at a fixed rect (GUI pixels, origin top-left).
class GuiPanel : public Behaviour {
public:
    Rect rect{170.0f, 10.0f, 140.0f, 70.0f};
    void OnGUI() override {
        if (Gui::BeginWindow("Stats", rect)) Gui::Label("frame time");
        Gui::EndWindow();
    }
};

/// The objects of the fixture scene.
struct FixtureScene {
    Camera* camera = nullptr;
    MeshRenderer* floor = nullptr;
    MeshRenderer* cube = nullptr;
    MeshRenderer* sphere = nullptr;
    MeshRenderer* cylinder = nullptr;
    Light* sun = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* label = nullptr;
    RectTransform* button = nullptr;
    RectTransform* buttonLabel = nullptr;
};

class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    /// What the camera clears to: a colour no scene object or UI element uses.
    static constexpr Color kBackground{0.1f, 0.15f, 0.3f, 1.0f};

    WindowTest() {
        // Before SDL starts: the offscreen driver draws without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::SetStderrEnabled(false);
    }
    ~WindowTest() override { Log::SetStderrEnabled(true); }

    void SetUp() override {
        Open([this](WindowOptions& o) { AdjustOptions(o); });
    }
    /// Lets a suite open the window differently.
    virtual void AdjustOptions(WindowOptions&) {}

    /// Opens the window; skips the test when this machine can make no GL context at all.
    void Open(const std::function<void(WindowOptions&)>& adjust) {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.assetsDir = AssetsDir();
        if (adjust) adjust(options);
        if (!WindowBackend::Start(engine, options))
            GTEST_SKIP() << "no OpenGL 3.3 context could be made with SDL's offscreen driver (EGL, Mesa): "
                         << LastError();
    }

    std::string LastError() const {
        const auto errors = log.Messages(LogType::Error);
        return errors.empty() ? std::string("no reason was logged") : errors.back();
    }

    WindowBackend& Backend() { return engine.GetService<WindowBackend>(); }

    /// A main camera at `position` looking at `target`, clearing to kBackground.
    Camera* MakeCamera(const Vector3& position, const Vector3& target) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(std::string(Camera::kMainCameraTag));
        go->GetTransform().SetPosition(position);
        go->GetTransform().LookAt(target);
        Camera* camera = go->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kBackground;
        return camera;
    }

    /// A primitive at `position` with its own lit material of `color`.
    MeshRenderer* MakePrimitive(PrimitiveType type, const Vector3& position, const Color& color,
                                const std::string& name) {
        GameObject* go = CreatePrimitiveObject(type);
        go->SetName(name);
        go->GetTransform().SetPosition(position);
        auto* r = go->GetComponent<MeshRenderer>();
        r->GetMaterial().SetColor(color);
        return r;
    }

    /// A directional light turned by `euler` degrees.
    Light* MakeSun(const Vector3& euler, LightShadows shadows = LightShadows::None) {
        GameObject* go = GameObject::Create("Sun");
        go->GetTransform().SetEulerAngles(euler);
        Light* light = go->AddComponent<Light>();
        light->type = LightType::Directional;
        light->shadows = shadows;
        return light;
    }

    /// A UI element under `parent`, anchored and pivoted at its parent's top-left (`offset` pixels right and down)
    /// or stretched over the parent less `inset` pixels on each side when `size` is zero.
    RectTransform* MakeRect(Component& parent, const std::string& name, Vector2 offset, Vector2 size,
                            float inset = 0.0f) {
        GameObject* go = GameObject::Create(name);
        RectTransform* rt = go->AddComponent<RectTransform>();
        go->GetTransform().SetParent(&parent.GetTransform(), false);
        if (size.x > 0.0f) {
            rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rt->SetPivot({0.0f, 1.0f});
            rt->SetAnchoredPosition({offset.x, -offset.y});
            rt->SetSizeDelta(size);
        } else {
            rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rt->SetSizeDelta({-2.0f * inset, -2.0f * inset});
        }
        return rt;
    }

    Text* AddText(RectTransform& rt, const std::string& text, const Color& color, int size) {
        Text* t = rt.GetGameObject().AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(size);
        t->color = color;
        return t;
    }

    static constexpr Color kPanel{0.95f, 0.75f, 0.2f, 1.0f};
    static constexpr Color kLabel{0.05f, 0.05f, 0.05f, 1.0f};
    static constexpr Color kButton{0.2f, 0.8f, 0.8f, 1.0f};

    /// A lit floor with a red cube, a green sphere and a blue cylinder on it, a sun casting hard shadows, a UI panel
    /// with a label and a button at the top-left, and a GUI window at the top-right.
    FixtureScene BuildFixtureScene() {
        FixtureScene s;
        s.camera = MakeCamera({0.0f, 3.0f, -7.0f}, {0.0f, 0.5f, 0.0f});
        s.floor = MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor");
        s.cube = MakePrimitive(PrimitiveType::Cube, {-1.8f, 0.5f, 0.0f}, Color::Red(), "Cube");
        s.sphere = MakePrimitive(PrimitiveType::Sphere, {0.0f, 0.5f, 0.0f}, Color::Green(), "Sphere");
        s.cylinder = MakePrimitive(PrimitiveType::Cylinder, {1.8f, 1.0f, 0.0f}, Color::Blue(), "Cylinder");
        s.sun = MakeSun({45.0f, 60.0f, 0.0f}, LightShadows::Hard);

        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        Canvas* canvas = canvasObject->AddComponent<Canvas>();
        s.panel = MakeRect(*canvas, "Panel", {10.0f, 10.0f}, {140.0f, 90.0f});
        s.panel->GetGameObject().AddComponent<Image>()->color = kPanel;
        s.label = MakeRect(*s.panel, "Label", {8.0f, 6.0f}, {124.0f, 30.0f});
        AddText(*s.label, "Hello", kLabel, 22);
        s.button = MakeRect(*s.panel, "Button", {8.0f, 46.0f}, {124.0f, 36.0f});
        s.button->GetGameObject().AddComponent<Image>()->color = kButton;
        s.button->GetGameObject().AddComponent<Button>();
        s.buttonLabel = MakeRect(*s.button, "Caption", {}, {}, 2.0f);
        AddText(*s.buttonLabel, "Play", kLabel, 18)->alignment = TextAnchor::MiddleCenter;

        GameObject::Create("Gui")->AddComponent<GuiPanel>();
        return s;
    }

    /// Where a world point shows on the screen, pixels from the bottom-left.
    static Vector2 OnScreen(const Camera& camera, const Vector3& world) {
        const Vector3 p = camera.WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    /// The pixel at a screen position of the last frame.
    Color32 PixelAt(const FrameImage& image, Vector2 p) const {
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    /// How many pixels of the last frame's box (pixels from the bottom-left) pass `test`.
    static int Count(const FrameImage& image, int x0, int y0, int x1, int y1,
                     const std::function<bool(Color32)>& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(image.At(x, y)) ? 1 : 0;
        return n;
    }

    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
};

} // namespace engine::test
