/*
 * Answers what drawing and raycasts ask of an element by walking up its parents: which canvas
 * orders it, how far the groups fade it and whether a pointer hits it.
 */
#include "platform/ui/graphic.hpp"

#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Platform {

Canvas* Graphic::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* Graphic::Rect() const { return gameObject().GetComponent<RectTransform>(); }

// Groups on the element's own object count too: 0.5 here and 0.5 on a parent give 0.25.
float Graphic::GroupAlpha() const {
    float a = 1;
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) a *= g->alpha;
    return a;
}

Color Graphic::DrawColor() const {
    Color c = color;
    c.a *= GroupAlpha();
    return c;
}

bool Graphic::Hit(Vec2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rect = Rect();
    const Canvas* canvas = GetCanvas();
    if (!rect || !canvas || !canvas->enabled()) return false;
    // A single group that lets pointers through decides it; a group nearer the element cannot
    // block them again.
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (!g->blocksRaycasts) return false;
    const Camera* camera = canvas->EventCamera();
    return camera && rect->Contains(camera->ScreenToWorldPoint(screen));
}

}  // namespace Platform
