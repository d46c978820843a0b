#include "battle/fighter/character_handle_blue.hpp"
#include "battle/items/fill_item_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/armed_fighters.hpp"
#include "support/item_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Velk::Engine {
namespace {

using Testing::ArmedFighters;
using Effect = Skill::SkillEffect;
using Level = Platform::Log::Level;

class WeaponTest : public ArmedFighters {
protected:
    void SetUp() override {
        ArmedFighters::SetUp();
        Place(player, Testing::kQiankunBag, {0, 0, 0});
        Place(enemy, Testing::kQiankunBag, {0, 0, 0});
    }
    /// An iron sword without skills in the player's grid at column `x`, with exact numbers.
    Item* Sword(int x = 0, float damage = 10, float cooldown = 1) {
        Item* item = Put(player, Make(Testing::kIronSword, {}), {x, 0, 0});
        WeaponItemAbility& w = Weapon(item);
        w.damageRange = {damage, damage};
        w.staminaCost = 1;
        w.hitRate = 1;
        w.cooldown = cooldown;
        w.criticalChance = 0;
        w.LifeSteal = 0;
        return item;
    }
};

// The getters read the fighter's layers only while the item lies in a grid; a shop offer shows
// its bare numbers, the cooldown without its rate and the hit chance unclamped.
TEST_F(WeaponTest, GettersAddTheLayersOfTheFighterWhoseGridHoldsTheItem) {
    struct Case {
        const char* name;
        int amplify, luck, shadow, frost, blaze, drain;
        float hitRate, cooldown, cooldownRate;
        float min, max, hit, cd, steal;
    };
    const Case cases[] = {
        {"bare numbers", 0, 0, 0, 0, 0, 0, 0.9f, 2, 0, 2, 4, 0.9f, 2, 1},
        {"damage and life-steal layers", 3, 0, 0, 0, 0, 2, 0.9f, 2, 0, 5, 7, 0.9f, 2, 3},
        {"three frenzy, one cold", 0, 0, 0, 1, 3, 0, 0.9f, 4, 0, 2, 4, 0.9f, 3.84f, 1},
        {"the rate adds to the factor", 0, 0, 0, 0, 0, 0, 0.9f, 2, -0.25f, 2, 4, 0.9f, 1.5f, 1},
        {"five luck clamp at 1", 0, 5, 0, 0, 0, 0, 0.9f, 2, 0, 2, 4, 1, 2, 1},
        {"blindness lowers", 0, 1, 5, 0, 0, 0, 0.9f, 2, 0, 2, 4, 0.7f, 2, 1},
        {"blindness clamps at 0", 0, 0, 30, 0, 0, 0, 0.9f, 2, 0, 2, 4, 0, 2, 1},
        {"sixty frenzy: a negative factor", 0, 0, 0, 0, 60, 0, 0.9f, 2, 0, 2, 4, 0.9f, -0.4f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item* offer = Make(Testing::kIronSword, {});
        WeaponItemAbility& w = Weapon(offer);
        w.damageRange = {2, 4};
        w.hitRate = c.hitRate;
        w.cooldown = c.cooldown;
        w.cooldownRate = c.cooldownRate;
        w.LifeSteal = 1;
        Character& f = *player.character;
        f.ResetAllBuffs();
        f.AddBuff(1, c.amplify);
        f.AddBuff(3, c.luck);
        f.AddBuff(7, c.shadow);
        f.AddBuff(8, c.frost);
        f.AddBuff(2, c.blaze);
        f.AddBuff(6, c.drain);

        EXPECT_EQ(w.GetDamageMin(), 2);
        EXPECT_EQ(w.GetDamageMax(), 4);
        EXPECT_EQ(w.GetHitRate(), c.hitRate);
        EXPECT_EQ(w.Getcooldown(), c.cooldown) << "no rate and no layers without a fighter";
        EXPECT_EQ(w.GetLifeSteal(), 1);

        Put(player, offer, {1, 0, 0});
        EXPECT_FLOAT_EQ(w.GetDamageMin(), c.min);
        EXPECT_FLOAT_EQ(w.GetDamageMax(), c.max);
        EXPECT_FLOAT_EQ(w.GetHitRate(), c.hit);
        EXPECT_NEAR(w.Getcooldown(), c.cd, 1e-6f);
        EXPECT_FLOAT_EQ(w.GetLifeSteal(), c.steal);
        player.inventory->RemoveItem(*offer);
        scene.Destroy(&offer->gameObject());
        scene.Tick(0);
    }
    // Without a fighter the hit chance is not clamped.
    Item* offer = Make(Testing::kIronSword, {});
    Weapon(offer).hitRate = 1.2f;
    EXPECT_EQ(Weapon(offer).GetHitRate(), 1.2f);
}

// Single precision shows in the text: 0.85 and two luck layers make 0.95000005.
TEST_F(WeaponTest, TheStatsTextShowsTheBareNumbersOnAnOfferAndTheLayersInAGrid) {
    Item* sword = Make(Testing::kIronSword, {});
    Weapon(sword).cooldownRate = -0.1f;
    EXPECT_EQ(Weapon(sword).GetPropertiesString(),
              "<color=white>伤害:</color> <color=yellow>4 - 7</color>\n"
              "<color=white>真气消耗:</color> <color=yellow>1</color>\n"
              "<color=white>命中率:</color> <color=yellow>85%</color>\n"
              "<color=white>冷却时间:</color> <color=yellow>2</color>\n");
    Put(player, sword, {0, 0, 0});
    player.character->AddBuff(3, 2);
    player.character->AddBuff(1, 1);
    EXPECT_EQ(Weapon(sword).GetPropertiesString(),
              "<color=white>伤害:</color> <color=yellow>5 - 8</color>\n"
              "<color=white>真气消耗:</color> <color=yellow>1</color>\n"
              "<color=white>命中率:</color> <color=yellow>95.00001%</color>\n"
              "<color=white>冷却时间:</color> <color=yellow>1.8</color>\n");
}

// Progress is worked out every frame from the last use and the cooldown as the layers make it
// now, so a change of layers moves the fill at once, and a sudden haste fires at once.
TEST_F(WeaponTest, ProgressFollowsTheLiveLayersAndTheFillShowsIt) {
    Item* sword = Sword(0, 10, 2);
    int attacks = 0;
    Weapon(sword).onAttack.Add([&] { ++attacks; });
    SetState(BattleState::Battle);
    Step(60);
    WeaponItemAbility& w = Weapon(sword);
    EXPECT_NEAR(w.cooldownProgress, 0.5f, 1e-3f);
    EXPECT_EQ(sword->_FillItemAbility->fillAmount, w.cooldownProgress);
    EXPECT_NEAR(Testing::FillShown(*sword), w.cooldownProgress, 1e-5f);

    player.character->AddBuff(8, 25);  // factor 1.5: a cooldown of 3
    Step(1);
    EXPECT_NEAR(w.cooldownProgress, (1 + 1 / 60.f) / 3, 1e-3f);

    player.character->AddBuff(2, 75);  // factor 0: never fills
    Step(1);
    EXPECT_EQ(w.cooldownProgress, 0);
    EXPECT_EQ(attacks, 0);

    player.character->AddBuff(2, -13);  // factor 0.26: a cooldown of 0.52, long passed
    Step(1);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(w.cooldownProgress, 0);
    EXPECT_FLOAT_EQ(w.LastUsedTime(), float(scene.clock().Time()));
    EXPECT_EQ(enemy.health->HP_float, 90);
}

// Items never fire in other states, outside a grid, or a non-weapon without timed skills.
TEST_F(WeaponTest, OnlyPlacedItemsInStateBattleRunTheirCooldown) {
    Item* sword = Sword();
    Item* herb = Put(player, Make(Testing::kHealingHerb, {}), {1, 0, 0});
    Item* loose = Make(Testing::kIronSword, {});
    int attacks = 0;
    Weapon(sword).onAttack.Add([&] { ++attacks; });
    Weapon(loose).onAttack.Add([&] { ++attacks; });
    for (BattleState s : {BattleState::MainUI, BattleState::Store, BattleState::Started, BattleState::Won}) {
        SetState(s);
        Step(90);
    }
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(Weapon(sword).cooldownProgress, 0);
    SetState(BattleState::Battle);
    Step(1);
    EXPECT_EQ(attacks, 1) << "the placed sword fires on the first battle frame; the loose one never";
    EXPECT_EQ(herb->_FillItemAbility->fillAmount, 1) << "a non-weapon without timed skills shows no fill";
    EXPECT_EQ(player.mana->MP_float, 9) << "and pays nothing";
}

// A fighter with some mana left always pays; at 0 the use is refused and the cooldown restarts
// without the pulse. A cost of 0 never fires.
TEST_F(WeaponTest, ManaIsPaidWithAFloorAndARefusalRestartsTheCooldown) {
    Item* sword = Sword(0, 10, 1);
    WeaponItemAbility& w = Weapon(sword);
    w.staminaCost = 5;
    player.mana->MP_float = 2;
    player.mana->StopRegenMP();
    int attacks = 0;
    w.onAttack.Add([&] { ++attacks; });
    SetState(BattleState::Battle);
    Step(61);  // past 1 s: the first use
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(player.mana->MP_float, 0);
    Step(9);
    Platform::Transform& model = *sword->ModelRoot.Get();
    EXPECT_GT(model.LocalScale().x, 1.05f) << "the pulse of the attack";
    Step(60);  // the cooldown fills again: refused
    EXPECT_EQ(attacks, 1);
    const float refusedAt = w.LastUsedTime();
    EXPECT_GT(refusedAt, 1.9f);
    EXPECT_LT(w.cooldownProgress, 0.2f) << "restarted at the refusal";
    Step(9);
    EXPECT_EQ(model.LocalScale().x, 1) << "no pulse after a refusal";

    w.staminaCost = 0;
    player.mana->MP_float = 10;
    Step(300);
    EXPECT_EQ(attacks, 1) << "a cost of 0 never fires";
    EXPECT_EQ(player.mana->MP_float, 10);
}

// A zero, negative or non-finite cooldown never fires (instead of firing every frame), and nothing
// fires while game time stands still.
TEST_F(WeaponTest, AZeroNegativeOrNonFiniteCooldownAndAStoppedClockNeverFire) {
    struct Case {
        const char* name;
        float cooldown, rate;
        int blaze;
        float timeScale;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"a cooldown of 0", 0, 0, 0, 1},          {"a factor of 0", 1, -1, 0, 1},
        {"a negative factor", 1, -2, 0, 1},       {"sixty frenzy layers", 1, 0, 60, 1},
        {"not a number", std::nanf(""), 0, 0, 1}, {"infinite", inf, 0, 0, 1},
        {"game time stands still", 1, 0, 0, 0},
    };
    Item* sword = Sword();
    WeaponItemAbility& w = Weapon(sword);
    int attacks = 0;
    w.onAttack.Add([&] { ++attacks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attacks = 0;
        w.cooldown = c.cooldown;
        w.cooldownRate = c.rate;
        player.character->ResetAllBuffs();
        player.character->AddBuff(2, c.blaze);
        ASSERT_TRUE(scene.clock().SetTimeScale(c.timeScale));
        // Time already past any finite cooldown: only the guard keeps it from firing.
        SetState(BattleState::Battle);
        Step(120);
        EXPECT_EQ(attacks, 0);
        if (c.timeScale > 0) {
            EXPECT_EQ(w.cooldownProgress, 0);
        }
        SetState(BattleState::Store);
        scene.clock().SetTimeScale(1);
        Step(30);
    }
}

// The ten steps of one attack, against a shield and a skill that lowers the hit before damage,
// with life steal reading what the whole damage call left.
TEST_F(WeaponTest, OneAttackRunsItsStepsInOrder) {
    Item* sword = Sword(0, 10, 1);
    Weapon(sword).LifeSteal = 5;
    Put(enemy, Make(Testing::kHealingHerb, {MakeSkill(SkillType::受到攻击, Effect::几率减免伤害移除耐力, 3, 0, 0.5f)}),
        {0, 0, 0});
    enemy.shield->Shield_float = 4;
    player.health->HP_float = 90;

    Testing::Journal journal;
    WeaponItemAbility& w = Weapon(sword);
    w.onAttack.Add([&] { journal.push_back("onAttack"); });
    w.onHit.Add([&] { journal.push_back(fmt::format("onHit({})", w.randomDamage)); });
    player.character->attackBefore.Add([&] {
        journal.push_back("attackBefore");
        EXPECT_EQ(player.character->Current_WeaponItemAbility.Get(), &w);
    });
    Testing::Listen(player, journal, "player");
    Testing::Listen(enemy, journal, "enemy");
    // Damage roll, critical roll, hit roll, then the skill's roll.
    scene.random().Script({10, 0.5, 0.5, 0.9});
    w.PerformAttack();
    EXPECT_EQ(journal, (Testing::Journal{
                           "onAttack",
                           "onHit(10)",
                           "attackBefore",
                           "enemy:ChangeShield(0)",
                           "enemy:Before_Damage",
                           "enemy:ReduceHP(3)",
                           "enemy:HealthChange(97,100)",
                           "enemy:After_Damage(3)",
                           "player:AddHP(3)",
                           "player:HealthChange(93,100)",
                       }));
    EXPECT_FALSE(scene.random().HasScripted());
}

// The critical roll comes before the hit roll; a miss afterwards deals 0 as Missed, yet the
// critical line is written.
TEST_F(WeaponTest, ACriticalStrikeFollowedByAMissDealsNothing) {
    Item* sword = Sword(0, 5, 1);
    WeaponItemAbility& w = Weapon(sword);
    w.criticalChance = 0.5f;
    w.criticalMultiplier = 2;
    w.hitRate = 0.5f;
    w.LifeSteal = 10;
    player.health->HP_float = 90;
    int missed = 0;
    enemy.health->Missed_Damage.Add([&] { ++missed; });
    scene.random().Script({5, 0.1, 0.9});
    w.PerformAttack();
    EXPECT_TRUE(log.Contains(Level::Info, "Critical hit! Damage: 10"));
    EXPECT_EQ(enemy.health->_Damage_Info._DamageType, DamageType::Missed);
    EXPECT_EQ(enemy.health->_Damage_Info.Damage_float, 0);
    EXPECT_EQ(missed, 1);
    EXPECT_EQ(enemy.health->HP_float, 100);
    EXPECT_EQ(player.health->HP_float, 90) << "a miss heals nothing";

    // A roll equal to the hit chance still hits; a critical keeps the hit type Normal.
    scene.random().Script({5, 0.1, 0.5});
    w.PerformAttack();
    EXPECT_EQ(enemy.health->_Damage_Info._DamageType, DamageType::Normal);
    EXPECT_EQ(enemy.health->HP_float, 90);
}

// A bonus given on the weapon's own onHit is removed within the same attack; one given by any
// other trigger applies to the next attack and then goes.
TEST_F(WeaponTest, TheNextAttackBonusLastsOneAttackUnlessItCameFromThatAttacksOwnHit) {
    Item* own = Put(player, Make(Testing::kIronSword, {MakeSkill(SkillType::击中对手, Effect::下次攻击造成伤害, 5)}),
                    {0, 0, 0});
    Item* start = Put(
        player, Make(Testing::kIronSword, {MakeSkill(SkillType::战斗开始时, Effect::下次攻击造成伤害, 5)}), {1, 0, 0});
    for (Item* item : {own, start}) {
        Weapon(item).damageRange = {4, 4};
        Weapon(item).hitRate = 1;
        Weapon(item).criticalChance = 0;
    }
    Weapon(own).PerformAttack();
    EXPECT_EQ(enemy.health->HP_float, 96);
    EXPECT_EQ(Weapon(own).damageRange, (Platform::Vec2{4, 4}));
    EXPECT_EQ(Weapon(own).NextextraDamage, 0);

    player.character->BattleStart.Raise();
    EXPECT_EQ(Weapon(start).damageRange, (Platform::Vec2{9, 9}));
    Weapon(start).PerformAttack();
    EXPECT_EQ(enemy.health->HP_float, 87);
    EXPECT_EQ(Weapon(start).damageRange, (Platform::Vec2{4, 4}));
    Weapon(start).PerformAttack();
    EXPECT_EQ(enemy.health->HP_float, 83);
}

// Life steal heals at most its cap of what the opponent's record says after the whole damage
// call: after the shield, after a miss, and after a miss skill that leaves the record negative.
TEST_F(WeaponTest, LifeStealReadsTheOpponentsRecordAsTheDamageCallLeftIt) {
    struct Case {
        const char* name;
        float shield, hitRoll, cap, skillGate;
        float expected;
    };
    const Case cases[] = {
        {"a shield leaves 2 of 10", 8, 0.5f, 3, 1, 92},
        {"the shield swallows the hit", 20, 0.5f, 3, 1, 90},
        {"a miss", 0, 0.9f, 3, 1, 90},
        {"a cap of 0", 0, 0.5f, 0, 1, 90},
        {"the cap limits", 0, 0.5f, 3, 1, 93},
        {"a miss skill takes 4 off the record", 0, 0.9f, 3, 0, 86},
        {"the same with a cap of 0", 0, 0.9f, 0, 0, 86},
    };
    Item* sword = Sword(0, 10, 1);
    Item* charm =
        Put(enemy, Make(Testing::kHealingHerb, {MakeSkill(SkillType::对手攻击落空, Effect::几率减免伤害移除耐力, 4)}),
            {0, 0, 0});
    WeaponItemAbility& w = Weapon(sword);
    w.hitRate = 0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy.shield->Shield_float = c.shield;
        enemy.health->HP_float = 100;
        player.health->HP_float = 90;
        w.LifeSteal = c.cap;
        // A gate of 1 never passes (the roll is at most 1); 0 passes on any roll above 0.
        charm->_SkillItemAbility->AllSkill[0].value3 = c.skillGate;
        scene.random().Script({10, 0.5, c.hitRoll, 0.5});
        w.PerformAttack();
        EXPECT_FLOAT_EQ(player.health->HP_float, c.expected);
        while (scene.random().HasScripted()) scene.random().Value();
    }
}

// Every placed item whose cooldown is shorter than the time since start fires on the first frame
// of the battle, when it can pay.
TEST_F(WeaponTest, EveryPlacedWeaponFiresOnTheFirstBattleFrame) {
    Item* a = Sword(0, 1, 2);
    Item* b = Sword(1, 1, 4);
    Item* c = Sword(2, 1, 30);
    Step(5 * 60);
    int fired = 0;
    for (Item* item : {a, b, c}) Weapon(item).onAttack.Add([&] { ++fired; });
    SetState(BattleState::Battle);
    Step(1);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(enemy.health->HP_float, 98);
}

// Each item has its own material, so two items of one template show their own fills; a new pulse
// does not stop a running one, and the last to finish leaves the rest scale.
TEST_F(WeaponTest, FillsArePerItemAndPulsesOverlap) {
    Item* fast = Sword(0, 1, 2);
    Item* slow = Sword(1, 1, 4);
    SetState(BattleState::Battle);
    scene.Tick(0);
    Step(60);
    EXPECT_NEAR(Testing::FillShown(*fast), 0.5f, 1e-3f);
    EXPECT_NEAR(Testing::FillShown(*slow), 0.25f, 1e-3f);
    EXPECT_NE(fast->ModelRenderer->sharedMaterial(), slow->ModelRenderer->sharedMaterial());

    FillItemAbility& fill = *fast->_FillItemAbility.Get();
    Platform::Transform& model = *fast->ModelRoot.Get();
    fill.AnimateModel();
    Step(6);
    fill.AnimateModel();
    Step(6);
    EXPECT_GT(model.LocalScale().x, 1.1f);
    Step(30);
    EXPECT_FLOAT_EQ(model.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(model.LocalScale().y, 1);

    fill.SetFillAmount(3);
    EXPECT_EQ(fill.fillAmount, 1);
    fill.SetFillAmount(-1);
    EXPECT_EQ(fill.fillAmount, 0);
}

}  // namespace
}  // namespace Velk::Engine
