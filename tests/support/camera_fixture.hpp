#pragma once
// The camera the pointer and layout tests look through: at the origin, 10 units in front of the
// world, showing 10 units of height in the 1280x720 logical view, so 72 logical pixels a unit.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"

namespace TestSupport {

inline constexpr float kPixelsPerUnit = 72;

/// Logical pixels (origin top left) of the world point (x, y) through the centred camera.
inline Platform::Vec2 Screen(float x, float y) { return {640 + kPixelsPerUnit * x, 360 - kPixelsPerUnit * y}; }

/// A new object `name` at (0, 0, -10) with a camera of the default size on it.
inline Platform::Camera* AddCentredCamera(Platform::Scene& scene, const char* name = "Camera") {
    Platform::GameObject* o = scene.CreateObject(name);
    o->transform().SetLocalPosition({0, 0, -10});
    return o->AddComponent<Platform::Camera>();
}

}  // namespace TestSupport
