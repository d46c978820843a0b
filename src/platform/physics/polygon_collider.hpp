#pragma once
// A collider made of closed outlines, such as a mesh's. The physics world turns the paths into
// convex pieces (convex_split.hpp), so any outline is safe to give it.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

#include <vector>

namespace Platform {

/// Like BoxCollider2D, it sits on the nearest body at or above its object and collides by its
/// object's layer. Paths are in the object's own space; a path inside another is a hole.
class PolygonCollider2D : public Component {
public:
    Vec2 offset{};
    float density = 1.0f;
    float friction = 0.4f;
    std::vector<std::vector<Vec2>> paths;

    int pathCount() const { return static_cast<int>(paths.size()); }
    /// Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    /// Path `index` (from 0); an index outside the count is ignored.
    void SetPath(int index, std::vector<Vec2> points);
    /// Empty for an index outside the count.
    std::vector<Vec2> GetPath(int index) const;
    /// Whether a point of the object's own space lies inside (even-odd over the paths).
    bool OverlapPoint(Vec2 local) const;
};

}  // namespace Platform
