#pragma once
// What the window layer draws: every enabled canvas, back to front, each with its graphics back to front, with
// geometry already laid out and colours already combined (own colour x control tint x canvas-group alpha).
//
// Geometry is in screen pixels (origin bottom-left) for screen-space canvases and in world space for world-space
// ones. Text comes as styled runs with their final colours; the window layer shapes the glyphs with the real font
// inside the rectangle, at fontSize x scaleFactor pixels, aligned by `alignment`.

#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/graphics/Text.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct UIImageDraw {
    Sprite sprite;                                 ///< none: a plain colour
    ImageType type = ImageType::Simple;            ///< as on the Image
    FillMethod fillMethod = FillMethod::Radial360; ///< as on the Image
    float fillAmount = 1.0f;                       ///< 0..1
    int fillOrigin = 0;                            ///< as on the Image
    bool fillClockwise = true;                     ///< as on the Image
};

struct UIRawImageDraw {
    std::shared_ptr<Texture2D> texture;           ///< as on the RawImage
    std::shared_ptr<RenderTexture> renderTexture; ///< as on the RawImage; shown in place of `texture` when set
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};          ///< the part of the texture across the rectangle
};

struct UITextDraw {
    /// Runs with every colour resolved (the Text's colour where a run has none of its own).
    std::vector<TextRun> runs;
    /// Canvas units; multiply by the canvas's scaleFactor for pixels.
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;       ///< where the lines sit in the rectangle
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap; ///< whether lines wrap at the rectangle's width
    std::string font;                                   ///< font asset name
};

struct UIOutlineDraw {
    Color color; ///< the effect colour, alpha combined
    /// Canvas units.
    Vector2 distance;
};

struct UIDrawItem {
    /// Which of `image`, `rawImage` and `text` applies (other graphics draw as plain rectangles, as images).
    enum class Kind { Image, RawImage, Text };
    Kind kind = Kind::Image; ///< see Kind
    Handle<Graphic> graphic; ///< the component drawn
    /// Clockwise from the bottom-left.
    std::array<Vector3, 4> corners{};
    /// The graphic's colour x tint x group alpha.
    Color color;
    /// For images and raw images: the area to fill (the whole rectangle unless Filled), counter-clockwise.
    std::vector<Vector3> polygon;
    UIImageDraw image;                    ///< for Kind::Image
    UIRawImageDraw rawImage;              ///< for Kind::RawImage
    UITextDraw text;                      ///< for Kind::Text
    std::optional<UIOutlineDraw> outline; ///< when the object has an enabled Outline
};

struct UICanvasDraw {
    Handle<Canvas> canvas;                                  ///< the root canvas
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay; ///< how to place the geometry
    int sortingOrder = 0;                                   ///< as on the canvas
    /// Canvas units to pixels.
    float scaleFactor = 1.0f;
    Handle<GameObject> worldCamera; ///< for ScreenSpaceCamera canvases
    std::vector<UIDrawItem> items;  ///< back to front
};

class UIModel {
public:
    /// The draw list of every enabled root canvas of `engine`, back to front.
    static std::vector<UICanvasDraw> Build(const Engine& engine);
};

} // namespace engine
