/*
 * Queues a line of text for drawing, converting its world font size to pixels for the given
 * camera.
 */
#include "platform/render/text_mesh.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/render/camera.hpp"

#include <cmath>

namespace Platform {

PLATFORM_COMPONENT(TextMesh, "TextMesh", Field("text", &TextMesh::text), Field("color", &TextMesh::color),
                   Field("size", &TextMesh::size), Field("alignment", &TextMesh::alignment),
                   Field("sortingLayerName", &TextMesh::sortingLayerName),
                   Field("sortingOrder", &TextMesh::sortingOrder));

void TextMesh::Draw(DrawList& list, const Camera& camera) const {
    if (text.empty()) return;
    const Transform& t = transform();
    // fabs keeps the size positive on an object mirrored in y: size 0.5 at scale -2 and 40 pixels
    // per unit gives 40.
    const float pixels = size * std::fabs(t.LossyScale().y) * camera.PixelsPerUnit();
    // Negated so that NaN is dropped too, along with text under one pixel.
    if (!(pixels >= 1)) return;
    list.AddText({LayerRank(sortingLayerName), sortingOrder}, text, camera.WorldToScreenPoint(t.Position()),
                 {.size = pixels, .color = color, .align = alignment});
}

}  // namespace Platform
