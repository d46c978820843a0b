#pragma once
// The item's cooldown clock: a weapon pays mana and attacks the opponent each time its cooldown
// fills; any other item pays and raises its timed trigger for its skills.
#include "battle/battle_state.hpp"
#include "battle/fighter/damage_info.hpp"
#include "battle/fighter/fighter_events.hpp"
#include "battle/holder_link.hpp"
#include "battle/items/item_ability.hpp"
#include "platform/core/events.hpp"
#include "platform/core/math.hpp"

#include <string>

namespace Velk::Engine {

class CharacterHandleBlue;
class FillItemAbility;
class WeaponItemAbility;

/// Declared with the weapon's events; nothing raises it.
class AttackAfterEvent : public Platform::Event<WeaponItemAbility&> {};

/// Every number is the item object's own (a copy of its template's), so skills that change them
/// change this item only, for as long as it lives. The getters add the fighter's buff layers
/// while the item lies in a grid and answer the bare numbers otherwise.
class WeaponItemAbility : public ItemAbility {
public:
    /// A non-weapon item's cooldown filled and its mana was paid.
    Platform::Event<> ItemTriggle;
    /// Trigger-5 skills listening now; a non-weapon runs its cooldown only while this is not 0.
    int ItemTriggle_EventCount = 0;
    /// Lowest and highest damage; also carries the next-attack bonus and permanent gains.
    Platform::Vec2 damageRange{};
    float staminaCost = 0;
    float hitRate = 1;
    float cooldown = 1;
    float cooldownRate = 0;
    float criticalChance = 0;
    float criticalMultiplier = 1;
    bool CanAttack = true;
    float cooldownProgress = 0;
    Platform::Event<> onAttack;
    /// After the hit roll, on a hit and on a miss alike.
    Platform::Event<> onHit;
    float NextextraDamage = 0;
    float LifeSteal = 0;
    DamageEvent After_Damage;
    /// The damage of the attack in progress.
    float randomDamage = 0;

    float GetDamageMin() const;
    float GetDamageMax() const;
    float GetHitRate() const;
    float Getcooldown() const;
    float GetLifeSteal() const;
    /// Uniform between the ends, both included, then the critical roll.
    float GetRandomDamage();
    void AddNextDamage(float value);
    void AddDamage(float value);
    void ClearNextDamage();
    void PerformAttack();
    void LifeStool(const Damage_Info& DI);
    std::string GetPropertiesString() const;
    void StartAutoAttack() { CanAttack = true; }
    void StopAutoAttack() { CanAttack = false; }

    /// Game time at which the current cooldown began.
    float LastUsedTime() const { return lastUsedTime; }

    /// The cooldown step; acts only for an item lying in a grid in battle state Battle.
    void Update() override;

private:
    float CooldownFor(const Character* fighter) const;
    /// The fighter, its mana and the fill, found once per battle (and again if the item moves to
    /// another grid) instead of walked to every frame.
    void Resolve(const Item& item);

    /// Not stored with the template: 0 on every new item object.
    float lastUsedTime = 0;
    HolderLink<BattleStateHolder> battleState_;
    bool resolved_ = false;
    const void* resolvedGrid_ = nullptr;
    Platform::Ref<Character> fighter_;
    Platform::Ref<CharacterHandleBlue> mana_;
    Platform::Ref<FillItemAbility> fill_;
};

}  // namespace Velk::Engine
