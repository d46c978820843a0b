#pragma once
// The game's main camera, and the virtual camera it may aim, confine and shake.
#include "platform/core/object.hpp"
#include "platform/core/tween.hpp"
#include "toolkit/super_singleton.hpp"

#include <string_view>

namespace Platform {
class BoxCollider;
class Camera;
class Transform;
class VirtualCamera;
class VirtualCameraConfiner;
class VirtualCameraNoise;
}  // namespace Platform

namespace Velk::Tool {

/// The game reads only Main_Camera (screen points of the pointer to world points); aiming,
/// confining and shaking are offered for scenes that have a virtual camera.
class CameraManager : public SuperSingleton<CameraManager> {
public:
    static constexpr std::string_view kTypeName = "CameraManager";

    /// Set in the scene or by Init; when the scene sets none, the scene's main camera.
    Platform::Ref<Platform::Camera> Main_Camera;
    Platform::Ref<Platform::VirtualCamera> virtualCamera;
    /// Found by the first Shake.
    Platform::Ref<Platform::VirtualCameraNoise> virtualCameraNoise;
    /// Found by the first SetBoxCollider.
    Platform::Ref<Platform::VirtualCameraConfiner> virtualCameraConfiner;
    Platform::TweenHandle shakeTween;

    void Awake() override;
    void Init(Platform::Camera& mainCamera);
    void SetCameraAim(Platform::Transform* follow, Platform::Transform* lookAt);
    void SetBoxCollider(Platform::BoxCollider& collider);
    /// The noise gain grows to `intensity` over `duration` seconds of game time, then drops to 0.
    /// A shake started during another continues from the gain it has reached.
    void Shake(float intensity, float duration);
};

}  // namespace Velk::Tool
