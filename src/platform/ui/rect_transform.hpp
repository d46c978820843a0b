#pragma once
// The rectangle of an interface element, in world units, placed by its object's transform.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

class Camera;
struct Quad;

/// A component beside the object's Transform: the transform places the pivot, `sizeDelta` is the
/// rectangle's width and height in world units before the object's scale, `pivot` is where the
/// pivot sits in the rectangle (0,0 bottom-left, 1,1 top-right).
class RectTransform : public Component {
public:
    Vec2 sizeDelta{1, 1};
    Vec2 pivot{0.5f, 0.5f};

    /// Local corners of the rectangle around the pivot: bottom-left and top-right.
    Vec2 LocalMin() const { return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y}; }
    Vec2 LocalMax() const { return {(1 - pivot.x) * sizeDelta.x, (1 - pivot.y) * sizeDelta.y}; }
    /// Whether a world point lies inside the (possibly rotated and scaled) rectangle.
    bool Contains(Vec3 world) const;
    /// Logical-pixel corners as `camera` sees them: top-left, top-right, bottom-right, bottom-left.
    Quad ScreenQuad(const Camera& camera) const;
};

}  // namespace Platform
