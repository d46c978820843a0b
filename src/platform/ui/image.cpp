/*
 * Projects the rectangle to the screen, cuts it to the filled share and queues it as a sprite or a
 * flat fill under its canvas's key.
 */
#include "platform/ui/image.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

namespace Platform {

PLATFORM_COMPONENT(Image, "Image", Field("color", &Image::color), Field("raycastTarget", &Image::raycastTarget),
                   Field("sprite", &Image::sprite), Field("type", &Image::type),
                   Field("fillAmount", &Image::fillAmount));

void Image::Draw(DrawList& list, const Camera& camera) const {
    const Canvas* canvas = GetCanvas();
    const RectTransform* rect = Rect();
    if (!canvas || !canvas->enabled() || !rect) return;
    Quad q = rect->ScreenQuad(camera);
    if (type == Type::Filled) {
        // With edges at 100 and 300 pixels, f = 0.25 moves the right side to 150. Working from
        // corner to corner keeps the cut right for a rotated rectangle, and the clamp stops it
        // from growing past its full width.
        const float f = std::clamp(fillAmount, 0.f, 1.f);
        if (f <= 0) return;
        // Top and bottom right corners move towards the left ones.
        q.corners[1] = q.corners[0] + (q.corners[1] - q.corners[0]) * f;
        q.corners[2] = q.corners[3] + (q.corners[2] - q.corners[3]) * f;
    }
    const Color c = DrawColor();
    if (sprite) list.AddSprite(canvas->Key(), *sprite, q, c);
    else list.AddFill(canvas->Key(), q, c);
}

}  // namespace Platform
