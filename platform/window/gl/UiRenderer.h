#pragma once
// Draws the retained UI's draw list: images as their fill polygons (plain colour or a sprite's part of a texture),
// raw images as their rectangle showing a texture or a render texture, texts as glyph quads from the atlas, outlines
// as offset copies behind. Screen-space canvases are drawn in screen pixels over everything; world-space canvases
// with the main camera, against the scene's depth.
//
// Needs the window's context current from construction to destruction.

#include "platform/math/Matrix4x4.h"
#include "platform/ui/model/UIModel.h"
#include "platform/window/gl/GlProgram.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontLibrary;
class GlBatch;
class GlResources;
class GlyphAtlas;
class Texture2D;

class UiRenderer {
public:
    /// Pixels per em that world-space text is rasterised at.
    static constexpr float kWorldTextPixels = 48.0f;

    /// Draws with these, which must outlive it.
    UiRenderer(GlResources& resources, GlBatch& batch, GlyphAtlas& atlas);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws `canvases` in order onto the bound target of `width` x `height` pixels. `worldViewProj` places
    /// world-space canvases (null: they are skipped, as when no camera draws to the screen).
    void Draw(const std::vector<UICanvasDraw>& canvases, int width, int height, const Matrix4x4* worldViewProj);
    /// The text line height in em; the UI's layout must use the same (FontMetrics' ratio).
    void SetLineHeight(float em) { lineHeight_ = em; }

private:
    void DrawElement(const UIDrawItem& item, const UICanvasDraw& canvas, bool screenSpace);
    void DrawPolygon(const UIDrawItem& item, const Vector3& offset, const Color& color);
    void DrawText(const UIDrawItem& item, const UICanvasDraw& canvas, bool screenSpace, const Vector2& offset,
                  const Color* overrideColor);
    /// Switches the batch to `texture`, drawing what it holds first.
    void UseTexture(unsigned texture);
    /// Switches to a sprite's texture (white for none); returns its part in texture coordinates.
    Rect UseSpriteTexture(const Sprite& sprite);
    /// Switches to a raw image's render texture, else its texture (white for neither); returns its uvRect.
    Rect UseRawTexture(const UIRawImageDraw& raw);
    void Flush();
    const std::shared_ptr<Texture2D>& SpriteTexture(const std::string& name);

    GlResources& resources_;
    GlBatch& batch_;
    GlyphAtlas& atlas_;
    float lineHeight_ = 1.2f;
    std::unique_ptr<GlProgram> program_;
    unsigned texture_ = 0;
    std::map<std::string, std::shared_ptr<Texture2D>> sprites_; // null: the name did not load (reported once)
};

} // namespace engine
