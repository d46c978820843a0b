/*
 * Turns a mesh into collider outlines by counting how many triangles share each edge. Edges
 * counted once form the border; they are chained end to start into loops, stripped of points on
 * straight runs, and handed to the collider one path per loop. A missing mesh travels through the
 * steps as an empty optional and leaves the collider as it was. Start has to find the mesh holder
 * and the collider before the first build.
 */
#include "battle/grid/mesh2d_collider_maker.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/text.hpp"
#include "platform/physics/polygon_collider.hpp"
#include "platform/render/mesh.hpp"

#include <cmath>
#include <functional>
#include <limits>

namespace Velk::Engine {

PLATFORM_COMPONENT(Mesh2DColliderMaker, "Mesh2DColliderMaker");

namespace {

using Platform::Vec2;

// Closer than 0.00001 counts as the same point, in single precision as the collider works.
bool SamePoint(Vec2 p, Vec2 q) {
    const float dx = p.x - q.x, dy = p.y - q.y;
    // Squared lengths are compared, which saves a square root: 1e-10 is 0.00001 squared.
    return dx * dx + dy * dy < 1e-10f;
}

// By exact coordinates: points equal only within the tolerance rarely share a hash.
std::size_t PointHash(Vec2 p) { return std::hash<float>{}(p.x) ^ (std::hash<float>{}(p.y) << 2); }

}  // namespace

bool Mesh2DColliderMaker::Edge2D::Equals(const Edge2D& other) const {
    return (SamePoint(other.a, a) && SamePoint(other.b, b)) || (SamePoint(other.b, a) && SamePoint(other.a, b));
}

// Exclusive or gives the same result in either order, so an edge and its reverse land in the same
// bucket, as Equals requires.
std::size_t Mesh2DColliderMaker::Edge2D::GetHashCode() const { return PointHash(a) ^ PointHash(b); }

std::string Mesh2DColliderMaker::Edge2D::ToString() const {
    using Platform::Text::FormatGeneral;
    // Appended, not prefixed: GCC 12 at -O3 reports a false -Wrestrict on "[" + a string.
    std::string text(1, '[');
    text += FormatGeneral(a.x);
    text += ',';
    text += FormatGeneral(a.y);
    text += "->";
    text += FormatGeneral(b.x);
    text += ',';
    text += FormatGeneral(b.y);
    text += ']';
    return text;
}

void Mesh2DColliderMaker::EdgeTable::Count(const Edge2D& edge) {
    // The size before insertion is the index the new entry is about to get, so index_ and entries_
    // have to grow together. A repeated edge only raises the count and keeps the direction in
    // which it was first met.
    auto [it, added] = index_.try_emplace(edge, entries_.size());
    if (added) entries_.emplace_back(edge, 1);
    else ++entries_[it->second].second;
}

void Mesh2DColliderMaker::Start() {
    filter = gameObject().GetComponent<Platform::MeshFilter>();
    polyCollider = gameObject().GetComponent<Platform::PolygonCollider2D>();
    CreatePolygon2DColliderPoints();
}

void Mesh2DColliderMaker::CreatePolygon2DColliderPoints() {
    ApplyPathsToPolygonCollider(BuildColliderPaths(BuildEdgesFromMesh()));
}

// Corners lose their z. For a square cut into triangles 0, 1, 2 and 0, 2, 3, the diagonal is met
// as 2 to 0 and again as 0 to 2, so the table has five entries: the diagonal with count 2 and four
// sides with count 1.
std::optional<Mesh2DColliderMaker::EdgeTable> Mesh2DColliderMaker::BuildEdgesFromMesh() const {
    const Platform::MeshFilter* holder = filter.Get();
    if (!holder || !holder->sharedMesh) return std::nullopt;
    const Platform::Mesh& mesh = *holder->sharedMesh;
    auto at = [&](std::size_t i) -> std::optional<Vec2> {
        const int v = mesh.triangles[i];
        if (v < 0 || static_cast<std::size_t>(v) >= mesh.vertices.size()) return std::nullopt;
        return mesh.vertices[static_cast<std::size_t>(v)].xy();
    };
    EdgeTable table;
    // A trailing one or two indexes make no triangle.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const auto p0 = at(i), p1 = at(i + 1), p2 = at(i + 2);
        if (!p0 || !p1 || !p2) continue;  // an index past the vertices names no corner
        table.Count({*p0, *p1});
        table.Count({*p1, *p2});
        table.Count({*p2, *p0});
    }
    return table;
}

std::vector<Mesh2DColliderMaker::Edge2D> Mesh2DColliderMaker::GetOuterEdges(const EdgeTable& table) {
    std::vector<Edge2D> outer;
    for (const auto& [edge, count] : table.Entries())
        if (count == 1) outer.push_back(edge);
    return outer;
}

std::optional<std::vector<Mesh2DColliderMaker::Path>> Mesh2DColliderMaker::BuildColliderPaths(
    const std::optional<EdgeTable>& table) {
    if (!table) return std::nullopt;
    std::vector<Edge2D> left = GetOuterEdges(*table);
    std::vector<std::vector<Edge2D>> chains;
    // Points into chains, which grows only while this is null, so a reallocation cannot leave it
    // dangling.
    std::vector<Edge2D>* chain = nullptr;
    while (!left.empty()) {
        if (!chain) {
            chains.push_back({left.front()});
            chain = &chains.back();
            left.erase(left.begin());
            if (left.empty()) break;
        }
        bool found = false;
        // A chain grows at both ends. With the square's sides 0-1, 1-2, 2-3 and 3-0, the chain
        // starts as 0-1 and takes 1-2 and 2-3 at the back; 3-0 ends where the chain starts, so it
        // goes to the front.
        for (std::size_t i = 0; i < left.size();) {
            const Edge2D e = left[i];
            // Edges join only in their stored direction; the same index is looked at again.
            if (SamePoint(e.b, chain->front().a)) {
                chain->insert(chain->begin(), e);
            } else if (SamePoint(e.a, chain->back().b)) {
                chain->push_back(e);
            } else {
                ++i;
                continue;
            }
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
        }
        // A full pass that added nothing means the chain is finished, and the next edge left
        // starts another, such as the rim of a hole.
        if (!found) chain = nullptr;
    }
    std::vector<Path> paths;
    for (const auto& c : chains) {
        Path points;
        // Start points are enough, because each edge ends where the next begins. The square above
        // gives 3, 0, 1, 2.
        for (const Edge2D& e : c) points.push_back(e.a);
        paths.push_back(CoordinatesCleaned(points));
    }
    return paths;
}

// Each point is tested against the last one kept and the one after it, wrapping to the first at
// the end. From (0,0), (1,0), (2,0), (2,2) only (1,0) is dropped. The first point is kept without
// a test.
Mesh2DColliderMaker::Path Mesh2DColliderMaker::CoordinatesCleaned(const Path& points) {
    if (points.empty()) return {};
    Path kept{points[0]};
    std::size_t last = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 next = i + 1 == points.size() ? points[0] : points[i + 1];
        if (!CoordinatesFormLine(points[last], points[i], next)) {
            kept.push_back(points[i]);
            last = i;
        }
    }
    return kept;
}

bool Mesh2DColliderMaker::CoordinatesFormLine(Vec2 a, Vec2 b, Vec2 c) {
    const float first = a.x * (b.y - c.y);
    const float second = b.x * (c.y - a.y);
    const float third = c.x * (a.y - b.y);
    // This is twice the signed area of the triangle a, b, c, which is zero when the three lie on
    // one line.
    const float v = (first + second) + third;
    // The engine's approximate comparison against 0: only exact lines (or denormal dust) pass.
    const float size = std::abs(v);
    return size < std::max(1e-6f * size, 8 * std::numeric_limits<float>::denorm_min());
}

void Mesh2DColliderMaker::ApplyPathsToPolygonCollider(const std::optional<std::vector<Path>>& paths) {
    Platform::PolygonCollider2D* collider = polyCollider.Get();
    if (!paths || !collider) return;
    // The count is set first so that each index below has a path to fill. An empty list sets it to
    // 0, unlike a missing one, which returns above.
    collider->SetPathCount(static_cast<int>(paths->size()));
    for (std::size_t k = 0; k < paths->size(); ++k) collider->SetPath(static_cast<int>(k), (*paths)[k]);
}

}  // namespace Velk::Engine
