#pragma once
// The orthographic camera that maps world units onto the 1280x720 logical view.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

/// Looks along -z at its object's world position; rotation and scale of the object are ignored.
/// World y points up, logical pixels' y points down.
class Camera : public Component {
public:
    /// Half the view's height in world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::FromRgba8(49, 77, 121);

    float PixelsPerUnit() const;
    /// Logical pixels of a world point (its z is ignored).
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// The world point under a logical pixel, at z 0.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;

    /// The first enabled camera on an active object, in creation order, or nullptr.
    static Camera* Main(const Scene& scene);
};

}  // namespace Platform
