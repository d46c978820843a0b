#pragma once
// The orthographic camera that maps world units onto the 1280x720 logical view.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

/// Looks along +z from its object's world position, so a smaller z is nearer; rotation and
/// scale of the object are ignored. World y points up, logical pixels' y points down.
///
/// Two kinds of screen point: logical pixels (origin top-left, y down; what Input reports), and
/// the game's screen points (origin bottom-left, y up, z the distance in front of the camera).
class Camera : public Component {
public:
    /// Half the view's height in world units.
    float orthographicSize = 5;
    /// Distance of the near clip plane in front of the camera.
    float nearClipPlane = 0.3f;
    Color backgroundColor = Color::FromRgba8(49, 77, 121);

    float PixelsPerUnit() const;
    /// Logical pixels of a world point (its z is ignored).
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// The world point under a logical pixel, at z 0.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;

    /// The screen's size in the game's screen points.
    static float ScreenWidth();
    static float ScreenHeight();
    /// A logical pixel as a game screen point (z 0).
    static Vec3 ToScreenPoint(Vec2 logical);
    /// The world point of a game screen point, `screen.z` in front of the camera.
    Vec3 ScreenPointToWorld(Vec3 screen) const;
    /// The game screen point of a world point; z is its distance in front of the camera.
    Vec3 WorldToScreenPointBottomLeft(Vec3 world) const;

    /// The first enabled camera on an active object, in creation order, or nullptr.
    static Camera* Main(const Scene& scene);
};

}  // namespace Platform
