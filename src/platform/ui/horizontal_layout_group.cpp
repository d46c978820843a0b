/*
 * Runs a cursor from the left edge over the children and moves each one so that its left edge
 * meets it; skipped children leave no gap.
 */
#include "platform/ui/horizontal_layout_group.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Platform {

PLATFORM_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup", Field("spacing", &HorizontalLayoutGroup::spacing),
                   Field("paddingLeft", &HorizontalLayoutGroup::paddingLeft));

void HorizontalLayoutGroup::LayOut() {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    float x = (own ? own->LocalMin().x : 0) + paddingLeft;
    for (GameObject* child : gameObject().Children()) {
        if (!child->activeSelf()) continue;
        const RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        Vec3 p = child->transform().LocalPosition();
        const float width = rect->sizeDelta.x * child->transform().LocalScale().x;
        // The pivot's share of the width is added, as the position places the pivot: with x = 10,
        // width 4 and pivot 0.5 the child goes to 12, and with spacing 1 the next one starts at
        // 15.
        p.x = x + rect->pivot.x * width;
        child->transform().SetLocalPosition(p);
        x += width + spacing;
    }
}

}  // namespace Platform
