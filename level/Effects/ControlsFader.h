#pragma once
// Fades the touch-control images out and in with a reference image: while the reference is partly transparent the
// controls fade out, once it is opaque again they fade back in (0.7 s either way). The kill camera hides the control
// canvases altogether.

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"

#include <array>

namespace engine {
class Canvas;
class Image;
} // namespace engine

namespace Quorvane {

class ControlsFader : public engine::Behaviour {
public:
    /// Seconds each fade takes.
    static constexpr float kFadeSeconds = 0.7f;

    /// The first fader created while no live one exists; the kill camera reaches it here.
    static inline engine::PerEngine<engine::Handle<ControlsFader>> Instance;

    /// The image whose alpha drives the fade (designer-set).
    engine::Handle<engine::Image> referenceImage;
    /// The reference's alpha as last read.
    float referenceImageAlpha = 1.0f;
    /// The eight control images that fade (empty slots are skipped).
    std::array<engine::Handle<engine::Image>, 8> controllsToFade{};
    /// Canvas of the buttons; disabled by DeactivateAllControllss.
    engine::Handle<engine::Canvas> controlsCanvas;
    /// Canvas of the joystick; its object is deactivated by DeactivateAllControllss.
    engine::Handle<engine::Canvas> joystickCanvas;
    /// True while the controls are shown (faded in).
    bool fadOut = true;

    /// Takes Instance when no live fader holds it.
    void Awake() override;
    /// Reads the reference's alpha and starts a fade out (below 1 while shown) or in (1 or more while hidden).
    void Update() override;

    /// Deactivates the joystick canvas's object and disables the controls canvas.
    void DeactivateAllControllss();
    /// Activates the joystick canvas's object and enables the controls canvas.
    void ActivateAllControlls();

    static void RegisterType();

private:
    void FadeControls(float alpha);
};

} // namespace Quorvane
