#pragma once
// A value between two ends, set by code or by pressing and dragging along its rectangle.
#include "platform/core/events.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace Platform {

class RectTransform;

/// Left to right. `fillRect` (pivot on its left edge) is stretched to the value's share of the
/// slider's width; `handleRect` is moved there.
class Slider : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    /// Raised with the new value, only when the value really changes.
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamped to the ends (and rounded with `wholeNumbers`); raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value's share of the range, 0..1.
    float normalizedValue() const;

    void Awake() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    /// Only for the field list: a template's value is set without an event.
    float value_ = 0;

private:
    bool Set(float v);
    void UpdateVisuals();
    void FromPointer(Vec2 screen);
};

}  // namespace Platform
