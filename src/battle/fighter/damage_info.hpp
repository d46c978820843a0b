#pragma once
// The hit being applied to a Health.
#include "platform/core/object.hpp"

namespace Velk::Engine {

class Health;

/// Weapons pass Normal for a hit (also a critical one) and Missed for a miss; poison, spike
/// reflection and overtime pass Buffer. Nothing passes CriticalHit, but Damage handles it.
enum class DamageType { CriticalHit = 0, Normal = 1, Missed = 2, Buffer = 3 };

/// Each Health owns one and rewrites it for every hit; listeners before the loss may lower
/// the amount, and readers after the hit see the same record.
struct Damage_Info {
    float Damage_float = 0;
    DamageType _DamageType = DamageType::Normal;
    Platform::Ref<Health> Target_Health;
};

}  // namespace Velk::Engine
