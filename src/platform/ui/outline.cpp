/*
 * Draws the image's sprite, or a plain fill, once more on a larger quad, with the canvas and group
 * fading taken from the image.
 */
#include "platform/ui/outline.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Platform {

PLATFORM_COMPONENT(Outline, "Outline", Field("effectColor", &Outline::effectColor),
                   Field("effectDistance", &Outline::effectDistance));

void Outline::Draw(DrawList& list, const Camera& camera) const {
    const Image* image = gameObject().GetComponent<Image>();
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    // The outline goes away with its image when that is disabled or inactive.
    if (!image || !image->isActiveAndEnabled() || !rect) return;
    const Canvas* canvas = image->GetCanvas();
    if (!canvas || !canvas->enabled()) return;
    const Transform& t = transform();
    // Grown in local space, so the object's rotation and scale apply to the border too: a centred
    // 2 by 1 rectangle with distance 0.05 reaches from (-1.05, -0.55) to (1.05, 0.55).
    const Vec2 lo = rect->LocalMin() - effectDistance, hi = rect->LocalMax() + effectDistance;
    const Quad q{{camera.WorldToScreenPoint(t.TransformPoint({lo.x, hi.y, 0})),
                  camera.WorldToScreenPoint(t.TransformPoint({hi.x, hi.y, 0})),
                  camera.WorldToScreenPoint(t.TransformPoint({hi.x, lo.y, 0})),
                  camera.WorldToScreenPoint(t.TransformPoint({lo.x, lo.y, 0}))}};
    Color c = effectColor;
    // Only the groups fade the outline; the alpha of the image's own colour has no effect on it.
    c.a *= image->GroupAlpha();
    if (image->sprite) list.AddSprite(canvas->Key(), *image->sprite, q, c);
    else list.AddFill(canvas->Key(), q, c);
}

}  // namespace Platform
