#pragma once
// A scene check: the object spins about its vertical axis at 100 degrees per second of game time.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace Velk::Engine {

/// Nothing in the game refers to it. Our transforms carry the z angle only, so the spin about
/// the vertical (y) axis is kept in Angle() and the z angle is written back unchanged.
class Rotate : public Platform::Component {
public:
    void Start() override;
    void Update() override;

    /// Euler angles in degrees (x, y, z).
    Platform::Vec3 Angle() const { return angle; }

private:
    Platform::Vec3 angle{};
};

}  // namespace Velk::Engine
