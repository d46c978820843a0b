/*
 * Registers both components and turns a canvas's sorting fields into the one key that element
 * drawing and pointer raycasts share, so what lies on top is also what gets hit.
 */
#include "platform/ui/canvas.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/layers.hpp"

namespace Platform {

PLATFORM_COMPONENT(Canvas, "Canvas", Field("sortingLayerName", &Canvas::sortingLayerName),
                   Field("sortingOrder", &Canvas::sortingOrder), Field("worldCamera", &Canvas::worldCamera));
PLATFORM_COMPONENT(CanvasGroup, "CanvasGroup", Field("alpha", &CanvasGroup::alpha),
                   Field("interactable", &CanvasGroup::interactable),
                   Field("blocksRaycasts", &CanvasGroup::blocksRaycasts));

SortKey Canvas::Key() const { return {SortingLayers::Rank(sortingLayerName), sortingOrder}; }

// The main camera is looked up again on each call, not stored.
const Camera* Canvas::EventCamera() const {
    if (const Camera* c = worldCamera.Get()) return c;
    return Camera::Main(scene());
}

}  // namespace Platform
