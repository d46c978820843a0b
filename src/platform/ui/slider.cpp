/*
 * Keeps a value between two ends and shows it through a fill and a handle. Presses and drags
 * become a share of the width and go through SetValue, as changes from code can; Set limits the
 * value and moves the visuals, and SetValue alone raises the event.
 */
#include "platform/ui/slider.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace Platform {

PLATFORM_COMPONENT(Slider, "Slider", Field("minValue", &Slider::minValue), Field("maxValue", &Slider::maxValue),
                   Field("wholeNumbers", &Slider::wholeNumbers), Field("value", &Slider::value_),
                   Field("fillRect", &Slider::fillRect), Field("handleRect", &Slider::handleRect));

bool Slider::Set(float v) {
    // The ends may be given in reverse, while std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN compares false with everything, so it would slip through the clamp and count as a change
    // on every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return false;
    value_ = v;
    UpdateVisuals();
    return true;
}

void Slider::SetValue(float v) {
    if (Set(v)) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) { Set(v); }

float Slider::normalizedValue() const {
    // Equal ends would divide by zero below. Reversed ends work: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::Awake() {
    value_ = std::clamp(value_, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // Called directly because Set returns early on an unchanged value and would leave the visuals
    // unplaced. No event is raised here.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    const float width = own->sizeDelta.x;
    const float left = own->LocalMin().x;
    if (RectTransform* fill = fillRect.Get()) fill->sizeDelta.x = width * normalizedValue();
    if (RectTransform* handle = handleRect.Get()) {
        Vec3 p = handle->transform().LocalPosition();
        // Measured from the slider's own left edge but written in the space of the handle's
        // parent, so it suits a direct child. With width 4, pivot 0.5 and share 0.25 the handle
        // goes to -2 + 1 = -1.
        p.x = left + width * normalizedValue();
        handle->transform().SetLocalPosition(p);
    }
}

void Slider::FromPointer(Vec2 screen) {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->EventCamera() : Camera::Main(scene());
    // The width check also guards the division below.
    if (!own || !camera || own->sizeDelta.x <= 0) return;
    const Vec3 local = transform().InverseTransformPoint(camera->ScreenToWorldPoint(screen));
    const float share = (local.x - own->LocalMin().x) / own->sizeDelta.x;
    // A drag past either edge holds the value at that end.
    SetValue(minValue + std::clamp(share, 0.f, 1.f) * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& data) { FromPointer(data.position); }
void Slider::OnDrag(const PointerEventData& data) { FromPointer(data.position); }

}  // namespace Platform
