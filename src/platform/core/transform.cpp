/*
 * Converts points, positions, rotations and scales between an object's local space and the world.
 * Only local values are stored; each world value is worked out on request by recursing through
 * Parent(), so moving a parent moves its children with no update step. The setters run the other
 * way and store the local value that yields the requested world one.
 */
#include "platform/core/transform.hpp"

#include "platform/core/scene.hpp"

#include <cmath>
#include <numbers>

namespace Platform {

namespace {
Vec2 Rotate2(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const double r = double(degrees) * std::numbers::pi / 180.0;
    const float c = float(std::cos(r)), s = float(std::sin(r));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->transform() : nullptr;
}

const std::shared_ptr<Lifeline>& Transform::Life() const { return owner_.Life(); }

Vec3 Transform::TransformPoint(Vec3 p) const {
    // Scale, then rotation, then offset: with scale 2, rotation 90 and position (5, 0), the point
    // (1, 0) becomes (2, 0), (0, 2), then (5, 2).
    Vec2 v = Rotate2({p.x * localScale_.x, p.y * localScale_.y}, localRotation_);
    Vec3 out{v.x + localPosition_.x, v.y + localPosition_.y, p.z * localScale_.z + localPosition_.z};
    if (Transform* parent = Parent()) return parent->TransformPoint(out);
    return out;
}

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    // Undoes TransformPoint in reverse, so the outermost parent comes off first and this object's
    // scale last.
    if (Transform* parent = Parent()) w = parent->InverseTransformPoint(w);
    Vec2 v = Rotate2({w.x - localPosition_.x, w.y - localPosition_.y}, -localRotation_);
    return {SafeDiv(v.x, localScale_.x), SafeDiv(v.y, localScale_.y), SafeDiv(w.z - localPosition_.z, localScale_.z)};
}

Vec3 Transform::Position() const {
    if (Transform* parent = Parent()) return parent->TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    Transform* parent = Parent();
    return localRotation_ + (parent ? parent->Rotation() : 0.f);
}

void Transform::SetRotation(float degrees) {
    Transform* parent = Parent();
    // Under a parent at 30, a request for 90 stores 60. Angles are not wrapped here.
    localRotation_ = degrees - (parent ? parent->Rotation() : 0.f);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    if (Transform* parent = Parent()) {
        Vec3 p = parent->LossyScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

}  // namespace Platform
