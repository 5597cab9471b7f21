#pragma once
// A value between a minimum and a maximum, set from code or by pressing and dragging along the slider.
// The fill rectangle (anchored from the start edge to the value) and the handle (anchored at the value) follow it.
// Pointer positions are read against the handle's parent, else the fill's parent, else the slider itself.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public ISerializationCallbacks {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    /// The ends of the range.
    float GetMinValue() const { return min_; }
    float GetMaxValue() const { return max_; }
    /// Sets both ends and re-limits the value (notifying when it changes). False, with an error naming the
    /// values, when max < min or either is not finite.
    bool SetRange(float minValue, float maxValue);
    /// True when values are whole numbers.
    bool GetWholeNumbers() const { return wholeNumbers_; }
    /// With whole numbers on, values are rounded to the nearest integer.
    void SetWholeNumbers(bool wholeNumbers);
    /// Which way the value grows on screen.
    SliderDirection GetDirection() const { return direction_; }
    void SetDirection(SliderDirection direction);

    /// The value, within the range.
    float GetValue() const { return value_; }
    /// Limits to the range (and rounds with whole numbers); notifies when the result differs from before.
    void SetValue(float value);
    /// SetValue without raising onValueChanged.
    void SetValueWithoutNotify(float value);
    /// Where the value lies in the range, 0..1 (0 when the range is empty).
    float GetNormalizedValue() const;
    /// Sets the value at `normalized` (limited to 0..1) of the range.
    void SetNormalizedValue(float normalized);

    /// The rectangle that fills up to the value (its anchors are driven); nullptr for none.
    RectTransform* GetFillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    /// The rectangle that sits at the value (its anchors are driven); nullptr for none.
    RectTransform* GetHandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    /// Brings the fill and handle up to date.
    void OnEnable() override;
    /// Pressing and dragging with the left button set the value from the pointer while interactable.
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    /// A slider follows the pointer from the first pixel.
    bool UsesDragThreshold() const override { return false; }

    /// A file gives the range and the value as separate members, in any order, where SetRange takes both ends at
    /// once and the value is limited by them; so they are checked together once all are read. A bad range is an
    /// error and the default range stays; the value is then limited to the range.
    void OnAfterDeserialize() override;

private:
    void Set(float value, bool notify);
    float Limit(float value) const;
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();
    bool Horizontal() const {
        return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    }
    bool Reversed() const {
        return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    }

    static constexpr float kDefaultMinValue = 0.0f;
    static constexpr float kDefaultMaxValue = 1.0f;

    float min_ = kDefaultMinValue;
    float max_ = kDefaultMaxValue;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
};

} // namespace engine
