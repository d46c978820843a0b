/*
 * Runs the scene's 2D physics from a hook on the physics stage. Each Simulate call first matches
 * bodies and fixtures to the active components, then takes fixed steps, then writes dynamic bodies
 * back to their transforms. Every Rigidbody2D has an entry holding its body, the keys its fixtures
 * were built from, and the transform values last exchanged. Those values let the next call tell a
 * move made by game code from one made by the simulation, so the three stages must keep their
 * order.
 */
#include "platform/physics/physics_world.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/physics/convex_split.hpp"
#include "platform/physics/polygon_collider.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace Platform {

PLATFORM_COMPONENT(PhysicsWorld, "PhysicsWorld", Field("gravity", &PhysicsWorld::gravity));

namespace {

// Degrees per radian: transforms hold degrees and Box2D takes radians, so angles are divided by
// this on the way in and multiplied on the way out.
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

/// What a fixture was made from; fixtures are rebuilt only when this changes.
struct ColliderKey {
    // Serves as identity in the comparison only and is not followed through the key, so a stored
    // key may outlive its collider.
    const BoxCollider2D* collider = nullptr;
    int layer = 0;
    float cx = 0, cy = 0, hx = 0, hy = 0, angle = 0, density = 0, friction = 0;
    friend bool operator==(const ColliderKey&, const ColliderKey&) = default;
};

/// A polygon collider's paths in body space; its pieces are made again only when these change.
struct PolygonKey {
    const PolygonCollider2D* collider = nullptr;
    int layer = 0;
    std::vector<std::vector<Vec2>> paths;
    float density = 0, friction = 0;
    friend bool operator==(const PolygonKey&, const PolygonKey&) = default;
};

struct Colliders {
    std::vector<BoxCollider2D*> boxes;
    std::vector<PolygonCollider2D*> polygons;
};

// Box2D filters have 16 category bits: layer 2 gives 4, and a layer outside 0 to 15 gives 0, which
// no mask matches.
std::uint16_t CategoryOf(int layer) { return layer >= 0 && layer < 16 ? std::uint16_t(1u << layer) : std::uint16_t(0); }

// One bit for each layer this one collides with: layer 1 touches 0 and 1 and gets 3, layer 2 gets
// 0. Box2D needs both fixtures' masks to agree, which the symmetric matrix provides.
std::uint16_t MaskOf(int layer) {
    std::uint16_t mask = 0;
    for (int other = 0; other < 16; ++other)
        if (CollisionLayers::Collide(layer, other)) mask |= std::uint16_t(1u << other);
    return mask;
}

// The colliders of a body: on its object and below it, down to any object with a body of its own.
void CollectColliders(const GameObject& object, const GameObject& bodyObject, Colliders& out) {
    // An inactive object ends the walk for everything below it.
    if (!object.activeInHierarchy()) return;
    // The body's own object is exempt, or the walk would stop at its start; any other object with
    // a Rigidbody2D keeps its colliders for its own body.
    if (&object != &bodyObject && object.GetComponent<Rigidbody2D>()) return;
    for (BoxCollider2D* c : object.GetComponents<BoxCollider2D>())
        if (c->enabled()) out.boxes.push_back(c);
    for (PolygonCollider2D* c : object.GetComponents<PolygonCollider2D>())
        if (c->enabled()) out.polygons.push_back(c);
    for (const GameObject* child : object.Children()) CollectColliders(*child, bodyObject, out);
}

}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    struct Entry {
        Ref<Rigidbody2D> component;
        b2Body* body = nullptr;
        std::vector<ColliderKey> keys;
        std::vector<PolygonKey> polygonKeys;
        b2Vec2 written{};  // where the world last put the transform
        float writtenAngle = 0;
        bool seen = false;
    };
    std::unordered_map<const Rigidbody2D*, Entry> entries;
    float accumulated = 0;

    void Sync(Scene& scene) {
        // Every entry starts unseen, the loop below marks those with an enabled component, and the
        // last loop destroys the bodies of the rest.
        for (auto& [ptr, entry] : entries) entry.seen = false;
        for (Rigidbody2D* rb : scene.FindObjectsOfType<Rigidbody2D>()) {
            if (!rb->enabled()) continue;
            auto [it, made] = entries.try_emplace(rb);
            Entry& e = it->second;
            // An address reused by a new component: the old body belongs to the dead one.
            if (!made && e.component.Get() != rb) {
                world.DestroyBody(e.body);
                e = Entry{};
                made = true;
            }
            e.seen = true;
            Transform& t = rb->transform();
            const Vec3 p = t.Position();
            const float angle = t.Rotation() / kDegrees;
            if (made) {
                e.component = rb;
                b2BodyDef def;
                def.position.Set(p.x, p.y);
                def.angle = angle;
                e.body = world.CreateBody(&def);
                // Recording the starting position keeps a new body from being taken as moved just
                // below.
                e.written = def.position;
                e.writtenAngle = angle;
            }
            b2BodyType type = rb->bodyType == BodyType::Static      ? b2_staticBody
                              : rb->bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                                    : b2_dynamicBody;
            if (e.body->GetType() != type) e.body->SetType(type);
            e.body->SetGravityScale(rb->gravityScale);
            // Code moved the transform since the last step (or the body follows it anyway).
            const bool moved = std::abs(p.x - e.written.x) > 1e-6f || std::abs(p.y - e.written.y) > 1e-6f ||
                               std::abs(angle - e.writtenAngle) > 1e-6f;
            // A jump made by code stops a dynamic body's linear motion, so it does not carry its
            // old speed on from the new place. Static and kinematic bodies get their position this
            // way too, as WriteBack skips them.
            if (moved) {
                e.body->SetTransform(b2Vec2(p.x, p.y), angle);
                if (type == b2_dynamicBody) e.body->SetLinearVelocity(b2Vec2(0, 0));
                e.written = b2Vec2(p.x, p.y);
                e.writtenAngle = angle;
            }
            SyncFixtures(*rb, e);
        }
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            // Destroying the body also frees its fixtures, and it must happen while the entry
            // still holds the pointer.
            world.DestroyBody(it->second.body);
            it = entries.erase(it);
        }
    }

    void SyncFixtures(Rigidbody2D& rb, Entry& e) {
        Colliders colliders;
        CollectColliders(rb.gameObject(), rb.gameObject(), colliders);
        const Transform& bodyTransform = rb.transform();
        const Vec3 bodyScale = bodyTransform.LossyScale();
        // Body space, with the body's own scale applied (a Box2D body has none).
        auto inBody = [&](const Transform& t, Vec2 p) {
            // The inverse transform divides the body's scale out, and the next line puts it back.
            // With a body scale of 2, a point 2 world units away comes back as 1 and ends as 2.
            const Vec3 local = bodyTransform.InverseTransformPoint(t.TransformPoint({p.x, p.y, 0}));
            return Vec2{local.x * bodyScale.x, local.y * bodyScale.y};
        };
        std::vector<ColliderKey> keys;
        keys.reserve(colliders.boxes.size());
        for (BoxCollider2D* c : colliders.boxes) {
            const Transform& t = c->transform();
            const Vec3 scale = t.LossyScale();
            const Vec2 centre = inBody(t, c->offset);
            // Box2D takes half sizes, and a mirrored object has a negative scale, hence the
            // absolute value: size 2 at scale -3 gives 3. The angle is relative to the body, since
            // the fixture turns with it.
            keys.push_back({c, c->gameObject().layer, centre.x, centre.y, std::abs(c->size.x * scale.x) * 0.5f,
                            std::abs(c->size.y * scale.y) * 0.5f, (t.Rotation() - bodyTransform.Rotation()) / kDegrees,
                            c->density, c->friction});
        }
        std::vector<PolygonKey> polygonKeys;
        polygonKeys.reserve(colliders.polygons.size());
        for (PolygonCollider2D* c : colliders.polygons) {
            PolygonKey key{c, c->gameObject().layer, {}, c->density, c->friction};
            for (const auto& path : c->paths) {
                auto& out = key.paths.emplace_back();
                for (Vec2 p : path) out.push_back(inBody(c->transform(), p + c->offset));
            }
            polygonKeys.push_back(std::move(key));
        }
        // Destroying a fixture also ends its contacts, so unchanged colliders keep theirs. The
        // comparison covers order as well: adding, removing or reordering colliders rebuilds every
        // fixture of the body.
        if (keys == e.keys && polygonKeys == e.polygonKeys) return;
        while (b2Fixture* f = e.body->GetFixtureList()) e.body->DestroyFixture(f);
        auto add = [&](const b2PolygonShape& shape, int layer, float density, float friction) {
            b2FixtureDef def;
            def.shape = &shape;
            def.density = density;
            def.friction = friction;
            def.filter.categoryBits = CategoryOf(layer);
            def.filter.maskBits = MaskOf(layer);
            // Box2D clones the shape, so the callers' local shapes may go out of scope afterwards.
            e.body->CreateFixture(&def);
        };
        for (const ColliderKey& k : keys) {
            // Written as a negation so that NaN is skipped along with zero. The key is still
            // stored, so an empty box does not force a rebuild on each call.
            if (!(k.hx > 0) || !(k.hy > 0)) continue;
            b2PolygonShape box;
            box.SetAsBox(k.hx, k.hy, b2Vec2(k.cx, k.cy), k.angle);
            add(box, k.layer, k.density, k.friction);
        }
        // One collider may become several fixtures, each with the collider's density and friction.
        for (const PolygonKey& k : polygonKeys)
            for (const auto& piece : ConvexPieces(k.paths)) {
                // Large enough for any piece, because ConvexPieces returns none with more than
                // kMaxPieceCorners corners.
                b2Vec2 corners[kMaxPieceCorners];
                for (std::size_t i = 0; i < piece.size(); ++i) corners[i].Set(piece[i].x, piece[i].y);
                b2PolygonShape shape;
                shape.Set(corners, static_cast<int32>(piece.size()));
                add(shape, k.layer, k.density, k.friction);
            }
        e.keys = std::move(keys);
        e.polygonKeys = std::move(polygonKeys);
    }

    void WriteBack() {
        for (auto& [ptr, e] : entries) {
            Rigidbody2D* rb = e.component.Get();
            // Static and kinematic bodies are driven by their transforms, so nothing is copied
            // back for them.
            if (!rb || e.body->GetType() != b2_dynamicBody) continue;
            const b2Vec2 p = e.body->GetPosition();
            const float angle = e.body->GetAngle();
            Transform& t = rb->transform();
            // Box2D knows no depth, so the transform keeps its own z.
            t.SetPosition({p.x, p.y, t.Position().z});
            t.SetRotation(angle * kDegrees);
            const b2Vec2 v = e.body->GetLinearVelocity();
            rb->velocity = {v.x, v.y};
            // Read back what the transform holds, so float round trips do not count as a move.
            const Vec3 now = t.Position();
            e.written = b2Vec2(now.x, now.y);
            e.writtenAngle = t.Rotation() / kDegrees;
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Awake() {
    // The hook captures this component, so it must not outlive it; OnDestroy hands the stored
    // value back to clear it.
    hook_ = scene().SetStageHook(FrameStage::Physics, [this] { Simulate(scene().clock().DeltaTime()); });
}

void PhysicsWorld::OnDestroy() { scene().ClearStageHook(FrameStage::Physics, hook_); }

void PhysicsWorld::Simulate(float dt) {
    // Copied on every call, so a change to the gravity field counts from the next steps on.
    impl_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
    impl_->Sync(scene());
    // With a dt of zero or less no time is added, but bodies are still synced and written back.
    if (dt > 0) impl_->accumulated += dt;
    // A long frame (a debugger stop) must not freeze the game in a catch-up loop.
    int steps = 0;
    // A dt of 0.05 runs two steps and leaves about 0.01 for the next call.
    while (impl_->accumulated >= kFixedStep && steps < 10) {
        impl_->world.Step(kFixedStep, 8, 3);
        impl_->accumulated -= kFixedStep;
        ++steps;
    }
    // The backlog is dropped at the limit: a frame of one second simulates 0.2 seconds and forgets
    // the rest.
    if (steps == 10) impl_->accumulated = 0;
    impl_->WriteBack();
}

int PhysicsWorld::BodyCount() const { return impl_->world.GetBodyCount(); }

// Walks Box2D's linked lists; a polygon collider counts once per convex piece, and a box without
// size not at all.
int PhysicsWorld::FixtureCount() const {
    int count = 0;
    for (const b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext())
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    return count;
}

// Tests the exact shapes and ignores collision filters, so colliders on a layer that touches
// nothing are still found.
bool PhysicsWorld::OverlapPoint(Vec2 world) const {
    for (const b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext())
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (f->TestPoint(b2Vec2(world.x, world.y))) return true;
    return false;
}

}  // namespace Platform
