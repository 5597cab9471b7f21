/*
 * Keeps a number inside a range and turns it into anchors for a fill and a handle rectangle. Code
 * and pointer input both end in Set, which limits the value, moves the rectangles and then raises
 * the event. A pointer position first becomes a 0..1 fraction of a reference rectangle, then a
 * value. Loading writes the fields directly, so OnAfterDeserialize repairs them and OnEnable later
 * positions the rectangles.
 */
#include "platform/ui/controls/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/UITypes.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

bool Slider::SetRange(float minValue, float maxValue) {
    // NaN makes the `<` comparison false, hence the separate finite tests. Equal ends pass.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || maxValue < minValue) {
        Log::Error("Slider on '{0}': minValue {1} / maxValue {2} need min <= max; the range stays {3} .. {4}.",
                   GetGameObject().GetName(), minValue, maxValue, min_, max_);
        return false;
    }
    min_ = minValue;
    max_ = maxValue;
    Set(value_, true);
    // Set returns early when the value survives, yet its fraction may have moved: 5 goes from 0.5
    // to 0.25 when 0..10 becomes 0..20.
    UpdateVisuals();
    return true;
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::Limit(float value) const {
    // Returning the current value makes Set see no change, so NaN is ignored.
    if (std::isnan(value)) return value_;
    // Clamping comes after rounding so that the result cannot leave the range.
    return Mathf::Clamp(wholeNumbers_ ? Mathf::Round(value) : value, min_, max_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    const float v = Limit(value);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    // Raised last, so handlers already see the new value and layout.
    if (notify) onValueChanged.Raise(value_);
}

float Slider::GetNormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(normalized)));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = GetNormalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    // Works on a copy of the anchor and replaces only the component along the slider.
    auto along = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect_.Get()) {
        // The fill spans from the start edge to the value; across the slider it keeps its own anchors.
        Vector2 lo = fill->GetAnchorMin();
        Vector2 hi = fill->GetAnchorMax();
        fill->SetAnchors(along(lo, Reversed() ? 1.0f - n : 0.0f), along(hi, Reversed() ? 1.0f : n));
    }
    if (RectTransform* handle = handleRect_.Get()) {
        const float at = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(along(handle->GetAnchorMin(), at), along(handle->GetAnchorMax(), at));
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // Checked on every drag event too, so a slider disabled in mid-drag stops following.
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    const RectTransform* area = GetComponent<RectTransform>();
    // Anchors are fractions of the parent's rectangle, so measuring the pointer there puts the
    // handle under it.
    for (const RectTransform* inner : {handleRect_.Get(), fillRect_.Get()})
        if (inner && inner->GetTransform().GetParent())
            if (const auto* p = inner->GetTransform().GetParent()->GetGameObject().GetComponent<RectTransform>()) {
                area = p;
                break;
            }
    if (!area) return;
    const std::optional<Vector2> local = area->ScreenToLocal(data.position);
    const Rect r = area->GetLocalRect();
    if (!local || (Horizontal() ? r.width : r.height) == 0.0f) return;
    float t = Horizontal() ? (local->x - r.x) / r.width : (local->y - r.y) / r.height;
    // With x -100, width 200 and a pointer at -50, t is 0.25; reversed it is 0.75, and
    // UpdateVisuals flips it back to anchor 0.25.
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::OnAfterDeserialize() {
    std::string problem;
    if (!std::isfinite(min_) || !std::isfinite(max_) || max_ < min_) {
        // The message is built before the defaults overwrite the rejected ends.
        problem = Log::Format("minValue {0} / maxValue {1} need min <= max; the range stays {2} .. {3}", min_, max_,
                              kDefaultMinValue, kDefaultMaxValue);
        min_ = kDefaultMinValue;
        max_ = kDefaultMaxValue;
    }
    // Must precede Limit, which would hand a NaN value_ straight back.
    if (std::isnan(value_)) {
        problem += (problem.empty() ? "" : "; ") + std::string("value is not a number; it stays 0");
        value_ = 0.0f;
    }
    value_ = Limit(value_);
    // Thrown only after the repairs, so the slider holds a valid range and value even when loading
    // reports an error.
    if (!problem.empty()) throw std::invalid_argument(problem);
}

void Slider::RegisterType() {
    TESS_REGISTER_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
    auto t = TESS_REGISTER_TYPE(Slider, Selectable, Engine::UI);
    // Stored as they are and checked together by OnAfterDeserialize (see there). Their setters do not touch the
    // layout themselves; they move the fill and handle, which OnEnable does anyway.
    t.Field("minValue", &Slider::min_);
    t.Field("maxValue", &Slider::max_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
    t.Field("direction", &Slider::direction_);
    t.Field("fillRect", &Slider::fillRect_);
    t.Field("handleRect", &Slider::handleRect_);
}

} // namespace engine
