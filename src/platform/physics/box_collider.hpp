#pragma once
// A box volume in three dimensions. The 2D physics world does not simulate it; volumes such as a
// camera's confining box use it.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

class BoxCollider : public Component {
public:
    /// Relative to its object, before the object's scale.
    Vec3 center{};
    Vec3 size{1, 1, 1};

    Vec3 WorldCenter() const { return transform().TransformPoint(center); }
    /// The size scaled by the object's scale (rotation ignored).
    Vec3 WorldSize() const;
};

}  // namespace Platform
