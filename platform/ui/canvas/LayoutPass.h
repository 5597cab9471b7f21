#pragma once
// The layout of one tree of RectTransforms, from its root down. Used by RectTransform; nothing else calls it.
//
// Each axis is laid out on its own, the horizontal one first so that the vertical one can use the widths (text
// that wraps): a post-order walk collects what every element asks for (min, preferred, flexible), then a pre-order
// walk sizes each element from its parent and lets layout groups place its children. A last walk composes the
// frames (pivot, rotation, scale) into maps to canvas units.

#include "platform/ui/canvas/Affine2D.h"
#include "platform/ui/layout/LayoutTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

class LayoutPass {
public:
    /// The root whose pass lays `rect` out: the topmost canvas above it (or itself), else the topmost
    /// RectTransform of its unbroken chain of parents.
    static const RectTransform& RootOf(const RectTransform& rect);
    /// Brings the cached layout of the tree under `root` up to date.
    static void Ensure(const RectTransform& root);

private:
    struct Context {
        const RectTransform* root = nullptr;
        bool rootIsCanvas = false;
        bool screenSpace = false;
        float scaleFactor = 1.0f;
        float screen[2] = {0.0f, 0.0f};
        std::uint64_t pass = 0;
    };

    static void Run(const RectTransform& root);
    static std::uint64_t Signature(const RectTransform& root, bool& stampsMatch);
    static void SignatureOf(const Context& ctx, const RectTransform& node, std::uint64_t& hash, bool& stampsMatch);
    /// The children laid out with `node`: those with a RectTransform, except canvases under a non-canvas root.
    static std::vector<RectTransform*> Children(const Context& ctx, const RectTransform& node);
    /// The children a layout group on `node` places along `axis`: active, not ignoring layout.
    static std::vector<LayoutChild> GroupChildren(const Context& ctx, const RectTransform& node, int axis);
    static void CalculateSizes(const Context& ctx, RectTransform& node, int axis);
    static void SetSizes(const Context& ctx, RectTransform& node, int axis, float parentMin, float parentSize,
                         bool isRoot);
    /// Places `node` on `axis` inside a parent spanning [parentMin, parentMin + parentSize] of its own frame.
    static void ComputeAxisRect(RectTransform& node, int axis, float parentMin, float parentSize);
    /// Lets a layout group on `node` place its children along `axis`.
    static void PlaceChildren(const Context& ctx, RectTransform& node, int axis);
    static void Drive(RectTransform& child, int axis, const ChildPlacement& placement);
    static void ComputeFrames(const Context& ctx, RectTransform& node, const Affine2D& parentToCanvas, bool isRoot);
};

} // namespace engine
