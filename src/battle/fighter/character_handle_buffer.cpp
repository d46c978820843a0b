/*
 * Spike reflection is driven by events, while poison and regeneration are polled from Update().
 * Init() hooks the owner's After_Damage, and each hit then leads to SpikeBuffAbility(), which
 * strikes the opponent's Health. Layer counts are read from the owner at the time of use, so
 * nothing here needs telling when a buff changes.
 */
#include "battle/fighter/character_handle_buffer.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/health.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(CharacterHandleBuffer, "CharacterHandleBuffer", Inherit<CharacterAbility>());

void CharacterHandleBuffer::Init(Character& owner) {
    CharacterAbility::Init(owner);
    Health* health = owner.Player_Health.Get();
    if (!health) {
        Platform::Log::Error("{} has no health for its buff ticks", owner.gameObject().name);
        return;
    }
    health->After_Damage.Add(*this, [this](Damage_Info& info) { SpikeBuffAbility(info); });
}

void CharacterHandleBuffer::SpikeBuffAbility(Damage_Info& info) {
    Character* owner = Owner_Character.Get();
    if (!owner) return;
    const int count = owner->_SpikeBuff.Count;
    if (count <= 0) return;
    // The only guard between two spiked fighters: reflections are Buffer and never come back.
    if (info._DamageType == DamageType::Buffer) return;
    // What the holder actually lost: after its shield and skills, and after the clamp at 0.
    const float amount = info.Damage_float;
    Character* enemy = owner->Enemy_Character.Get();
    Health* target = enemy ? enemy->Player_Health.Get() : nullptr;
    if (!target) return;
    // The reflection is the smaller of layers and loss: with 3 layers a hit of 10 returns 3 and a
    // hit of 2 returns 2. It is a full Damage() call, so the opponent's shield can absorb it and
    // its invincibility can refuse it.
    target->Damage(amount > float(count) ? float(count) : amount, DamageType::Buffer);
}

void CharacterHandleBuffer::HandlePoisonErosionDamage() {
    Character* owner = Owner_Character.Get();
    if (!owner) return;
    const int count = owner->_PoisonErosionDebuff.Count;
    // The count is tested first, so the timer moves only while poisoned and keeps its remainder
    // when the layers run out. With 3 layers a tick deals 6. A tick refused by invincibility is
    // still used up.
    if (count <= 0 || !Elapse(elapsedDamageTime, damageInterval)) return;
    if (Health* health = owner->Player_Health.Get()) health->Damage(2.0f * float(count), DamageType::Buffer);
}

void CharacterHandleBuffer::HandleHealthRegeneration() {
    Character* owner = Owner_Character.Get();
    if (!owner) return;
    // As with poison, the short circuit lets time gather only while a layer is present.
    if (owner->_LifeRegenBuff.Count <= 0 || !Elapse(elapsedHealTime, healInterval)) return;
    if (Health* health = owner->Player_Health.Get()) health->AddHP_float(4);
}

void CharacterHandleBuffer::Update() {
    BattleStateHolder* state = battleState_.Get(scene());
    if (!state || state->currentBattleState != BattleState::Battle) return;
    // Poison goes before healing: if its tick kills, Health is left inactive and refuses a heal
    // due in the same frame.
    HandlePoisonErosionDamage();
    HandleHealthRegeneration();
}

}  // namespace Velk::Engine
