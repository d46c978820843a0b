/*
 * Keeps the main camera for pointer conversion and drives an optional virtual camera. Aiming and
 * confining use the virtual camera already set, while the first shake takes the one the main
 * camera's brain has active. The confiner and noise components are looked up on demand and then
 * kept.
 */
#include "toolkit/camera_manager.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/virtual_camera.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(CameraManager, "CameraManager", Field("Main_Camera", &CameraManager::Main_Camera),
                   Field("virtualCamera", &CameraManager::virtualCamera));

void CameraManager::Awake() {
    // The base registration runs first; the fallback below fills Main_Camera only when the scene
    // left it empty.
    SuperSingleton::Awake();
    // The item input converts the pointer with it from the first touch on.
    if (!Main_Camera) Main_Camera = Platform::Camera::Main(scene());
}

void CameraManager::Init(Platform::Camera& mainCamera) { Main_Camera = &mainCamera; }

void CameraManager::SetCameraAim(Platform::Transform* follow, Platform::Transform* lookAt) {
    Platform::VirtualCamera* camera = virtualCamera.Get();
    if (!camera) {
        Platform::Log::Warning("CameraManager: no virtual camera to aim");
        return;
    }
    camera->Follow = follow;
    camera->LookAt = lookAt;
}

void CameraManager::SetBoxCollider(Platform::BoxCollider& collider) {
    // The confiner is searched for only while none is held, so later calls just pass it the new
    // box, in world centre and size.
    if (!virtualCameraConfiner) {
        Platform::VirtualCamera* camera = virtualCamera.Get();
        if (camera) virtualCameraConfiner = camera->gameObject().GetComponent<Platform::VirtualCameraConfiner>();
    }
    if (Platform::VirtualCameraConfiner* confiner = virtualCameraConfiner.Get())
        confiner->Confine(collider.WorldCenter(), collider.WorldSize());
    else Platform::Log::Warning("CameraManager: the virtual camera has no confiner");
}

void CameraManager::Shake(float intensity, float duration) {
    // While a noise component is held, the search through the brain is skipped and virtualCamera
    // stays as it is.
    if (!virtualCameraNoise) {
        Platform::Camera* main = Main_Camera.Get();
        auto* brain = main ? main->gameObject().GetComponent<Platform::VirtualCameraBrain>() : nullptr;
        if (brain) {
            // This replaces any virtualCamera set earlier, so later SetCameraAim calls act on the
            // camera that was active here.
            virtualCamera = dynamic_cast<Platform::VirtualCamera*>(brain->ActiveVirtualCamera());
            if (Platform::VirtualCamera* camera = virtualCamera.Get())
                virtualCameraNoise = camera->gameObject().GetComponent<Platform::VirtualCameraNoise>();
        }
    }
    Platform::VirtualCameraNoise* noise = virtualCameraNoise.Get();
    if (!noise) return;
    // The running shake must end before a new one starts, or two tweens would write the same gain.
    if (shakeTween.IsActive()) shakeTween.Kill(false);
    Platform::Ref<Platform::VirtualCameraNoise> target = noise;
    // The tween starts from the current gain: Shake(2, 0.5) from rest climbs from 0 to 2 in half a
    // second and then drops to 0, while one started at gain 1.2 climbs from 1.2. The callbacks
    // hold a Ref, so a destroyed noise component is skipped.
    shakeTween = Platform::Tweens::Float(
                     scene(), noise->Life(), [target] { return target.Get() ? target->AmplitudeGain : 0.f; },
                     [target](float v) {
                         if (auto* n = target.Get()) n->AmplitudeGain = v;
                     },
                     intensity, duration)
                     .SetEase(Platform::Ease::InOutSine)
                     .OnComplete([target] {
                         if (auto* n = target.Get()) n->AmplitudeGain = 0;
                     });
}

}  // namespace Velk::Tool
