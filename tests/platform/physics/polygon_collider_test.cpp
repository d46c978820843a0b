// Outlines become convex pieces Box2D accepts; polygon colliders collide, hold holes and take
// pointer presses where their outline is.
#include "platform/input/input.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider_pointer.hpp"
#include "platform/physics/convex_split.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/polygon_collider.hpp"
#include "support/camera_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Platform {
namespace {

using Path = std::vector<Vec2>;

// The corners run counter-clockwise in all three paths, the hole's too, so a hole has to be told
// by lying inside another outline and not by its winding.
const Path kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const Path kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // the notch is the top right cell
const Path kHole{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}};

// Corners go counter-clockwise from (radius, 0). The first one is not repeated at the end; the
// path closes by itself.
Path Circle(int corners, float radius) {
    Path p;
    for (int i = 0; i < corners; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

// SignedArea2 gives twice the area, hence the half. Because the sum is signed, overlapping pieces
// count twice and a clockwise piece subtracts, so either one throws the total off.
float Area(const std::vector<Path>& pieces) {
    float sum = 0;
    for (const Path& p : pieces) sum += SignedArea2(p) * 0.5f;
    return sum;
}

// Each piece is asked about on its own, which makes the result the union of the pieces.
bool Covered(const std::vector<Path>& pieces, Vec2 point) {
    for (const Path& p : pieces)
        if (InsideOutlines({p}, point)) return true;
    return false;
}

TEST(ConvexPieces, CoverWhatTheOutlinesEncloseInPiecesBox2DTakes) {
    // The area catches gaps and overlaps, while the points catch pieces that have the right total
    // but lie in the wrong place.
    struct Case {
        const char* name;
        std::vector<Path> paths;
        float area;
        std::vector<Vec2> inside, outside;
    };
    Path clockwiseL(kL.rbegin(), kL.rend());
    // This is still the 2 by 2 square: its first corner comes twice and again at the end, (2,
    // 0.001) nearly repeats (2, 0), and (1, 2) lies in the middle of the straight top edge.
    Path repeated{{0, 0}, {0, 0}, {2, 0}, {2, 0.001f}, {2, 2}, {1, 2}, {0, 2}, {0, 0}};
    // The L and the holed square are both 4 - 1 = 3. A regular polygon of n corners and radius 1
    // has area n/2 * sin(2π/n), so 24 corners give 12 * sin(15°), about 3.106.
    const Case cases[] = {
        {"square", {kSquare}, 4, {{1, 1}}, {{3, 1}}},
        {"concave L", {kL}, 3, {{0.5f, 1.5f}, {1.5f, 0.5f}}, {{1.5f, 1.5f}}},
        {"clockwise L", {clockwiseL}, 3, {{0.5f, 1.5f}}, {{1.5f, 1.5f}}},
        {"square with a hole", {kSquare, kHole}, 3, {{0.25f, 1}, {1.75f, 1}}, {{1, 1}}},
        {"repeated and straight corners", {repeated}, 4, {{1, 1}}, {{-1, 1}}},
        {"a circle of 24 corners",
         {Circle(24, 1)},
         12 * std::sin(2 * std::numbers::pi_v<float> / 24),
         {{0, 0}},
         {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = ConvexPieces(c.paths);
        ASSERT_FALSE(pieces.empty());
        for (const Path& p : pieces) {
            EXPECT_GE(p.size(), 3u);
            // Box2D limits the corners of one polygon shape, so a convex outline may need
            // splitting too; the circle is there for that.
            EXPECT_LE(p.size(), static_cast<std::size_t>(kMaxPieceCorners));
            EXPECT_GT(SignedArea2(p), 0.f);  // counter-clockwise, with area
        }
        EXPECT_NEAR(Area(pieces), c.area, 1e-3f);
        for (Vec2 v : c.inside) EXPECT_TRUE(Covered(pieces, v)) << v.x << "," << v.y;
        for (Vec2 v : c.outside) EXPECT_FALSE(Covered(pieces, v)) << v.x << "," << v.y;
    }
}

TEST(ConvexPieces, PathsBox2DCannotTakeGiveNothing) {
    const float nan = std::nanf("");
    const std::vector<std::vector<Path>> bad = {
        {},
        {{}},
        {{{0, 0}, {1, 1}}},                                  // too short
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}},                  // all on one line
        {{{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}},           // smaller than the weld distance
        {{{0, 0}, {1, 0}, {nan, 1}}},                        // not a number
        {{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}}},  // the same triangle twice over
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        // Giving no pieces passes this loop. A piece that does come out must still have a real
        // area, more than half of 1e-5.
        for (const Path& p : ConvexPieces(bad[i])) {
            EXPECT_GE(p.size(), 3u);
            EXPECT_GT(SignedArea2(p), 1e-5f);
        }
    }
    // These indexes point into the list above: two corners, corners on one line, and a corner that
    // is not a number. Reordering the list means changing them.
    EXPECT_TRUE(ConvexPieces(bad[2]).empty());
    EXPECT_TRUE(ConvexPieces(bad[3]).empty());
    EXPECT_TRUE(ConvexPieces(bad[5]).empty());
}

// The scene is declared first because the initializer of world creates its object in it. The scene
// owns that object; world only points to it.
struct World {
    Scene scene;
    PhysicsWorld* world = scene.CreateObject("Physics")->AddComponent<PhysicsWorld>();

    PolygonCollider2D* Polygon(const char* name, Vec3 at, BodyType type, std::vector<Path> paths) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody2D>()->bodyType = type;
        auto* collider = o->AddComponent<PolygonCollider2D>();
        // The count has to be set before the paths, since SetPath ignores an index outside it.
        collider->SetPathCount(static_cast<int>(paths.size()));
        for (int i = 0; i < collider->pathCount(); ++i) collider->SetPath(i, paths[static_cast<std::size_t>(i)]);
        return collider;
    }
    void Run(float seconds) {
        // The time adds up in float, so a run may be one tick longer or shorter than seconds * 60.
        for (float t = 0; t < seconds; t += 1.f / 60) scene.Tick(1.f / 60);
    }
};

TEST(PolygonCollider, AnLShapedBodyLandsOnAFloorAndAHoleStaysOpen) {
    World w;
    GameObject* floor = w.scene.CreateObject("Floor");
    floor->transform().SetPosition({0, -4, 0});
    floor->AddComponent<Rigidbody2D>()->bodyType = BodyType::Static;
    floor->AddComponent<BoxCollider2D>()->size = {20, 1};
    // The L's origin is its bottom left corner, so the object's y is also the height of its bottom
    // edge while it stays upright.
    PolygonCollider2D* l = w.Polygon("L", {0, 0, 0}, BodyType::Dynamic, {kL});
    w.Polygon("Ring", {6, 0, 0}, BodyType::Static, {kSquare, kHole});
    w.Run(3);
    // The L's bottom edge rests on the floor's top at -3.5.
    EXPECT_NEAR(l->transform().Position().y, -3.5f, 0.05f);
    // The ring stands at x = 6, so this is (0.25, 1) in its own space: in the rim, between the
    // outer edge at 0 and the hole's edge at 0.5.
    EXPECT_TRUE(w.world->OverlapPoint({6.25f, 1}));
    EXPECT_FALSE(w.world->OverlapPoint({7, 1}));  // in the hole
    EXPECT_EQ(w.world->BodyCount(), 3);
}

TEST(PolygonCollider, NewPathsRebuildTheShapesAndBadOnesMakeNone) {
    World w;
    PolygonCollider2D* c = w.Polygon("P", {0, 0, 0}, BodyType::Static, {kSquare});
    w.scene.Tick(1.f / 60);
    // A square is convex already and stays one piece, hence one fixture. Counts are read after a
    // tick, when the changed paths have reached the world.
    EXPECT_EQ(w.world->FixtureCount(), 1);
    c->SetPath(0, {{0, 0}, {1, 1}});
    c->SetPath(7, kL);  // outside the count: ignored
    w.scene.Tick(1.f / 60);
    EXPECT_EQ(w.world->FixtureCount(), 0);
    EXPECT_EQ(c->pathCount(), 1);
    // A collider left without shapes must recover once it gets a usable path.
    c->SetPath(0, kL);
    w.scene.Tick(1.f / 60);
    // An L cannot be a single convex piece, so there are at least two; how it is cut is left open.
    EXPECT_GE(w.world->FixtureCount(), 2);
    EXPECT_TRUE(w.world->OverlapPoint({0.5f, 1.5f}));
    EXPECT_FALSE(w.world->OverlapPoint({1.5f, 1.5f}));
}

struct Pressed : Component, ColliderPointerHandler {
    int presses = 0;
    void OnMouseDown(const PointerEvent&) override { ++presses; }
};

TEST(PolygonCollider, APressHitsInsideTheOutlineOnly) {
    Scene scene;
    ScriptedInput script;
    // Input refers to both the scene and the script, so they are declared before it and outlive
    // it.
    Input input{scene, script};
    TestSupport::AddCentredCamera(scene);
    auto* pointer = scene.CreateObject("Pointer")->AddComponent<ColliderPointer>();
    GameObject* shape = scene.CreateObject("Shape");
    shape->transform().SetPosition({-1, -1, 0});
    auto* handler = shape->AddComponent<Pressed>();
    // There is no PhysicsWorld or Rigidbody2D here, so the pointer has to find the shape from the
    // collider alone.
    shape->AddComponent<PolygonCollider2D>()->paths = {kL};
    // The L spans -1..1 in both axes.
    using TestSupport::Screen;
    EXPECT_EQ(pointer->Raycast(Screen(-0.5f, 0.5f)), shape);
    // Taking off the object's offset of (-1, -1) gives (1.5, 1.5) in the L's own space. The press
    // below lands at (1.5, 0.5), in its foot.
    EXPECT_EQ(pointer->Raycast(Screen(0.5f, 0.5f)), nullptr);  // the notch
    script.Push({.touches = {}, .mousePosition = Screen(0.5f, -0.5f), .mouseButtons = 1});
    scene.Tick(1.f / 60);
    EXPECT_EQ(handler->presses, 1);
}

}  // namespace
}  // namespace Platform
