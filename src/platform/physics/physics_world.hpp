#pragma once
// The scene's physics: Box2D 2.4 under a thin layer. Put one PhysicsWorld in a scene; it steps in
// the frame's physics stage and keeps the Box2D bodies in step with the Rigidbody2D components.
//
/// Ownership: the world owns every Box2D body and fixture; components never see them. A body goes
/// when its component is destroyed or inactive, and comes back when it is active again.
/// Pointer hit tests on colliders plug in here with the pointer dispatch of items.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

#include <cstdint>
#include <memory>

namespace Platform {

class PhysicsWorld : public Component {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// Seconds of game time per Box2D step.
    static constexpr float kFixedStep = 0.02f;

    Vec2 gravity{0, -9.81f};

    /// Hooks the scene's physics stage (the last world woken holds it).
    void Awake() override;
    void OnDestroy() override;

    /// Brings the bodies in step with the components, then runs as many fixed steps as `dt` adds
    /// up to (the remainder waits for the next call), then copies dynamic bodies to transforms.
    void Simulate(float dt);
    /// Bodies the world holds.
    int BodyCount() const;
    /// Shapes on every body, as the last step made them.
    int FixtureCount() const;
    /// Whether a world point lies inside a shape of any body (as the last step made them).
    bool OverlapPoint(Vec2 world) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint64_t hook_ = 0;
};

}  // namespace Platform
