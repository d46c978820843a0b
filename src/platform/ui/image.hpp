#pragma once
// A sprite, or a plain rectangle of its colour, over its rectangle; optionally filled in part.
#include "platform/render/sprite.hpp"
#include "platform/ui/graphic.hpp"

namespace Platform {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 3 };
    /// None draws a rectangle of `color`.
    SpritePtr sprite;
    Type type = Type::Simple;
    /// Filled images show this share of their width, from the left (0..1).
    float fillAmount = 1;

    void Draw(DrawList& list, const Camera& camera) const override;
};

}  // namespace Platform
