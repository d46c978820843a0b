// Bodies fall, land, pass through or follow their transforms, by their type and collision layer.
#include "platform/physics/body.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/physics/physics_world.hpp"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

struct World {
    Scene scene;
    PhysicsWorld* world = scene.CreateObject("Physics")->AddComponent<PhysicsWorld>();

    Rigidbody2D* Body(const char* name, Vec3 at, BodyType type, Vec2 size, const char* layer = "Default") {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        o->layer = *CollisionLayers::Find(layer);
        auto* body = o->AddComponent<Rigidbody2D>();
        body->bodyType = type;
        o->AddComponent<BoxCollider2D>()->size = size;
        return body;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) scene.Tick(1.f / 60);
    }
};

TEST(PhysicsWorld, ALooseItemFallsOntoTheFloorAndRests) {
    World w;
    w.Body("Floor", {0, -4, 0}, BodyType::Static, {20, 1});
    Rigidbody2D* item = w.Body("Item", {0, 2, 3}, BodyType::Dynamic, {1, 1}, "Item");
    // Fixed steps of 0.02 s: the first frame of 1/60 s does not step yet, the second does.
    w.scene.Tick(1.f / 60);
    EXPECT_EQ(item->transform().Position().y, 2.f);
    w.scene.Tick(1.f / 60);
    EXPECT_LT(item->transform().Position().y, 2.f);
    w.Run(3);
    // On the floor's top at -3.5, its centre half a cell above; z is the draw depth and stays.
    EXPECT_NEAR(item->transform().Position().y, -3.0f, 0.05f);
    EXPECT_EQ(item->transform().Position().z, 3.f);
    EXPECT_EQ(w.world->BodyCount(), 2);
}

TEST(PhysicsWorld, CollisionLayersDecideWhatTouches) {
    struct Case {
        const char* layer;
        bool lands;
    };
    for (const Case c : {Case{"Default", true}, Case{"Item", true}, Case{"NoneColliderItem", false}}) {
        SCOPED_TRACE(c.layer);
        World w;
        w.Body("Floor", {0, -4, 0}, BodyType::Static, {20, 1});
        Rigidbody2D* item = w.Body("Item", {0, 0, 0}, BodyType::Dynamic, {1, 1}, c.layer);
        w.Run(2);
        EXPECT_EQ(item->transform().Position().y > -3.5f, c.lands) << item->transform().Position().y;
    }
    EXPECT_FALSE(CollisionLayers::Collide(1, 2));
    EXPECT_FALSE(CollisionLayers::Collide(0, 99));
}

TEST(PhysicsWorld, ColliderPiecesOnChildrenMakeOneBody) {
    World w;
    w.Body("Floor", {0, -4, 0}, BodyType::Static, {20, 1});
    GameObject* bar = w.scene.CreateObject("Bar");
    bar->transform().SetPosition({0, 0, 0});
    bar->AddComponent<Rigidbody2D>();
    // Two cells side by side, each its own collider, the root carrying none.
    for (float x : {-0.5f, 0.5f}) {
        GameObject* cell = w.scene.CreateObject("Cell", bar);
        cell->transform().SetLocalPosition({x, 0, 0});
        cell->layer = *CollisionLayers::Find("Item");
        cell->AddComponent<BoxCollider2D>();
    }
    w.Run(3);
    EXPECT_NEAR(bar->transform().Position().y, -3.0f, 0.05f);
    EXPECT_NEAR(WrapDegrees(bar->transform().Rotation()), 0.f, 1.f);
    EXPECT_EQ(w.world->BodyCount(), 2);
}

TEST(PhysicsWorld, StaticBodiesFollowTheirTransformsAndGoWithTheirComponents) {
    World w;
    Rigidbody2D* shelf = w.Body("Shelf", {0, -4, 0}, BodyType::Static, {4, 1});
    Rigidbody2D* item = w.Body("Item", {6, 0, 0}, BodyType::Dynamic, {1, 1}, "Item");
    w.scene.Tick(1.f / 60);
    // Moved under the falling item by code: it lands there.
    shelf->transform().SetPosition({6, -2, 0});
    w.Run(2);
    EXPECT_NEAR(item->transform().Position().y, -1.0f, 0.05f);
    // A body switched to static stays where code puts it.
    item->bodyType = BodyType::Static;
    item->transform().SetPosition({6, 5, 0});
    w.Run(0.5f);
    EXPECT_EQ(item->transform().Position().y, 5.f);
    w.scene.Destroy(&shelf->gameObject());
    w.Run(0.1f);
    EXPECT_EQ(w.world->BodyCount(), 1);
    item->bodyType = BodyType::Dynamic;
    w.Run(0.5f);
    EXPECT_LT(item->transform().Position().y, 5.f);
}

}  // namespace
