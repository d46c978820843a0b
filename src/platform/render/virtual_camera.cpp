/*
 * Moves the real camera, on each late update, to where the active virtual camera puts it. The
 * brain builds one position in stages (own place, follow target, confiner, noise) and writes it
 * once at the end. Confiner and noise are looked up on the active virtual camera's object, not on
 * the brain's.
 */
#include "platform/render/virtual_camera.hpp"

#include "platform/assets/component_registry.hpp"

#include <algorithm>

namespace Platform {

PLATFORM_COMPONENT(VirtualCamera, "VirtualCamera", Field("Follow", &VirtualCamera::Follow),
                   Field("LookAt", &VirtualCamera::LookAt));
PLATFORM_COMPONENT(VirtualCameraNoise, "VirtualCameraNoise",
                   Field("AmplitudeGain", &VirtualCameraNoise::AmplitudeGain));
PLATFORM_COMPONENT(VirtualCameraConfiner, "VirtualCameraConfiner", Field("confined", &VirtualCameraConfiner::confined),
                   Field("center", &VirtualCameraConfiner::center), Field("size", &VirtualCameraConfiner::size));
PLATFORM_COMPONENT(VirtualCameraBrain, "VirtualCameraBrain");

VirtualCameraBase* VirtualCameraBrain::ActiveVirtualCamera() const {
    for (VirtualCameraBase* v : scene().FindObjectsOfType<VirtualCameraBase>())
        if (v->enabled()) return v;
    return nullptr;
}

void VirtualCameraBrain::LateUpdate() {
    VirtualCameraBase* active = ActiveVirtualCamera();
    if (!active) return;
    Vec3 p = active->transform().Position();
    auto* plain = dynamic_cast<VirtualCamera*>(active);
    if (plain && plain->Follow) {
        const Vec3 target = plain->Follow->Position();
        p.x = target.x;
        p.y = target.y;
    }
    const auto* confiner = active->gameObject().GetComponent<VirtualCameraConfiner>();
    if (confiner && confiner->confined) {
        const Vec2 c = confiner->center;
        // A centre of 10 and a size of 4 allow 8 to 12. This bounds the camera's position, not the
        // edges of its view. The size must not be negative, as std::clamp needs low <= high.
        const Vec2 half = confiner->size * 0.5f;
        p.x = std::clamp(p.x, c.x - half.x, c.x + half.x);
        p.y = std::clamp(p.y, c.y - half.y, c.y + half.y);
    }
    // Comes after the clamp, so a shake may leave the rectangle by up to the gain. A zero gain
    // draws no random numbers.
    if (const auto* noise = active->gameObject().GetComponent<VirtualCameraNoise>();
        noise && noise->AmplitudeGain != 0) {
        const float a = noise->AmplitudeGain;
        p.x += scene().random().RangeFloat(-a, a);
        p.y += scene().random().RangeFloat(-a, a);
    }
    p.z = transform().Position().z;
    transform().SetPosition(p);
}

}  // namespace Platform
