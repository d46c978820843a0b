/*
 * Carries the rectangle between local, world and screen space for pointer tests and drawing.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace Platform {

PLATFORM_COMPONENT(RectTransform, "RectTransform", Field("sizeDelta", &RectTransform::sizeDelta),
                   Field("pivot", &RectTransform::pivot));

bool RectTransform::Contains(Vec3 world) const {
    // Going to local space undoes rotation and scale, so a plain box test is enough. Points on an
    // edge count as inside, and z is ignored.
    const Vec3 local = transform().InverseTransformPoint(world);
    const Vec2 lo = LocalMin(), hi = LocalMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

Quad RectTransform::ScreenQuad(const Camera& camera) const {
    const Transform& t = transform();
    const Vec2 lo = LocalMin(), hi = LocalMax();
    // The corner order matters to callers: Image narrows a filled quad by moving corners 1 and 2
    // as the right-hand ones.
    return {{camera.WorldToScreenPoint(t.TransformPoint({lo.x, hi.y, 0})),
             camera.WorldToScreenPoint(t.TransformPoint({hi.x, hi.y, 0})),
             camera.WorldToScreenPoint(t.TransformPoint({hi.x, lo.y, 0})),
             camera.WorldToScreenPoint(t.TransformPoint({lo.x, lo.y, 0}))}};
}

}  // namespace Platform
