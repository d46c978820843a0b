/*
 * Stores a collider's outlines as given and answers point tests on them directly; splitting into
 * convex pieces is left to the physics world.
 */
#include "platform/physics/polygon_collider.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/physics/convex_split.hpp"

#include <cstddef>

namespace Platform {

PLATFORM_COMPONENT(PolygonCollider2D, "PolygonCollider2D", Field("offset", &PolygonCollider2D::offset),
                   Field("density", &PolygonCollider2D::density), Field("friction", &PolygonCollider2D::friction),
                   Field("paths", &PolygonCollider2D::paths));

// A negative count is taken as zero and clears the paths.
void PolygonCollider2D::SetPathCount(int count) { paths.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index >= pathCount()) return;
    paths[static_cast<std::size_t>(index)] = std::move(points);
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths[static_cast<std::size_t>(index)];
}

// Moves the point back instead of shifting every path: with offset (1,0), the point (1.5,0.5) is
// tested as (0.5,0.5).
bool PolygonCollider2D::OverlapPoint(Vec2 local) const { return InsideOutlines(paths, local - offset); }

}  // namespace Platform
