/*
 * In each late step, sizes the rectangle to its parent's plus padding and lines up their centres,
 * allowing for both pivots.
 */
#include "platform/ui/stretch_to_parent.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Platform {

PLATFORM_COMPONENT(StretchToParent, "StretchToParent", Field("padding", &StretchToParent::padding));

void StretchToParent::LateUpdate() {
    const GameObject* parent = gameObject().Parent();
    const RectTransform* outer = parent ? parent->GetComponent<RectTransform>() : nullptr;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!outer || !rect) return;
    // Padding counts on both sides: a parent 10 wide with padding 1 gives 12, and a negative
    // padding insets.
    rect->sizeDelta = outer->sizeDelta + padding * 2.f;
    const Vec2 centre = (outer->LocalMin() + outer->LocalMax()) * 0.5f;
    // Read after the resize, because the centre's offset from the pivot depends on the new size.
    const Vec2 own = (rect->LocalMin() + rect->LocalMax()) * 0.5f;
    const Vec3 at = transform().LocalPosition();
    transform().SetLocalPosition({centre.x - own.x, centre.y - own.y, at.z});
}

}  // namespace Platform
