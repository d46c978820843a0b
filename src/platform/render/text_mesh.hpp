#pragma once
// One line of text in the world, anchored at its object's position.
#include "platform/render/draw_list.hpp"

#include <string>

namespace Platform {

class TextMesh : public Drawable {
public:
    /// UTF-8.
    std::string text;
    Color color{};
    /// Font size in world units, before the object's scale.
    float size = 0.5f;
    TextAlign alignment = TextAlign::Center;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Draw(DrawList& list, const Camera& camera) const override;
};

}  // namespace Platform
