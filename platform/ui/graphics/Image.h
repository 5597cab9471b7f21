#pragma once
// A sprite (or a plain colour) covering its RectTransform, whole or filled part-way.

#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/ui/graphics/FillGeometry.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Sprite.h"

#include <vector>

namespace engine {

enum class ImageType {
    Simple, ///< the whole rectangle
    Filled  ///< the part fillAmount selects, by fillMethod
};

class Image : public Graphic, public ISerializationCallbacks {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Whole, or filled part-way.
    ImageType type = ImageType::Simple;
    /// Direction of the radial fills.
    bool fillClockwise = true;

    /// The picture; none draws the plain colour.
    const Sprite& GetSprite() const { return sprite_; }
    /// Changes the sprite; its size is the image's preferred size in layout groups.
    void SetSprite(Sprite sprite);

    /// How a Filled image fills.
    FillMethod GetFillMethod() const { return fillMethod_; }
    /// Changes the fill method; an origin the new method does not have becomes 0.
    void SetFillMethod(FillMethod method);
    /// Index into the method's origin enum (OriginHorizontal, OriginVertical, Origin90, Origin180, Origin360).
    int GetFillOrigin() const { return fillOrigin_; }
    /// False, with an error naming the value, when the method has no such origin.
    bool SetFillOrigin(int origin);
    /// How much of the image a Filled image shows, 0..1.
    float GetFillAmount() const { return fillAmount_; }
    /// Limits to [0, 1]; a value that is not a number is refused with an error.
    void SetFillAmount(float amount);

    /// The sprite's size in pixels, zero without a sprite.
    Vector2 GetNativeSize() const;
    /// What is drawn, in the RectTransform's own frame (origin at the pivot), counter-clockwise: the rectangle for a
    /// Simple image, the filled part for a Filled one (empty when nothing is filled).
    std::vector<Vector2> GetFillPolygon() const;

    /// A file gives the fill method and origin as two members, in either order, and which origins exist depends
    /// on the method, so the pair is checked once both are read: an origin the method lacks is an error and
    /// becomes 0.
    void OnAfterDeserialize() override;

private:
    Sprite sprite_;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
};

} // namespace engine
