#pragma once
// A small virtual-camera rig: a brain on the real camera drives it from the active virtual
// camera, which follows a target, stays inside a confining box and shakes by its noise gain.
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

class BoxCollider;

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

/// Keeps the camera's x and y inside the x and y extent of a box volume.
class VirtualCameraConfiner : public Component {
public:
    Ref<BoxCollider> BoundingVolume;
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
