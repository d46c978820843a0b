#pragma once
// An outline around the image on the same object: a copy of it, grown and tinted, drawn behind.
#include "platform/render/draw_list.hpp"

namespace Platform {

class Image;

/// Attach it before the Image it outlines: components draw in attach order, so the copy lies
/// under the image and shows only around its edge.
class Outline : public Drawable {
public:
    Color effectColor{0, 0, 0, 0.5f};
    /// How far the copy reaches past each edge, in world units before the object's scale.
    Vec2 effectDistance{0.05f, 0.05f};

    void Draw(DrawList& list, const Camera& camera) const override;
};

}  // namespace Platform
