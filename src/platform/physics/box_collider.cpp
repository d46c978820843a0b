/*
 * Registers the box volume as a component and works out its world extents.
 */
#include "platform/physics/box_collider.hpp"

#include "platform/assets/component_registry.hpp"

#include <cmath>

namespace Platform {

PLATFORM_COMPONENT(BoxCollider, "BoxCollider", Field("center", &BoxCollider::center),
                   Field("size", &BoxCollider::size));

// Absolute values keep a mirrored object's extents positive: size 2 at scale -3 gives 6.
Vec3 BoxCollider::WorldSize() const {
    const Vec3 s = transform().LossyScale();
    return {std::abs(size.x * s.x), std::abs(size.y * s.y), std::abs(size.z * s.z)};
}

}  // namespace Platform
