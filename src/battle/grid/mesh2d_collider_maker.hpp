#pragma once
// Gives an object a polygon collider shaped like the outline of its mesh, holes included.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {
class MeshFilter;
class PolygonCollider2D;
}  // namespace Platform

namespace Velk::Engine {

class Mesh2DColliderMaker : public Platform::Component {
public:
    /// An undirected edge: equal either way round, and hashed the same either way.
    struct Edge2D {
        Platform::Vec2 a;
        Platform::Vec2 b;

        bool Equals(const Edge2D& other) const;
        std::size_t GetHashCode() const;
        std::string ToString() const;
    };

    /// How many triangles hold each edge, in the order edges were first met.
    class EdgeTable {
    public:
        void Count(const Edge2D& edge);
        const std::vector<std::pair<Edge2D, int>>& Entries() const { return entries_; }

    private:
        struct Hash {
            std::size_t operator()(const Edge2D& e) const { return e.GetHashCode(); }
        };
        struct Same {
            bool operator()(const Edge2D& x, const Edge2D& y) const { return x.Equals(y); }
        };
        std::vector<std::pair<Edge2D, int>> entries_;
        std::unordered_map<Edge2D, std::size_t, Hash, Same> index_;
    };

    using Path = std::vector<Platform::Vec2>;

    Platform::Ref<Platform::MeshFilter> filter;
    Platform::Ref<Platform::PolygonCollider2D> polyCollider;

    /// Looks up the mesh holder and the collider on this object, then builds the collider.
    void Start() override;

    void CreatePolygon2DColliderPoints();
    /// None when there is no mesh holder or it holds no mesh.
    std::optional<EdgeTable> BuildEdgesFromMesh() const;
    static std::vector<Edge2D> GetOuterEdges(const EdgeTable& table);
    static std::optional<std::vector<Path>> BuildColliderPaths(const std::optional<EdgeTable>& table);
    static Path CoordinatesCleaned(const Path& points);
    static bool CoordinatesFormLine(Platform::Vec2 a, Platform::Vec2 b, Platform::Vec2 c);
    void ApplyPathsToPolygonCollider(const std::optional<std::vector<Path>>& paths);
};

}  // namespace Velk::Engine
