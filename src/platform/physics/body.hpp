#pragma once
// A physics body and its box colliders. The physics world (physics_world.hpp) makes the Box2D
// counterparts; these components only say what the world should hold.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

enum class BodyType { Static = 0, Kinematic = 1, Dynamic = 2 };

/// One body per object. Static and kinematic bodies follow their transform; a dynamic body moves
/// its transform (x, y and the rotation; z stays) after every physics step. A transform moved by
/// code moves a dynamic body too.
class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1.0f;
    /// Written by the world after each step, for dynamic bodies.
    Vec2 velocity{};
};

/// A box on the nearest body at or above its object, placed by its object's transform relative to
/// the body. It collides by its own object's layer (CollisionLayers).
class BoxCollider2D : public Component {
public:
    /// Width and height before the object's scale.
    Vec2 size{1, 1};
    /// Centre relative to its object.
    Vec2 offset{};
    float density = 1.0f;
    float friction = 0.4f;
};

}  // namespace Platform
