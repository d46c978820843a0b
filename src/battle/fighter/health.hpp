#pragma once
// A fighter's health: every loss goes through Damage, every heal through AddHP_float.
#include "battle/fighter/damage_info.hpp"
#include "battle/fighter/fighter_events.hpp"
#include "platform/core/events.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tasks.hpp"

namespace Velk::Tool {
class Feedbacks;
}

namespace Velk::Engine {

/// On the fighter's own object. Active from creation until death and again from Resurrection;
/// while inactive it refuses losses and heals. Feedback groups come from the scene; an unset
/// one plays nothing.
class Health : public Platform::Component {
public:
    /// Not floored: it can fall below 0.
    float HP_float = 0;     // scene
    float MaxHP_float = 0;  // scene; the record loaders write it directly

    HealthChangeEvent HealthChange;
    Platform::Event<> Death;
    Platform::Event<> BeforeDeath;
    Platform::Event<> Resurrection_Event;
    /// The amount asked, not the amount gained.
    AddHPEvent AddHP;
    ReduceHPEvent ReduceHP;
    DamageEvent After_Damage;
    /// Before the loss; listeners may lower _Damage_Info.Damage_float.
    Platform::Event<> Before_Damage;
    Platform::Event<> Missed_Damage;

    Platform::Ref<Velk::Tool::Feedbacks> Damage_Feedbacks;
    Platform::Ref<Velk::Tool::Feedbacks> MissedDamage_Feedbacks;
    Platform::Ref<Velk::Tool::Feedbacks> AddHealeth_Feedbacks;
    Platform::Ref<Velk::Tool::Feedbacks> CriticalHitDamage_Feedbacks;
    Platform::Ref<Velk::Tool::Feedbacks> Dead_Feedbacks;

    bool IsActive_bool = true;
    /// Rewritten by every hit; never shared with another Health.
    Damage_Info _Damage_Info;
    bool isInvincible_bool = false;
    /// Seconds of game time a hit keeps further hits off; 0 or less opens no window.
    float InvincibleTime_float = 0;  // scene

    /// At creation a Health fills to its maximum (the scene sets HP = Max to play nothing).
    void Awake() override;

    /// One hit, in eleven fixed steps. The two events, when given, are raised with the record
    /// before the loss and at the very end.
    void Damage(float damage, DamageType damageType, DamageEvent* AfterAttackDamageEvent = nullptr,
                DamageEvent* BeforeAttackDamageEvent = nullptr);
    void ReduceHP_float(float ReduceValue);
    void AddHP_float(float AddValue);
    void Resurrection();
    void Init();
    void AddMaxHP_float(float AddValue);
    void ReduceaxHP_float(float AddValue);
    void Dead();

    /// The last (current, maximum) pair announced.
    Platform::Vec2 HPAndMaxHp_Vector2() const { return hpAndMaxHp_; }

private:
    void Announce();
    void Play(Platform::Ref<Velk::Tool::Feedbacks>& group, int value);
    static Platform::Task<> InvincibleCooldown(Platform::Ref<Health> self, int ms);

    Platform::Vec2 hpAndMaxHp_{};
};

}  // namespace Velk::Engine
