/*
 * Computes the rects and canvas maps of a whole tree and caches them in its nodes. Ensure compares
 * the root's cached generation and signature with the present state and calls Run only when they
 * differ. Run finishes the horizontal axis, then the vertical one, then the frames, and stores the
 * root's cache last. Each node is stamped with the pass number, which lets a root notice that
 * another tree's pass has overwritten one of its nodes.
 */
#include "platform/ui/canvas/LayoutPass.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/LayoutGeneration.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/SafeArea.h"
#include "platform/ui/canvas/UIScreen.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"

#include <bit>

namespace engine {

namespace {

// Incremented before use, so real passes start at 1 and Ensure can read a cached pass of 0 as
// never laid out.
std::uint64_t passCounter = 0;

void Mix(std::uint64_t& h, std::uint64_t v) {
    // Combines one word into the running hash; the multiply and shift spread every input bit.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
}

// Hashes the exact bits, so no tolerance hides a small change. 0 and -0 hash differently, which
// costs at most an extra pass.
void MixFloat(std::uint64_t& h, float f) {
    Mix(h, std::bit_cast<std::uint32_t>(f));
}

// Returns the first component of the type that is active and enabled, or null, so a disabled
// group, text or fitter counts as absent from layout.
template <class T> T* Enabled(const GameObject& go) {
    for (T* c : go.GetComponents<T>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

} // namespace

// Remembers the last canvas met on the way up, so an outer canvas replaces an inner one: for
// canvas A, panel, canvas B, label, the label's root is A. An ancestor without a RectTransform
// ends the walk, and a canvas above that gap is not found.
const RectTransform& LayoutPass::RootOf(const RectTransform& rect) {
    const RectTransform* top = &rect;
    const RectTransform* topCanvas = rect.GetComponent<Canvas>() ? &rect : nullptr;
    for (const Transform* t = rect.GetTransform().GetParent(); t; t = t->GetParent()) {
        const RectTransform* p = t->GetGameObject().GetComponent<RectTransform>();
        if (!p) break;
        top = p;
        if (p->GetComponent<Canvas>()) topCanvas = p;
    }
    return topCanvas ? *topCanvas : *top;
}

void LayoutPass::Ensure(const RectTransform& root) {
    const RectTransform::RootCache& cache = root.rootCache_;
    // The generation is compared first because it is a single number, whereas the signature walks
    // the tree. An up-to-date tree therefore still costs one walk for each read.
    if (cache.pass != 0 && cache.generation == detail::LayoutGeneration()) {
        bool stampsMatch = true;
        if (Signature(root, stampsMatch) == cache.signature && stampsMatch) return;
    }
    Run(root);
}

// Keeps hierarchy order and includes inactive children, which still get a rect; only GroupChildren
// leaves those out. The signature and all layout walks go through here, so they agree on which
// nodes belong to the tree.
std::vector<RectTransform*> LayoutPass::Children(const Context& ctx, const RectTransform& node) {
    std::vector<RectTransform*> out;
    const Transform& t = node.GetTransform();
    out.reserve(t.GetChildCount());
    for (std::size_t i = 0; i < t.GetChildCount(); ++i) {
        const GameObject& go = t.GetChild(i)->GetGameObject();
        RectTransform* rt = go.GetComponent<RectTransform>();
        if (!rt || go.IsDestroyRequested()) continue;
        if (!ctx.rootIsCanvas && go.GetComponent<Canvas>())
            continue; // a canvas below a plain tree is the root of its own layout
        out.push_back(rt);
    }
    return out;
}

// Reads the sizes that CalculateSizes stored for the same axis, so that walk must have visited the
// children before this is called.
std::vector<LayoutChild> LayoutPass::GroupChildren(const Context& ctx, const RectTransform& node, int axis) {
    std::vector<LayoutChild> out;
    for (RectTransform* rt : Children(ctx, node)) {
        const GameObject& go = rt->GetGameObject();
        if (!go.IsActiveInHierarchy()) continue;
        if (const LayoutElement* le = Enabled<LayoutElement>(go); le && le->GetIgnoreLayout()) continue;
        LayoutChild c;
        c.rect = rt;
        c.sizes = {rt->computed_.layoutMin[axis], rt->computed_.layoutPreferred[axis],
                   rt->computed_.layoutFlexible[axis]};
        // Once Drive has run, the anchors on this axis coincide and sizeDelta is the child's size
        // itself.
        c.ownSize = Axis(rt->sizeDelta_, axis);
        out.push_back(c);
    }
    return out;
}

std::uint64_t LayoutPass::Signature(const RectTransform& root, bool& stampsMatch) {
    // Only the root and rootIsCanvas are filled in, which is all that SignatureOf and Children
    // read. The walk can only turn stampsMatch false, so callers must start it at true.
    Context ctx;
    ctx.root = &root;
    ctx.rootIsCanvas = root.GetComponent<Canvas>() != nullptr;
    std::uint64_t h = 0xcbf29ce484222325ull;
    SignatureOf(ctx, root, h, stampsMatch);
    return h;
}

void LayoutPass::SignatureOf(const Context& ctx, const RectTransform& node, std::uint64_t& h, bool& stampsMatch) {
    // What the Transform and the hierarchy feed in without telling anybody: checked on every read.
    const Transform& t = node.GetTransform();
    if (node.computed_.pass != ctx.root->rootCache_.pass)
        stampsMatch = false; // laid out since by another tree: it moved out and back
    // Mixing in the address makes a replaced or reordered child change the hash even when its
    // values are equal.
    Mix(h, reinterpret_cast<std::uintptr_t>(&node));
    Mix(h, node.GetGameObject().IsActiveInHierarchy() ? 1u : 2u);
    // Only the parts of the Transform that ComputeFrames uses are hashed. The local position is
    // left out because the layout places elements by anchors and pivot instead.
    const Vector3& s = t.GetLocalScale();
    const Quaternion& q = t.GetLocalRotation();
    MixFloat(h, s.x);
    MixFloat(h, s.y);
    MixFloat(h, q.x);
    MixFloat(h, q.y);
    MixFloat(h, q.z);
    MixFloat(h, q.w);
    const std::vector<RectTransform*> children = Children(ctx, node);
    // The count separates trees that visit the same nodes in the same order: A with children B and
    // C gives counts 2, 0, 0, while A over B over C gives 1, 1, 0.
    Mix(h, children.size());
    for (const RectTransform* c : children)
        SignatureOf(ctx, *c, h, stampsMatch);
}

void LayoutPass::Run(const RectTransform& rootConst) {
    auto& root = const_cast<RectTransform&>(rootConst); // the cache is logically part of reading
    Context ctx;
    ctx.root = &root;
    const Canvas* canvas = root.GetComponent<Canvas>();
    ctx.rootIsCanvas = canvas != nullptr;
    ctx.screenSpace = canvas && canvas->GetRenderMode() != RenderMode::WorldSpace;
    ctx.scaleFactor = canvas ? canvas->GetScaleFactor() : 1.0f;
    // Written to catch NaN as well as zero and negative factors. The factor is a divisor here and
    // in ScreenToLocal, so it must be positive.
    if (!(ctx.scaleFactor > 0.0f)) ctx.scaleFactor = 1.0f;
    Vector2 screen(UIScreen::kDefaultWidth, UIScreen::kDefaultHeight);
    if (Engine* e = Engine::Current()) screen = e->GetService<UIScreen>().GetSize();
    ctx.screen[0] = screen.x;
    ctx.screen[1] = screen.y;
    ctx.pass = ++passCounter;

    for (int axis = 0; axis < 2; ++axis) {
        CalculateSizes(ctx, root, axis);
        SetSizes(ctx, root, axis, 0.0f, 0.0f, true);
    }
    ComputeFrames(ctx, root, Affine2D{}, true);

    RectTransform::RootCache& cache = root.rootCache_;
    cache.pass = ctx.pass;
    cache.screenSpace = ctx.screenSpace;
    cache.scaleFactor = ctx.scaleFactor;
    // Read after the walks, which write the fields directly and do not bump the counter
    // themselves.
    cache.generation = detail::LayoutGeneration();
    bool stampsMatch = true;
    // The flag is ignored here, since ComputeFrames has just stamped the nodes this walk visits.
    cache.signature = Signature(root, stampsMatch);
}

// Children go first because a layout group derives its own request from theirs.
void LayoutPass::CalculateSizes(const Context& ctx, RectTransform& node, int axis) {
    for (RectTransform* c : Children(ctx, node))
        CalculateSizes(ctx, *c, axis);

    const GameObject& go = node.GetGameObject();
    LayoutSizes s;
    // During the horizontal walk both values are still those of the previous pass; during the
    // vertical walk the width is already the new one.
    const Vector2 ownSize(node.computed_.size[0], node.computed_.size[1]);
    // Only one source is used, in the order group, text, image, so an image on an object with a
    // group adds nothing to its sizes. A LayoutElement is applied last and can override any of
    // them.
    if (const LayoutGroup* group = Enabled<LayoutGroup>(go))
        s = group->CalculateAlongAxis(GroupChildren(ctx, node, axis), axis, ownSize);
    else if (const Text* text = Enabled<Text>(go))
        s = text->GetLayoutSizes(axis, node.computed_.size[0]);
    else if (const Image* image = Enabled<Image>(go))
        s.preferred = Axis(image->GetNativeSize(), axis);
    if (const LayoutElement* le = Enabled<LayoutElement>(go)) s = le->Override(s, axis);
    node.computed_.layoutMin[axis] = s.min;
    node.computed_.layoutPreferred[axis] = s.preferred;
    node.computed_.layoutFlexible[axis] = s.flexible;
}

void LayoutPass::SetSizes(const Context& ctx, RectTransform& node, int axis, float parentMin, float parentSize,
                          bool isRoot) {
    RectTransform::Computed& out = node.computed_;
    const float pivot = Axis(node.pivot_, axis);
    if (isRoot && ctx.screenSpace) {
        // A screen-space root ignores its anchors: a screen 1600 pixels wide at factor 2 gives 800
        // units, and a pivot of 0.5 puts pivotPos at 400.
        out.size[axis] = ctx.screen[axis] / ctx.scaleFactor;
        out.min[axis] = 0.0f;
        out.pivotPos[axis] = out.size[axis] * pivot;
    } else {
        const GameObject& go = node.GetGameObject();
        if (!isRoot && Enabled<SafeArea>(go)) {
            // As fractions of the screen: meant for a child of a root that fills the screen.
            Rect safe(0.0f, 0.0f, ctx.screen[0], ctx.screen[1]);
            if (Engine* e = Engine::Current()) safe = e->GetService<UIScreen>().GetSafeArea();
            // The element's own anchors are overwritten: on a screen 2000 pixels high with a safe
            // area from 100 to 1900 they become 0.05 and 0.95. Writing the fields directly avoids
            // a generation bump, which would make every cached tree stale.
            SetAxis(node.anchorMin_, axis, Axis(safe.Min(), axis) / ctx.screen[axis]);
            SetAxis(node.anchorMax_, axis, Axis(safe.Max(), axis) / ctx.screen[axis]);
            SetAxis(node.anchoredPosition_, axis, 0.0f);
            SetAxis(node.sizeDelta_, axis, 0.0f);
        }
        if (const ContentSizeFitter* fit = Enabled<ContentSizeFitter>(go)) {
            const FitMode mode = fit->GetFit(axis);
            if (mode != FitMode::Unconstrained) {
                const float target = mode == FitMode::MinSize ? out.layoutMin[axis] : out.layoutPreferred[axis];
                const float span = Axis(node.anchorMax_, axis) - Axis(node.anchorMin_, axis);
                // Solves size = span * parentSize + sizeDelta for sizeDelta: a target of 120 with
                // span 0.5 in a parent of 200 gives 20, and ComputeAxisRect then arrives at 100 +
                // 20.
                SetAxis(node.sizeDelta_, axis, target - span * parentSize);
            }
        }
        ComputeAxisRect(node, axis, parentMin, parentSize);
    }

    // Must come after this node's size is known and before the recursion, which rebuilds each
    // child's rect from the anchors and sizeDelta that Drive writes here.
    PlaceChildren(ctx, node, axis);
    if (axis == 1) {
        // A grid filled column by column only knows its columns once its height is known: place the children
        // horizontally again. Their widths do not change, so nothing below them needs laying out again.
        PlaceChildren(ctx, node, 0);
    }
    const float size = out.size[axis];
    // A child's parent span is expressed in this node's frame, whose origin is the pivot: size 200
    // with pivot 0.5 gives a span starting at -100.
    for (RectTransform* c : Children(ctx, node))
        SetSizes(ctx, *c, axis, -size * pivot, size, false);
}

// For a parent span from -100 to 100 and anchors 0.25 and 0.75, the anchor lines are -50 and 50. A
// sizeDelta of -20 gives size 80; with pivot 0.5 and anchoredPosition 10, pivotPos is 10 and min
// is -30.
void LayoutPass::ComputeAxisRect(RectTransform& node, int axis, float parentMin, float parentSize) {
    RectTransform::Computed& out = node.computed_;
    const float pivot = Axis(node.pivot_, axis);
    const float anchorLo = parentMin + parentSize * Axis(node.anchorMin_, axis);
    const float anchorHi = parentMin + parentSize * Axis(node.anchorMax_, axis);
    out.size[axis] = anchorHi - anchorLo + Axis(node.sizeDelta_, axis);
    // Unclamped because a pivot may be any finite number, including one outside 0 to 1.
    out.pivotPos[axis] = Mathf::LerpUnclamped(anchorLo, anchorHi, pivot) + Axis(node.anchoredPosition_, axis);
    out.min[axis] = out.pivotPos[axis] - out.size[axis] * pivot;
}

void LayoutPass::PlaceChildren(const Context& ctx, RectTransform& node, int axis) {
    const LayoutGroup* group = Enabled<LayoutGroup>(node.GetGameObject());
    if (!group) return;
    const RectTransform::Computed& out = node.computed_;
    const std::vector<LayoutChild> children = GroupChildren(ctx, node, axis);
    const std::vector<ChildPlacement> placed = group->PlaceAlongAxis(children, axis, Vector2(out.size[0], out.size[1]));
    const float size = out.size[axis];
    const float parentMin = -size * Axis(node.pivot_, axis);
    // Placements are matched to children by index, and a child beyond the shorter list keeps the
    // fields it had.
    for (std::size_t i = 0; i < children.size() && i < placed.size(); ++i) {
        Drive(*children[i].rect, axis, placed[i]);
        // Needed for the second horizontal placement during the vertical walk, because no
        // horizontal SetSizes follows that would update the child's rect.
        ComputeAxisRect(*children[i].rect, axis, parentMin, size);
    }
}

void LayoutPass::Drive(RectTransform& child, int axis, const ChildPlacement& p) {
    // Anchors at the group's left (or top) edge make sizeDelta the size and anchoredPosition a plain offset.
    if (axis == 0) {
        child.anchorMin_.x = child.anchorMax_.x = 0.0f;
        child.anchoredPosition_.x = p.position + p.size * child.pivot_.x;
        child.sizeDelta_.x = p.size;
    } else {
        child.anchorMin_.y = child.anchorMax_.y = 1.0f;
        // Positions count down from the top while y points up, hence the sign: position 10, size
        // 40 and pivot 0.5 give -30, so the top edge lies 10 below the parent's.
        child.anchoredPosition_.y = -(p.position + p.size * (1.0f - child.pivot_.y));
        child.sizeDelta_.y = p.size;
    }
}

void LayoutPass::ComputeFrames(const Context& ctx, RectTransform& node, const Affine2D& parentToCanvas, bool isRoot) {
    RectTransform::Computed& out = node.computed_;
    const Vector2 pivotPos(out.pivotPos[0], out.pivotPos[1]);
    // A root's own rotation and scale are not applied here: a screen-space root fills the screen, and a world
    // root's Transform is applied whole when mapping to the world.
    const Affine2D local = isRoot ? Affine2D::Translation(pivotPos)
                                  : Affine2D::TranslateRotateScale(pivotPos, node.GetRotation(), node.GetScale());
    // The local map takes the node's pivot-centred frame to its parent's, so it is applied before
    // the parent's map.
    out.toCanvas = parentToCanvas * local;
    out.pass = ctx.pass;
    for (RectTransform* c : Children(ctx, node))
        ComputeFrames(ctx, *c, out.toCanvas, false);
}

} // namespace engine
