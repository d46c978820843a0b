/*
 * Queues a sprite component for drawing: its rectangle goes through the object's transform into
 * the world, then through the camera to four screen corners, and joins the draw list with a sort
 * key and the material's fill.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/render/camera.hpp"

namespace Platform {

PLATFORM_COMPONENT(SpriteRenderer, "SpriteRenderer", Field("color", &SpriteRenderer::color),
                   Field("size", &SpriteRenderer::size), Field("sprite", &SpriteRenderer::sprite),
                   Field("sortingLayerName", &SpriteRenderer::sortingLayerName),
                   Field("sortingOrder", &SpriteRenderer::sortingOrder));

// Each corner goes through the whole transform on its own. A size of {4, 2} gives hw 2 and hh 1,
// so the first corner starts at local (-2, 1).
Quad SpriteRenderer::ScreenQuad(const Camera& camera) const {
    const Transform& t = transform();
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    // World y is up: the picture's top edge is at +hh.
    return {{camera.WorldToScreenPoint(t.TransformPoint({-hw, hh, 0})),
             camera.WorldToScreenPoint(t.TransformPoint({hw, hh, 0})),
             camera.WorldToScreenPoint(t.TransformPoint({hw, -hh, 0})),
             camera.WorldToScreenPoint(t.TransformPoint({-hw, -hh, 0}))}};
}

void SpriteRenderer::Draw(DrawList& list, const Camera& camera) const {
    const SortKey key{LayerRank(sortingLayerName), sortingOrder};
    const float fill = material_->FillAmount();
    if (sprite) list.AddSprite(key, *sprite, ScreenQuad(camera), color, fill);
    else list.AddFill(key, ScreenQuad(camera), color, fill);
}

}  // namespace Platform
