/*
 * Converts between world units and the logical view with one scale, PixelsPerUnit, around the
 * object's position. The bottom-left variants go through the top-left ones and flip y, so both
 * conventions share the same projection.
 */
#include "platform/render/camera.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/render/renderer.hpp"

namespace Platform {

PLATFORM_COMPONENT(Camera, "Camera", Field("orthographicSize", &Camera::orthographicSize),
                   Field("backgroundColor", &Camera::backgroundColor), Field("nearClipPlane", &Camera::nearClipPlane));

float Camera::PixelsPerUnit() const {
    // A zero or negative size would flip or collapse the view; treat it as the smallest sane one.
    const float half = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    // The view spans twice the half height: size 5 gives 720 / 10 = 72 pixels per unit.
    return kLogicalHeight / (2 * half);
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().Position();
    const float ppu = PixelsPerUnit();
    // With the eye at the origin and 72 pixels per unit, world (1, 1) lands on (712, 288); y is
    // subtracted because logical pixels grow downwards.
    return {kLogicalWidth * 0.5f + (world.x - eye.x) * ppu, kLogicalHeight * 0.5f - (world.y - eye.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec3 eye = transform().Position();
    const float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - kLogicalWidth * 0.5f) / ppu, eye.y - (screen.y - kLogicalHeight * 0.5f) / ppu, 0};
}

float Camera::ScreenWidth() { return kLogicalWidth; }
float Camera::ScreenHeight() { return kLogicalHeight; }

Vec3 Camera::ToScreenPoint(Vec2 logical) { return {logical.x, kLogicalHeight - logical.y, 0}; }

Vec3 Camera::ScreenPointToWorld(Vec3 screen) const {
    const Vec3 p = ScreenToWorldPoint({screen.x, kLogicalHeight - screen.y});
    // The conversion above returns z 0, so the depth is added here from the camera's own z.
    return {p.x, p.y, transform().Position().z + screen.z};
}

Vec3 Camera::WorldToScreenPointBottomLeft(Vec3 world) const {
    const Vec2 p = WorldToScreenPoint(world);
    return {p.x, kLogicalHeight - p.y, world.z - transform().Position().z};
}

Camera* Camera::Main(const Scene& scene) {
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

}  // namespace Platform
