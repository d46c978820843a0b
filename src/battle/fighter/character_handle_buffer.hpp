#pragma once
// The buff layers that act by themselves: spike reflection, poison and regeneration.
#include "battle/battle_state.hpp"
#include "battle/fighter/character_ability.hpp"
#include "battle/fighter/damage_info.hpp"
#include "battle/holder_link.hpp"

namespace Velk::Engine {

/// Ticks run only in battle state Battle. Its two accumulators are never reset by a battle
/// start or end, so a partial interval carries into the next battle.
class CharacterHandleBuffer : public CharacterAbility {
public:
    /// Listens to the owner's Health.After_Damage for spike reflection.
    void Init(Character& owner) override;
    /// Reflects a hit the holder took (not one of kind Buffer) onto the opponent, up to the
    /// holder's spike layers.
    void SpikeBuffAbility(Damage_Info& info);
    /// 2 per layer, of kind Buffer, every damageInterval seconds while poisoned.
    void HandlePoisonErosionDamage();
    /// 4 health, whatever the layers, every healInterval seconds while regenerating.
    void HandleHealthRegeneration();

    void Update() override;

    float ElapsedDamageTime() const { return elapsedDamageTime; }
    float ElapsedHealTime() const { return elapsedHealTime; }

private:
    float damageInterval = 2.0f;
    float healInterval = 2.0f;
    float elapsedDamageTime = 0;
    float elapsedHealTime = 0;
    HolderLink<BattleStateHolder> battleState_;
};

}  // namespace Velk::Engine
