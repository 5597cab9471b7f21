/*
 * Turns canvases into coloured, textured triangles and draws them in batches, in the order of the
 * canvases and their items. Draw sets the state and projection for each canvas, and DrawElement
 * sends an item to DrawPolygon or DrawText, first as outline copies if it has an outline. Both
 * choose their texture through UseTexture before adding vertices, and a change of texture flushes
 * what is queued. That keeps later items on top while neighbours sharing a texture go out
 * together.
 */
#include "platform/window/gl/UiRenderer.h"

#include "platform/render/material/RenderTexture.h"
#include "platform/render/material/Texture2D.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/window/TextMesher.h"
#include "platform/window/gl/GlApi.h"
#include "platform/window/gl/GlBatch.h"
#include "platform/window/gl/GlResources.h"
#include "platform/window/gl/GlShaders.h"
#include "platform/window/gl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// The rectangle of an item as a parallelogram: origin at its bottom-left corner, `u` along its bottom edge, `v` up
/// its left edge, and its size in canvas units.
struct Frame {
    Vector3 origin, u, v;
    Vector2 box;

    // Maps canvas units from the bottom-left corner to a point in space: x = 50 in a box 200 wide
    // lies a quarter along `u`. A side of zero length maps to the origin's edge instead of
    // dividing by zero.
    Vector3 At(float x, float y) const {
        const float s = box.x != 0.0f ? x / box.x : 0.0f;
        const float t = box.y != 0.0f ? y / box.y : 0.0f;
        return origin + u * s + v * t;
    }
    /// (s, t) in 0..1 of a point on the rectangle's plane.
    Vector2 Local(const Vector3& p) const {
        // Solves p - origin = s * u + t * v through dot products, which also works for skewed or
        // tilted rectangles. With u = (4, 0, 0), v = (0, 2, 0) and a difference of (1, 1, 0), the
        // determinant is 64 and the result (0.25, 0.5).
        const Vector3 d = p - origin;
        const float uu = Vector3::Dot(u, u), uv = Vector3::Dot(u, v), vv = Vector3::Dot(v, v);
        const float det = uu * vv - uv * uv;
        // A rectangle collapsed to a line or point has no unique answer, so (0, 0) is returned.
        if (std::abs(det) < 1e-12f) return {};
        const float du = Vector3::Dot(d, u), dv = Vector3::Dot(d, v);
        return {(du * vv - dv * uv) / det, (dv * uu - du * uv) / det};
    }
};

// Corners 0, 1 and 3 are bottom-left, top-left and bottom-right. The size comes from the
// RectTransform if the graphic still has one.
Frame FrameOf(const UIDrawItem& item, float scaleFactor) {
    Frame f;
    f.origin = item.corners[0];
    f.u = item.corners[3] - item.corners[0];
    f.v = item.corners[1] - item.corners[0];
    const Graphic* g = item.graphic.Get();
    const RectTransform* rt = g ? g->GetRectTransform() : nullptr;
    if (rt) {
        f.box = rt->GetSize();
    } else {
        // Otherwise the size is taken from the edge lengths: 300 pixels at a scale factor of 1.5
        // are 200 canvas units. A factor of zero or less counts as 1.
        const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
        f.box = {f.u.Magnitude() / s, f.v.Magnitude() / s};
    }
    return f;
}

// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise with y up.
float Cross(const Vector2& a, const Vector2& b, const Vector2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// `orient` flips the signs for clockwise polygons. Points on an edge don't count as inside, so a
// repeated corner doesn't block an ear.
bool Inside(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c, float orient) {
    return orient * Cross(a, b, p) > 0.0f && orient * Cross(b, c, p) > 0.0f && orient * Cross(c, a, p) > 0.0f;
}

/// Triangles (index triples) of a simple polygon, by ear clipping; fills that sweep past half a turn are concave.
std::vector<int> Triangulate(const std::vector<Vector2>& pts) {
    std::vector<int> out;
    const int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    // The sign of the polygon's area gives its winding, so either direction is accepted.
    float area = 0.0f;
    for (int i = 0; i < n; ++i)
        area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
    const float orient = area >= 0.0f ? 1.0f : -1.0f;
    std::vector<int> left(n);
    for (int i = 0; i < n; ++i)
        left[i] = i;
    while (left.size() > 3) {
        const int m = static_cast<int>(left.size());
        bool clipped = false;
        for (int i = 0; i < m && !clipped; ++i) {
            const int a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
            // Corners that bend inwards or are flat can't be ears.
            if (orient * Cross(pts[a], pts[b], pts[c]) <= 1e-9f) continue;
            bool ear = true;
            for (int k : left)
                if (k != a && k != b && k != c && Inside(pts[k], pts[a], pts[b], pts[c], orient)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            // Each ear removes one point and adds one triangle: a pentagon loses two ears and its
            // last three points make the third triangle.
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + i);
            clipped = true;
        }
        if (!clipped) break; // only collinear points are left
    }
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

} // namespace

UiRenderer::UiRenderer(GlResources& resources, GlBatch& batch, GlyphAtlas& atlas)
    : resources_(resources), batch_(batch), atlas_(atlas),
      program_(std::make_unique<GlProgram>("ui", shaders::kBatchVertex, shaders::kBatchFragment)) {}

// Whatever Load returns is kept under the name, so an image is requested once and not for each
// frame.
const std::shared_ptr<Texture2D>& UiRenderer::SpriteTexture(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) it = sprites_.emplace(name, Texture2D::Load(name)).first;
    return it->second;
}

// Must be called before the vertices that need the texture are added, as the queued ones still go
// out with the old one. 0 stands for the plain white texture.
void UiRenderer::UseTexture(unsigned texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void UiRenderer::Flush() {
    if (batch_.Empty()) return;
    const GlApi& gl = Gl();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture_ == 0 ? resources_.WhiteTexture() : texture_);
    batch_.DrawTriangles();
}

void UiRenderer::Draw(const std::vector<UICanvasDraw>& canvases, int width, int height,
                      const Matrix4x4* worldViewProj) {
    if (canvases.empty()) return;
    const GlApi& gl = Gl();
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendEquation(GL_FUNC_ADD);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
    program_->Use();
    program_->Set("uTexture", 0);
    program_->Set("uTint", Color::White());
    // Screen canvases have their corners in pixels, with (0, 0) at the bottom left of the target.
    const Matrix4x4 pixels =
        Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    texture_ = 0;
    batch_.Clear();
    for (const UICanvasDraw& canvas : canvases) {
        const bool screenSpace = canvas.renderMode != RenderMode::WorldSpace;
        if (!screenSpace && !worldViewProj) continue;
        // Queued triangles belong to the previous canvas and have to be drawn before the matrix
        // and depth test change.
        Flush();
        if (screenSpace) {
            gl.Disable(GL_DEPTH_TEST);
            program_->Set("uViewProj", pixels);
        } else {
            // World canvases are hidden by nearer scene geometry. As depth isn't written, their
            // own items still cover each other in drawing order.
            gl.Enable(GL_DEPTH_TEST);
            gl.DepthFunc(GL_LEQUAL);
            program_->Set("uViewProj", *worldViewProj);
        }
        for (const UIDrawItem& item : canvas.items)
            DrawElement(item, canvas, screenSpace);
    }
    Flush();
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
}

void UiRenderer::DrawElement(const UIDrawItem& item, const UICanvasDraw& canvas, bool screenSpace) {
    const Frame frame = FrameOf(item, canvas.scaleFactor);
    std::vector<Vector2> offsets;
    if (item.outline) {
        const float dx = std::abs(item.outline->distance.x), dy = std::abs(item.outline->distance.y);
        // The outline is four copies of the shape, one towards each corner, drawn before the item
        // so that it ends up on top of them.
        offsets = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    }
    for (const Vector2& o : offsets) {
        // Turns the distance in canvas units into a vector in space for polygons. Text is laid out
        // in canvas units and takes the distance as it is.
        const Vector3 shift = frame.At(o.x, o.y) - frame.origin;
        if (item.kind == UIDrawItem::Kind::Text)
            DrawText(item, canvas, screenSpace, o, &item.outline->color);
        else
            DrawPolygon(item, shift, item.outline->color);
    }
    if (item.kind == UIDrawItem::Kind::Text)
        DrawText(item, canvas, screenSpace, {}, nullptr);
    else
        DrawPolygon(item, {}, item.color);
}

Rect UiRenderer::UseSpriteTexture(const Sprite& sprite) {
    const std::shared_ptr<Texture2D>& texture = sprite.IsNone() ? nullptr : SpriteTexture(sprite.texture);
    UseTexture(texture ? resources_.GetTexture(texture.get(), texture) : 0);
    // A sprite without a usable rectangle shows the whole texture.
    if (!texture || sprite.rect.width <= 0.0f || sprite.rect.height <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->GetWidth()), h = static_cast<float>(texture->GetHeight());
    // Pixels to fractions of the texture: x = 32 in a texture 128 wide is 0.25.
    return {sprite.rect.x / w, sprite.rect.y / h, sprite.rect.width / w, sprite.rect.height / h};
}

Rect UiRenderer::UseRawTexture(const UIRawImageDraw& raw) {
    if (raw.renderTexture)
        UseTexture(resources_.GetTarget(*raw.renderTexture, raw.renderTexture).colorTexture);
    else
        UseTexture(raw.texture ? resources_.GetTexture(raw.texture.get(), raw.texture) : 0);
    return raw.uvRect;
}

void UiRenderer::DrawPolygon(const UIDrawItem& item, const Vector3& offset, const Color& color) {
    if (item.polygon.size() < 3 || color.a <= 0.0f) return;
    // The scale factor doesn't matter here, because Local uses the edges and not the size.
    const Frame frame = FrameOf(item, 1.0f);
    const Rect part =
        item.kind == UIDrawItem::Kind::RawImage ? UseRawTexture(item.rawImage) : UseSpriteTexture(item.image.sprite);
    std::vector<Vector2> local;
    local.reserve(item.polygon.size());
    for (const Vector3& p : item.polygon)
        local.push_back(frame.Local(p));
    std::vector<std::uint32_t> index;
    for (std::size_t i = 0; i < item.polygon.size(); ++i) {
        // Coordinates follow the point's place in the full rectangle, so a partly filled image is
        // cut off rather than squeezed. The outline's offset is left out, which gives its copies
        // the same picture.
        const Vector2 uv{part.x + local[i].x * part.width, part.y + local[i].y * part.height};
        index.push_back(batch_.AddVertex(item.polygon[i] + offset, uv, color));
    }
    const std::vector<int> tris = Triangulate(local);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        batch_.AddTriangle(index[tris[i]], index[tris[i + 1]], index[tris[i + 2]]);
}

void UiRenderer::DrawText(const UIDrawItem& item, const UICanvasDraw& canvas, bool screenSpace, const Vector2& offset,
                          const Color* overrideColor) {
    const Frame frame = FrameOf(item, canvas.scaleFactor);
    if (frame.box.x <= 0.0f || frame.box.y <= 0.0f) return;
    TextBlockRequest request;
    request.runs = &item.text.runs;
    request.font = item.text.font;
    request.fontSize = static_cast<float>(item.text.fontSize);
    request.box = frame.box;
    request.alignment = item.text.alignment;
    request.wrap = item.text.wrap == HorizontalWrapMode::Wrap;
    request.color = item.color;
    const PlacedText placed = TextMesher::Place(request, atlas_.Fonts(), lineHeight_);
    if (placed.glyphs.empty()) return;
    // Length in space of one canvas unit, which on a screen canvas is its size in pixels. The
    // check above rules out a zero width.
    const float pixelsPerUnit = frame.u.Magnitude() / frame.box.x;
    // Axis-aligned screen text lands on whole pixels, so the glyphs stay sharp.
    const bool snap = screenSpace && std::abs(frame.u.y) < 1e-3f && std::abs(frame.v.x) < 1e-3f;
    UseTexture(atlas_.Texture());
    for (const PlacedGlyph& g : placed.glyphs) {
        const Color color = overrideColor ? *overrideColor : g.color;
        if (color.a <= 0.0f || g.codepoint < 0x20) continue;
        // Screen glyphs are rasterised at the size they appear. World text has no fixed size on
        // screen and uses one common raster size.
        const float raster = screenSpace ? g.size * pixelsPerUnit : kWorldTextPixels;
        const AtlasGlyph& a = atlas_.Get(g.face, g.codepoint, raster);
        if (!a.visible) continue;
        // A size of 20 units at 1.5 pixels per unit is rasterised at 30, so k is 2/3 and a bitmap
        // 15 pixels wide covers 10 units, again 15 pixels on screen.
        const float k = g.size / std::max(1.0f, std::round(raster)); // atlas pixels to canvas units
        float x0 = g.pen.x + offset.x + a.left * k, y0 = g.pen.y + offset.y + a.bottom * k;
        if (snap) {
            // At 1.5 pixels per unit, 10.2 is pixel 15.3, which rounds to 15 and gives 10. The far
            // corner is derived from the result, so the glyph moves without changing size.
            x0 = std::round(x0 * pixelsPerUnit) / pixelsPerUnit;
            y0 = std::round(y0 * pixelsPerUnit) / pixelsPerUnit;
        }
        const float x1 = x0 + a.width * k, y1 = y0 + a.height * k;
        const float shear = g.italic ? 0.2f : 0.0f; // slanted in place of an italic face
        // The slant is measured from the pen's height: a point 10 units above it moves 2 to the
        // right, and parts below it move left.
        const float lean0 = shear * (y0 - g.pen.y), lean1 = shear * (y1 - g.pen.y);
        const Vector3 corners[4] = {frame.At(x0 + lean0, y0), frame.At(x0 + lean1, y1), frame.At(x1 + lean1, y1),
                                    frame.At(x1 + lean0, y0)};
        const Vector2 uvs[4] = {{a.u0, a.v0}, {a.u0, a.v1}, {a.u1, a.v1}, {a.u1, a.v0}};
        batch_.AddQuad(corners, uvs, color);
    }
    // Glyphs added to the atlas while placing must reach the texture before the batch draws.
    atlas_.Texture();
}

} // namespace engine
