/*
 * Applies hits, heals, death and revival to one health value and announces each stage by events.
 * Damage() fills a shared record, lets listeners change it, subtracts what is left through
 * ReduceHP_float(), and then reports the same record. Death happens inside that subtraction, so
 * After_Damage listeners run when the fighter may already be dead. IsActive_bool gates losses and
 * heals, and Init() turns it back on.
 */
#include "battle/fighter/health.hpp"

#include "platform/assets/component_registry.hpp"
#include "toolkit/feedbacks.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(Health, "Health", Field("HP_float", &Health::HP_float), Field("MaxHP_float", &Health::MaxHP_float),
                   Field("Damage_Feedbacks", &Health::Damage_Feedbacks),
                   Field("MissedDamage_Feedbacks", &Health::MissedDamage_Feedbacks),
                   Field("AddHealeth_Feedbacks", &Health::AddHealeth_Feedbacks),
                   Field("CriticalHitDamage_Feedbacks", &Health::CriticalHitDamage_Feedbacks),
                   Field("Dead_Feedbacks", &Health::Dead_Feedbacks),
                   Field("InvincibleTime_float", &Health::InvincibleTime_float));

void Health::Awake() { Init(); }

void Health::Init() {
    IsActive_bool = true;
    // IsActive_bool must be set first, or AddHP_float() would refuse. From -5 of 100 this adds
    // 105. At full health it adds nothing and raises no event.
    AddHP_float(MaxHP_float - HP_float);
}

void Health::Announce() {
    hpAndMaxHp_ = {HP_float, MaxHP_float};
    HealthChange.Raise(hpAndMaxHp_);
}

void Health::Play(Platform::Ref<Velk::Tool::Feedbacks>& group, int value) {
    if (Velk::Tool::Feedbacks* feedbacks = group.Get()) feedbacks->PlayFeedbacks(&gameObject(), value);
}

void Health::Damage(float damage, DamageType damageType, DamageEvent* AfterAttackDamageEvent,
                    DamageEvent* BeforeAttackDamageEvent) {
    _Damage_Info.Damage_float = damage;
    _Damage_Info._DamageType = damageType;
    _Damage_Info.Target_Health = this;
    // A refused hit has already overwritten the record, but raises no event and plays no feedback.
    if (isInvincible_bool) return;

    Before_Damage.Raise();
    // The attacker's event comes second, so its listeners see the amount the shield left.
    if (BeforeAttackDamageEvent) BeforeAttackDamageEvent->Raise(_Damage_Info);
    // A NaN amount counts as nothing rather than poisoning the health.
    if (!(_Damage_Info.Damage_float > 0)) _Damage_Info.Damage_float = 0;

    // Runs for every kind and amount; an inactive health refuses only this step.
    ReduceHP_float(_Damage_Info.Damage_float);

    const int amount = Platform::TruncateToInt(_Damage_Info.Damage_float);
    // The kind comes from the argument, so a listener that rewrites the record's _DamageType does
    // not change the feedback.
    switch (damageType) {
        case DamageType::Normal:
            Play(Damage_Feedbacks, amount);
            break;
        case DamageType::Missed:
            Play(MissedDamage_Feedbacks, 1);
            break;
        case DamageType::CriticalHit:
            Play(CriticalHitDamage_Feedbacks.Get() ? CriticalHitDamage_Feedbacks : Damage_Feedbacks, amount);
            break;
        case DamageType::Buffer:
            break;
    }

    // A miss or whole block that leaves 0 opens no window. Hits of kind Buffer do open one.
    if (_Damage_Info.Damage_float != 0 && InvincibleTime_float > 0) {
        // Starts synchronously, so a second hit in this same frame is already refused.
        const float ms = InvincibleTime_float * 1000.0f;
        // 0.5 seconds becomes 500 ms.
        InvincibleCooldown(this, Platform::TruncateToInt(ms)).Forget();
    }

    After_Damage.Raise(_Damage_Info);
    if (damageType == DamageType::Missed) Missed_Damage.Raise();
    if (AfterAttackDamageEvent) AfterAttackDamageEvent->Raise(_Damage_Info);
}

void Health::ReduceHP_float(float ReduceValue) {
    // Once Dead() has finished, this keeps later hits from raising death again until Init().
    if (!IsActive_bool) return;
    HP_float -= ReduceValue;
    // Death is announced before the loss and the new health.
    if (HP_float <= 0) Dead();
    ReduceHP.Raise(ReduceValue);
    Announce();
}

void Health::AddHP_float(float AddValue) {
    if (!IsActive_bool || AddValue == 0 || HP_float == MaxHP_float) return;
    // At 95 of 100, adding 10 gives 100, while the feedback and AddHP still report 10.
    HP_float = HP_float + AddValue > MaxHP_float ? MaxHP_float : HP_float + AddValue;
    Play(AddHealeth_Feedbacks, Platform::TruncateToInt(AddValue));
    AddHP.Raise(AddValue);
    Announce();
}

void Health::Resurrection() {
    // Init() goes first, so Resurrection_Event listeners find the health active and filled.
    Init();
    Resurrection_Event.Raise();
}

void Health::AddMaxHP_float(float AddValue) {
    if (!IsActive_bool) return;
    // Only the maximum moves; current health stays as it was.
    MaxHP_float += AddValue;
    Announce();
}

void Health::ReduceaxHP_float(float AddValue) {
    if (!IsActive_bool) return;
    MaxHP_float -= AddValue;
    Announce();
}

void Health::Dead() {
    BeforeDeath.Raise();
    Death.Raise();
    Play(Dead_Feedbacks, 1);
    // Only now: the death listeners still saw an active health.
    IsActive_bool = false;
}

Platform::Task<> Health::InvincibleCooldown(Platform::Ref<Health> self, int ms) {
    self->isInvincible_bool = true;
    Platform::Scene& scene = self->scene();
    co_await Platform::Tasks::Delay(scene, ms);
    // The Health may be destroyed during the delay, so the reference is resolved again before use.
    if (Health* health = self.Get()) health->isInvincible_bool = false;
}

}  // namespace Velk::Engine
