/*
 * Copies the preferred size of the text on the same object into its rectangle, on the axes that
 * are switched on.
 */
#include "platform/ui/content_size_fitter.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"

namespace Platform {

PLATFORM_COMPONENT(ContentSizeFitter, "ContentSizeFitter", Field("horizontalFit", &ContentSizeFitter::horizontalFit),
                   Field("verticalFit", &ContentSizeFitter::verticalFit));

void ContentSizeFitter::SetLayout(const Camera& camera, const RichText::Measure& measure) {
    const UIText* text = gameObject().GetComponent<UIText>();
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!text || !rect) return;
    // Both axes come from this one measurement, taken before the width is written, so the new
    // width does not feed into the height.
    const Vec2 preferred = text->GetPreferredSize(camera, measure);
    if (horizontalFit) rect->sizeDelta.x = preferred.x;
    if (verticalFit) rect->sizeDelta.y = preferred.y;
}

}  // namespace Platform
