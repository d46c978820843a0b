#pragma once
// Placement of a GameObject in its parent.
//
/// Ownership: every GameObject owns exactly one Transform for its whole life; a Transform& is
/// valid as long as its object.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

#include <memory>

namespace Platform {

class GameObject;

/// Placement of a GameObject: local values relative to the parent, world values derived.
/// 2D: rotation is about z, in degrees; z of the position is carried along for draw depth.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;
    const std::shared_ptr<Lifeline>& Life() const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    /// World rotation in degrees: the sum of the rotations up the chain.
    float Rotation() const;
    void SetRotation(float degrees);
    /// Product of the scales up the chain (exact without rotation between non-uniform scales).
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace Platform
