#pragma once
// A sprite (or a plain coloured rectangle) in the world, centred on its object.
#include "platform/render/draw_list.hpp"
#include "platform/render/sprite.hpp"

#include <string>

namespace Platform {

class SpriteRenderer : public Drawable {
public:
    Color color{};
    /// Width and height in world units, before the object's scale.
    Vec2 size{1, 1};
    /// None draws a filled rectangle of `color`.
    SpritePtr sprite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Draw(DrawList& list, const Camera& camera) const override;

    /// Logical-pixel corners of the picture as the camera sees it.
    Quad ScreenQuad(const Camera& camera) const;
};

}  // namespace Platform
