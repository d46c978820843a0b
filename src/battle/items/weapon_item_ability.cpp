/*
 * Runs an item's cooldown during battle and carries out what happens when it fills. Update
 * measures the time since the last use, has the fighter pay mana, then either makes an attack or
 * raises the timed trigger. An attack rolls damage into a shared field that listeners may still
 * change before the opponent's health receives it. The numbers skills alter live on this object,
 * while buff layers are added only when a value is read, so they leave no trace once they are
 * gone.
 */
#include "battle/items/weapon_item_ability.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/items/fill_item_ability.hpp"
#include "battle/fighter/health.hpp"
#include "battle/items/item.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/core/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Velk::Engine {

PLATFORM_COMPONENT(WeaponItemAbility, "WeaponItemAbility", Inherit<ItemAbility>(),
                   Field("damageRange", &WeaponItemAbility::damageRange),
                   Field("staminaCost", &WeaponItemAbility::staminaCost), Field("hitRate", &WeaponItemAbility::hitRate),
                   Field("cooldown", &WeaponItemAbility::cooldown),
                   Field("cooldownRate", &WeaponItemAbility::cooldownRate),
                   Field("criticalChance", &WeaponItemAbility::criticalChance),
                   Field("criticalMultiplier", &WeaponItemAbility::criticalMultiplier),
                   Field("CanAttack", &WeaponItemAbility::CanAttack),
                   Field("LifeSteal", &WeaponItemAbility::LifeSteal));

namespace {

// Layer counts are whole numbers; their difference is taken before it is scaled, and in 64 bits
// so that two huge counts cannot overflow.
float LayerDifference(int a, int b) { return float(std::int64_t(a) - std::int64_t(b)); }

}  // namespace

// Buff layers count one point each: a low end of 5 with 3 layers reads 8, while damageRange itself
// stays at 5.
float WeaponItemAbility::GetDamageMin() const {
    const Character* f = Fighter();
    return f ? damageRange.x + float(f->_LingliAmplifyBuff.Count) : damageRange.x;
}

float WeaponItemAbility::GetDamageMax() const {
    const Character* f = Fighter();
    return f ? damageRange.y + float(f->_LingliAmplifyBuff.Count) : damageRange.y;
}

// Each layer is worth five points of percentage, and opposite layers cancel out. With hitRate 0.8,
// three luck layers and one shadow layer give 0.8 + 0.05 * 2 = 0.9; five luck layers alone would
// give 1.05 and are held at 1.
float WeaponItemAbility::GetHitRate() const {
    const Character* f = Fighter();
    if (!f) return hitRate;
    const float rate = hitRate + 0.05f * LayerDifference(f->_FateLuckBuff.Count, f->_SightShadowDebuff.Count);
    return std::clamp(rate, 0.f, 1.f);
}

float WeaponItemAbility::Getcooldown() const { return CooldownFor(Fighter()); }

// Takes the fighter as an argument so that Update can pass the one it has cached. A cooldown of 2
// with ten frost layers against five rage layers becomes 2 * (1 + 0.02 * 5) = 2.2. The factor has
// no lower bound here; Update deals with a result of zero or less.
float WeaponItemAbility::CooldownFor(const Character* f) const {
    if (!f) return cooldown;
    const float factor =
        1.f + cooldownRate + 0.02f * LayerDifference(f->_FrostSlowDebuff.Count, f->_BlazeRageBuff.Count);
    return cooldown * factor;
}

float WeaponItemAbility::GetLifeSteal() const {
    const Character* f = Fighter();
    return f ? LifeSteal + float(f->_BloodDrainBuff.Count) : LifeSteal;
}

float WeaponItemAbility::GetRandomDamage() {
    Platform::Random& random = scene().random();
    float damage = random.RangeFloat(GetDamageMin(), GetDamageMax());
    if (random.Value() < criticalChance) {
        damage *= criticalMultiplier;
        Platform::Log::Info("Critical hit! Damage: {}", Platform::Text::FormatGeneral(damage));
    }
    return damage;
}

// Moves both ends of the range and keeps the running sum, so that the bonus can be taken out
// again. A range of 5 to 8 with a bonus of 3 reads 8 to 11 until ClearNextDamage brings back 5 to
// 8; several bonuses add up.
void WeaponItemAbility::AddNextDamage(float value) {
    damageRange.x += value;
    damageRange.y += value;
    NextextraDamage += value;
}

// Not entered in NextextraDamage, so this gain outlasts ClearNextDamage.
void WeaponItemAbility::AddDamage(float value) {
    damageRange.x += value;
    damageRange.y += value;
}

void WeaponItemAbility::ClearNextDamage() {
    damageRange.x -= NextextraDamage;
    damageRange.y -= NextextraDamage;
    NextextraDamage = 0;
}

void WeaponItemAbility::PerformAttack() {
    // Raised ahead of the damage roll, so a listener that changes the range affects this very
    // attack.
    onAttack.Raise();
    randomDamage = GetRandomDamage();
    DamageType type = DamageType::Normal;
    // A roll equal to the hit rate still hits. A miss keeps going with 0 damage, so the later
    // events and the target's Damage call happen for it too.
    if (scene().random().Value() > GetHitRate()) {
        randomDamage = 0;
        type = DamageType::Missed;
    }
    onHit.Raise();
    // Also a bonus that a listener of onHit has just given: it was meant for a later attack.
    ClearNextDamage();
    Character* fighter = Fighter();
    if (!fighter) return;
    // Must be set before attackBefore is raised: a skill listening there finds the attacking
    // weapon through the fighter and may change its randomDamage, which is read only afterwards.
    fighter->Current_WeaponItemAbility = this;
    fighter->attackBefore.Raise();
    fighter->attack();
    Character* enemy = fighter->Enemy_Character.Get();
    Health* target = enemy ? enemy->Player_Health.Get() : nullptr;
    if (!target) return;
    target->Damage(randomDamage, type);
    // Reads the target's own damage record after Damage has run, not the rolled number.
    LifeStool(target->_Damage_Info);
}

void WeaponItemAbility::LifeStool(const Damage_Info& DI) {
    if (DI.Damage_float == 0) return;
    Character* fighter = Fighter();
    Health* health = fighter ? fighter->Player_Health.Get() : nullptr;
    // Heals no more than the damage in the record: 6 damage with a life steal of 10 heals 6, and
    // 20 damage heals 10.
    if (health) health->AddHP_float(std::min(DI.Damage_float, GetLifeSteal()));
}

std::string WeaponItemAbility::GetPropertiesString() const {
    using Platform::Text::FormatGeneral;
    std::string text;
    text += "<color=white>伤害:</color> <color=yellow>" + FormatGeneral(GetDamageMin()) + " - " +
            FormatGeneral(GetDamageMax()) + "</color>\n";
    text += "<color=white>真气消耗:</color> <color=yellow>" + FormatGeneral(staminaCost) + "</color>\n";
    const float percent = GetHitRate() * 100.f;
    text += "<color=white>命中率:</color> <color=yellow>" + FormatGeneral(percent) + "%</color>\n";
    text += "<color=white>冷却时间:</color> <color=yellow>" + FormatGeneral(Getcooldown()) + "</color>\n";
    return text;
}

void WeaponItemAbility::Resolve(const Item& item) {
    // Kept as a bare address for comparison only; it is never followed.
    resolvedGrid_ = item.Owner.Raw();
    Character* fighter = FighterOf(item);
    fighter_ = fighter;
    CharacterHandleBlue* mana = fighter ? fighter->_CharacterHandleBlue.Get() : nullptr;
    // Falls back to a search among the fighter's abilities when its direct reference is empty.
    if (!mana && fighter) mana = fighter->GetAbility<CharacterHandleBlue>();
    mana_ = mana;
    fill_ = item._FillItemAbility;
    resolved_ = true;
}

void WeaponItemAbility::Update() {
    Item* item = Owner.Get();
    if (!item || item->_ItemState != ItemState::BackPack) return;
    Platform::Scene& scene = this->scene();
    const BattleStateHolder* state = battleState_.Get(scene);
    if (!state || state->currentBattleState != BattleState::Battle) {
        // Also drops a cached absence, so a fighter not found in one battle is looked for in the
        // next.
        resolved_ = false;  // the next battle finds its fighter anew
        return;
    }
    const bool weapon = item->HasTag(ItemTag::武器);
    if (!weapon && ItemTriggle_EventCount == 0) return;

    // A grid that went away reads as none, as the walk would find it.
    if (!resolved_ || item->Owner.Raw() != resolvedGrid_ || !item->Owner.Get()) Resolve(*item);
    Character* fighter = fighter_.Get();
    const float now = static_cast<float>(scene.clock().Time());
    // Worked out every frame, so a change of buff layers shortens or lengthens a cooldown already
    // under way.
    const float length = CooldownFor(fighter);
    const float elapsed = now - lastUsedTime;
    // A zero, negative or non-finite cooldown never fills, and without time passing since the
    // last use nothing fills either: no item fires every frame or while the game stands still.
    if (length > 0 && std::isfinite(length) && elapsed > 0) cooldownProgress = std::clamp(elapsed / length, 0.f, 1.f);
    else cooldownProgress = 0;
    FillItemAbility* fill = fill_.Get();
    if (fill) fill->SetFillAmount(cooldownProgress);
    // A frame in which game time did not move uses nothing, even with a full cooldown.
    if (cooldownProgress < 1 || !(scene.clock().DeltaTime() > 0)) return;

    CharacterHandleBlue* mana = fighter ? mana_.Get() : nullptr;
    // Without a fighter, its mana component or enough mana, the item does nothing and waits a full
    // cooldown before it tries again.
    if (!mana || !mana->ReduceMP_float(staminaCost)) {
        lastUsedTime = now;
        cooldownProgress = 0;
        return;
    }
    if (weapon) PerformAttack();
    else ItemTriggle.Raise();
    lastUsedTime = now;
    cooldownProgress = 0;
    // The attack may have ended the battle and destroyed things; look the fill up again.
    if (Item* still = Owner.Get())
        if (FillItemAbility* f = still->_FillItemAbility.Get()) f->AnimateModel();
}

}  // namespace Velk::Engine
