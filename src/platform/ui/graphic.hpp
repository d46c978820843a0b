#pragma once
// Base of the interface elements that draw: images and texts.
#include "platform/render/draw_list.hpp"

namespace Platform {

class Camera;
class Canvas;
class RectTransform;

/// Draws only under a Canvas, at its layer and order. Its rectangle is the RectTransform on its
/// object; the pointer hits it there when `raycastTarget` is set.
class Graphic : public Drawable {
public:
    Color color{};
    bool raycastTarget = true;

    /// The nearest canvas on this object or above it, or nullptr.
    Canvas* GetCanvas() const;
    RectTransform* Rect() const;
    /// Opacity of every canvas group above it, multiplied.
    float GroupAlpha() const;
    /// `color` with the groups' opacity.
    Color DrawColor() const;
    /// Active, enabled, a raycast target under a canvas, not under a group that lets pointers
    /// through, and its rectangle holds the logical pixel `screen`.
    bool Hit(Vec2 screen) const;
};

}  // namespace Platform
