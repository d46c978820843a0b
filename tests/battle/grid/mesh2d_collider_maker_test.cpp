// A mesh's outline becomes collider paths: outer edges in table order, chained without
// reversing, straight corners dropped except the first.
#include "battle/grid/mesh2d_collider_maker.hpp"

#include "platform/physics/polygon_collider.hpp"
#include "platform/render/mesh.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Platform {
void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace Platform

namespace Velk::Engine {
namespace {

using Platform::Vec2;
using Platform::Vec3;
using Maker = Mesh2DColliderMaker;
using Paths = std::vector<Maker::Path>;

// Builds the edge table of a mesh through a maker on a scene object.
struct MeshScene {
    Platform::Scene scene;
    Platform::GameObject* object = scene.CreateObject("Shape");
    Platform::MeshFilter* filter = object->AddComponent<Platform::MeshFilter>();
    Platform::PolygonCollider2D* collider = object->AddComponent<Platform::PolygonCollider2D>();

    void Give(std::vector<Vec3> vertices, std::vector<int> triangles) {
        filter->sharedMesh =
            std::make_shared<Platform::Mesh>(Platform::Mesh{std::move(vertices), std::move(triangles)});
    }
    // The maker runs once before its first frame.
    Paths Run() {
        object->AddComponent<Maker>();
        scene.Tick(1.f / 60);
        return collider->paths;
    }
};

// A grid of unit cells: vertex (x, y) has index y * (w + 1) + x.
std::vector<Vec3> Lattice(int w, int h) {
    std::vector<Vec3> v;
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) v.push_back({float(x), float(y), 5});  // z is dropped
    return v;
}

// Two triangles per listed cell, (bl, tl, tr) and (bl, tr, br).
std::vector<int> Cells(int w, std::vector<std::pair<int, int>> cells) {
    std::vector<int> t;
    for (auto [x, y] : cells) {
        const int bl = y * (w + 1) + x, br = bl + 1, tl = bl + w + 1, tr = tl + 1;
        t.insert(t.end(), {bl, tl, tr, bl, tr, br});
    }
    return t;
}

TEST(Mesh2DColliderMaker, WorkedOutlines) {
    struct Case {
        const char* name;
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        Paths paths;
    };
    const Vec3 p0{0, 0, 0}, p1{3, 0, 0}, p2{0, 2, 0};
    const Case cases[] = {
        {"one triangle", {p0, p1, p2}, {0, 1, 2}, {{{0, 2}, {0, 0}, {3, 0}}}},
        {"two of the index list's five make a triangle", {p0, p1, p2}, {0, 1, 2, 1, 2}, {{{0, 2}, {0, 0}, {3, 0}}}},
        {"the square of two triangles",
         {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
         {0, 1, 2, 0, 2, 3},
         {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}},
        // Both middle points of the long sides lie on straight lines and go.
        {"2 by 1 rectangle", Lattice(2, 1), Cells(2, {{0, 0}, {1, 0}}), {{{2, 0}, {0, 0}, {0, 1}, {2, 1}}}},
        // The path begins at the top middle point: the first point always stays.
        {"2 by 1 rectangle beginning mid-side",
         Lattice(2, 1),
         {0, 3, 4, 0, 4, 1, 2, 1, 5, 1, 4, 5},
         {{{1, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 1}}}},
        {"L of three cells",
         Lattice(2, 2),
         Cells(2, {{0, 0}, {1, 0}, {0, 1}}),
         {{{2, 1}, {2, 0}, {0, 0}, {0, 2}, {1, 2}, {1, 1}}}},
        // The ring's first edge is the outline's, so the outline comes first, then the hole.
        {"square with a hole",
         Lattice(3, 3),
         Cells(3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}),
         {{{3, 2}, {3, 0}, {0, 0}, {0, 3}, {3, 3}}, {{2, 2}, {1, 2}, {1, 1}, {2, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshScene m;
        m.Give(c.vertices, c.triangles);
        EXPECT_EQ(m.Run(), c.paths);
    }
}

TEST(Mesh2DColliderMaker, AnEdgeOfThreeTrianglesIsInsideAndEdgesMeetEitherWayRound) {
    MeshScene m;
    // Three triangles on the edge 0-1, each with its own far corner.
    m.Give({{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, -1, 0}, {2, 2, 0}}, {0, 1, 2, 1, 0, 3, 0, 1, 4});
    m.object->AddComponent<Maker>()->filter = m.filter;
    const auto table = m.object->GetComponent<Maker>()->BuildEdgesFromMesh();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Entries().size(), 7u);
    EXPECT_EQ(table->Entries()[0].second, 3);
    EXPECT_EQ(table->Entries()[0].first.ToString(), "[0,0->1,0]");
    for (const auto& e : Maker::GetOuterEdges(*table)) EXPECT_FALSE(e.Equals({{0, 0}, {1, 0}})) << e.ToString();
    EXPECT_EQ(Maker::GetOuterEdges(*table).size(), 6u);

    const Maker::Edge2D e{{0, 0}, {1, 0}};
    EXPECT_TRUE(e.Equals({{1, 0}, {0, 0}}));
    EXPECT_EQ(e.GetHashCode(), (Maker::Edge2D{{1, 0}, {0, 0}}).GetHashCode());
    EXPECT_TRUE(e.Equals({{0.000001f, 0}, {1, 0}}));  // within 0.00001
    EXPECT_FALSE(e.Equals({{0.0001f, 0}, {1, 0}}));
}

TEST(Mesh2DColliderMaker, OnlyExactLinesAreStraight) {
    EXPECT_TRUE(Maker::CoordinatesFormLine({0, 0}, {1, 1}, {2, 2}));
    EXPECT_TRUE(Maker::CoordinatesFormLine({0, 0}, {0, 0}, {3, 1}));
    EXPECT_FALSE(Maker::CoordinatesFormLine({0, 0}, {1, 1.0001f}, {2, 2}));
    EXPECT_FALSE(Maker::CoordinatesFormLine({0, 0}, {1, 0}, {1, 1}));
    EXPECT_EQ(Maker::CoordinatesCleaned({}), Maker::Path{});
    EXPECT_EQ(Maker::CoordinatesCleaned({{1, 0}, {2, 0}, {3, 0}}), (Maker::Path{{1, 0}}));
}

TEST(Mesh2DColliderMaker, WithoutAMeshTheColliderStaysAndWithoutAColliderNothingIsWritten) {
    MeshScene noMesh;
    noMesh.collider->paths = {{{0, 0}, {1, 0}, {1, 1}}};
    EXPECT_EQ(noMesh.Run(), (Paths{{{0, 0}, {1, 0}, {1, 1}}}));

    MeshScene noCollider;
    noCollider.Give({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 7, 1});  // index 7 names no vertex
    noCollider.scene.Destroy(noCollider.collider);
    noCollider.scene.Tick(1.f / 60);
    auto* maker = noCollider.object->AddComponent<Maker>();
    noCollider.scene.Tick(1.f / 60);
    EXPECT_FALSE(maker->polyCollider);
    ASSERT_TRUE(maker->BuildEdgesFromMesh());
    EXPECT_EQ(maker->BuildEdgesFromMesh()->Entries().size(), 3u);
}

}  // namespace
}  // namespace Velk::Engine
