/*
 * Holds an image's sprite and fill settings and turns them into the polygon to draw. The setters
 * keep the fill origin within what the current method offers and the amount within 0..1, so
 * GetFillPolygon passes them to FillGeometry unchecked. Loading writes method and origin straight
 * into their fields, and OnAfterDeserialize then restores the same rule. SetSprite alone bumps the
 * layout generation, because the sprite's size matters to layout groups.
 */
#include "platform/ui/graphics/Image.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/UIProperty.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/LayoutGeneration.h"
#include "platform/ui/canvas/RectTransform.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

void Image::SetSprite(Sprite sprite) {
    sprite_ = std::move(sprite);
    detail::BumpLayoutGeneration();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    // Only the upper bound needs a test, since SetFillOrigin refuses negatives. An origin of 3
    // under a method with two origins becomes 0, while 1 is kept.
    if (fillOrigin_ >= FillGeometry::OriginCount(method)) fillOrigin_ = 0;
}

bool Image::SetFillOrigin(int origin) {
    if (origin < 0 || origin >= FillGeometry::OriginCount(fillMethod_)) {
        Log::Error("Image on '{0}': fillOrigin {1} does not exist for this fill method (0..{2}); it stays {3}.",
                   GetGameObject().GetName(), origin, FillGeometry::OriginCount(fillMethod_) - 1, fillOrigin_);
        return false;
    }
    fillOrigin_ = origin;
    return true;
}

void Image::SetFillAmount(float amount) {
    // NaN fails every ordered comparison, so it is refused before the clamp rather than left to
    // it.
    if (std::isnan(amount)) {
        Log::Error("Image on '{0}': fillAmount is not a number; it stays {1}.", GetGameObject().GetName(), fillAmount_);
        return;
    }
    fillAmount_ = Mathf::Clamp01(amount);
}

Vector2 Image::GetNativeSize() const {
    return sprite_.IsNone() ? Vector2::Zero() : sprite_.rect.Size();
}

std::vector<Vector2> Image::GetFillPolygon() const {
    const RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->GetLocalRect() : Rect{};
    // Amount 1 and origin 0 stand in for the stored values, which stay untouched for a later
    // switch to Filled.
    if (type == ImageType::Simple) return FillGeometry::Polygon(r, fillMethod_, 1.0f, 0, fillClockwise);
    return FillGeometry::Polygon(r, fillMethod_, fillAmount_, fillOrigin_, fillClockwise);
}

void Image::OnAfterDeserialize() {
    const int count = FillGeometry::OriginCount(fillMethod_);
    if (fillOrigin_ >= 0 && fillOrigin_ < count) return;
    // The field is put right before the throw, so the image is usable even when the error is
    // caught.
    const int origin = std::exchange(fillOrigin_, 0);
    throw std::invalid_argument(
        Log::Format("fillOrigin {0} does not exist for this fill method (0..{1}); it stays 0", origin, count - 1));
}

void Image::RegisterType() {
    TESS_REGISTER_ENUM(ImageType, Simple, Filled);
    TESS_REGISTER_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
    Sprite::RegisterType();

    auto t = TESS_REGISTER_TYPE(Image, Graphic, Engine::UI);
    detail::Property(t, "sprite", &Image::GetSprite, &Image::SetSprite);
    TESS_FIELD(t, type);
    // Stored as they are and checked together by OnAfterDeserialize (see there); their setters do not touch the
    // layout, so nothing is lost by not calling them.
    t.Field("fillMethod", &Image::fillMethod_);
    t.Field("fillOrigin", &Image::fillOrigin_);
    detail::Property(
        t, "fillAmount", &Image::GetFillAmount,
        [](Image& image, float amount) {
            image.SetFillAmount(amount); // limits to [0, 1]; refuses only a value that is not a number
            // The setter returns nothing, so acceptance is worked out here: 1.5 is stored as 1 and
            // accepted, NaN is not.
            return !std::isnan(amount);
        },
        "a number");
    TESS_FIELD(t, fillClockwise);
}

} // namespace engine
