#pragma once
// The typed events of fighters: health, mana, damage and status.
#include "battle/fighter/character_status.hpp"
#include "battle/fighter/damage_info.hpp"
#include "platform/core/events.hpp"
#include "platform/core/math.hpp"

namespace Velk::Engine {

/// (current, maximum).
class HealthChangeEvent : public Platform::Event<Platform::Vec2> {};
class AddHPEvent : public Platform::Event<float> {};
class ReduceHPEvent : public Platform::Event<float> {};
/// Listeners get the Health's own record; those before the loss may lower its amount.
class DamageEvent : public Platform::Event<Damage_Info&> {};
/// (current, maximum).
class MPChangeEvent : public Platform::Event<Platform::Vec2> {};
class CharacterStatusChangeEvent : public Platform::Event<CharacterStatus> {};

}  // namespace Velk::Engine
