#pragma once
// A small virtual-camera rig: a brain on the real camera drives it from the active virtual
// camera, which follows a target, stays inside a confining rectangle and shakes by its noise gain.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

/// Any kind of virtual camera the brain can make active.
class VirtualCameraBase : public Component {};

/// The plain virtual camera. Its stages (noise, confiner) are components on its own object.
class VirtualCamera : public VirtualCameraBase {
public:
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
};

/// Shakes the camera: each frame an offset of up to `AmplitudeGain` world units in x and y.
class VirtualCameraNoise : public Component {
public:
    float AmplitudeGain = 0;
};

/// Keeps the camera's x and y inside a world rectangle, once one is set. A plain rectangle, not
/// a collider: the rig stays in render, below physics (CameraManager takes a box's extent).
class VirtualCameraConfiner : public Component {
public:
    bool confined = false;
    Vec2 center{};
    Vec2 size{};
    /// Confines to the x and y extent of a box of this world centre and size.
    void Confine(Vec3 worldCenter, Vec3 worldSize) {
        confined = true;
        center = worldCenter.xy();
        size = worldSize.xy();
    }
};

/// On the real camera's object: each late update the camera takes the active virtual camera's
/// place (its follow target's x and y, else its own), confined, then shaken; z stays.
class VirtualCameraBrain : public Component {
public:
    /// The first enabled virtual camera of any kind on an active object, or nullptr.
    VirtualCameraBase* ActiveVirtualCamera() const;
    void LateUpdate() override;
};

}  // namespace Platform
