#pragma once
// The order the UI is drawn in, which is also the reverse of the order the pointer's hit test looks in.
//
// Canvases go back to front by sortingOrder; at equal order world-space canvases come first, then camera, then
// overlay ones, and then older canvases before newer. Inside a canvas, an element draws before its children and
// children in sibling order, so later siblings are on top. Inactive objects, disabled graphics and everything
// under a disabled nested canvas are left out.

#include "platform/ui/canvas/CanvasGroup.h"

#include <vector>

namespace engine {

class Canvas;
class Engine;
class Graphic;

/// One graphic in draw order, with what the canvas groups above it add up to.
struct GraphicVisit {
    Graphic* graphic = nullptr; ///< valid until the hierarchy changes
    CanvasGroup::Effect group;  ///< the groups from the graphic's object up
};

class UITraversal {
public:
    /// Enabled root canvases on active objects, back to front.
    static std::vector<Canvas*> RootCanvases(const Engine& engine);
    /// The graphics of `canvas`, back to front.
    static std::vector<GraphicVisit> Graphics(const Canvas& canvas);
};

} // namespace engine
