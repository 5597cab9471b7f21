/*
 * Flattens the live UI into draw lists that can be read without walking the hierarchy. Build takes
 * the root canvases from UITraversal, then each canvas's graphics, and turns each graphic that has
 * a RectTransform into one item. Both lists keep the order UITraversal gives them, which is what
 * puts later items on top. Colours are resolved here once, and the Fill helpers add what only
 * images or texts need.
 */
#include "platform/ui/model/UIModel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Outline.h"
#include "platform/ui/model/UITraversal.h"

namespace engine {

namespace {

/// Maps a point of `rt`'s own frame to where the corners are (pixels or world).
Vector3 Place(const RectTransform& rt, const Canvas& canvas, Vector2 local) {
    const Vector2 p = rt.LocalToCanvas(local);
    if (canvas.GetRenderMode() == RenderMode::WorldSpace) return canvas.GetTransform().TransformPoint({p.x, p.y, 0.0f});
    // At a scale factor of 2, canvas point (100, 50) becomes pixel (200, 100).
    const float s = canvas.GetScaleFactor();
    return {p.x * s, p.y * s, 0.0f};
}

void FillImage(UIDrawItem& item, const Image& image, const RectTransform& rt, const Canvas& canvas) {
    item.image = {image.GetSprite(),     image.type,         image.GetFillMethod(), image.GetFillAmount(),
                  image.GetFillOrigin(), image.fillClockwise};
    // The fill points are in the rectangle's own frame, so each goes through Place to end up in
    // the same space as the item's corners.
    for (const Vector2& p : image.GetFillPolygon())
        item.polygon.push_back(Place(rt, canvas, p));
}

void FillText(UIDrawItem& item, const Text& text, const Color& tintAndGroup) {
    item.text.fontSize = text.GetResolvedFontSize();
    item.text.alignment = text.alignment;
    item.text.wrap = text.GetHorizontalOverflow();
    item.text.font = text.font;
    // Each run is a copy, so recolouring it and moving it out leaves the Text's own runs alone.
    for (TextRun run : text.GetRuns()) {
        // A run's own colour replaces the Text's, but the Text's alpha still fades it.
        const Color base =
            run.color ? Color(run.color->r, run.color->g, run.color->b, run.color->a * text.color.a) : text.color;
        // A run of alpha 0.5 in a Text of alpha 0.5, with tint alpha 1 and group alpha 0.5, ends
        // at 0.125.
        run.color = base * tintAndGroup;
        item.text.runs.push_back(std::move(run));
    }
}

} // namespace

std::vector<UICanvasDraw> UIModel::Build(const Engine& engine) {
    std::vector<UICanvasDraw> out;
    for (Canvas* canvas : UITraversal::RootCanvases(engine)) {
        UICanvasDraw draw;
        draw.canvas = canvas;
        draw.renderMode = canvas->GetRenderMode();
        draw.sortingOrder = canvas->sortingOrder;
        draw.scaleFactor = canvas->GetScaleFactor();
        draw.worldCamera = canvas->worldCamera;
        for (const GraphicVisit& v : UITraversal::Graphics(*canvas)) {
            const RectTransform* rt = v.graphic->GetRectTransform();
            if (!rt) continue;
            UIDrawItem item;
            item.graphic = v.graphic;
            item.corners = rt->GetWorldCorners();
            const Color tint = v.graphic->GetTint();
            // The group only fades: its alpha goes into the alpha channel and the tint's colour
            // channels stay as they are.
            const Color tintAndGroup(tint.r, tint.g, tint.b, tint.a * v.group.alpha);
            item.color = v.graphic->color * tintAndGroup;
            if (const auto* text = dynamic_cast<const Text*>(v.graphic)) {
                item.kind = UIDrawItem::Kind::Text;
                FillText(item, *text, tintAndGroup);
            } else if (const auto* image = dynamic_cast<const Image*>(v.graphic)) {
                FillImage(item, *image, *rt, *canvas);
            } else if (const auto* raw = dynamic_cast<const RawImage*>(v.graphic)) {
                item.kind = UIDrawItem::Kind::RawImage;
                item.rawImage = {raw->texture, raw->renderTexture, raw->uvRect};
                // Corners start bottom-left and run clockwise, so 0, 3, 2, 1 is bottom-left,
                // bottom-right, top-right, top-left: counter-clockwise, as the polygon must be.
                item.polygon = {item.corners[0], item.corners[3], item.corners[2], item.corners[1]};
            } else {
                // Any other graphic is a plain rectangle; the corners run clockwise, the polygon the other way.
                item.polygon = {item.corners[0], item.corners[3], item.corners[2], item.corners[1]};
            }
            if (const Outline* o = v.graphic->GetComponent<Outline>(); o && o->IsActiveAndEnabled()) {
                Color c = o->effectColor;
                // The item's alpha already contains the group's, so the group's is multiplied in
                // only on the other branch; either way the outline fades with its group exactly
                // once.
                c.a *= o->useGraphicAlpha ? item.color.a : v.group.alpha;
                item.outline = UIOutlineDraw{c, o->effectDistance};
            }
            draw.items.push_back(std::move(item));
        }
        out.push_back(std::move(draw));
    }
    return out;
}

} // namespace engine
