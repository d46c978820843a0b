/*
 * Checks battle skills from three sides: what an effect does when run, which event makes it run,
 * and the text that describes it. Most tests build an item around a skill, put it in a fighter's
 * grid, then either call SKillOne directly or raise a fighter event or attack, and read the
 * fighters' fields afterwards. One live skill is often rewritten and run again, so totals carry
 * over between the steps of a test and their order matters. Chance effects are steered by
 * scripting scene.random() before the roll. The text and library tests need no fighters and work
 * on bare objects.
 */
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/skills/skill.hpp"
#include "battle/skills/skill_item_ability.hpp"
#include "battle/skills/skill_manager.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "support/armed_fighters.hpp"
#include "support/item_fixture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace Velk::Engine {
namespace {

using Effect = Skill::SkillEffect;

// Gives each test two fighters with a bag in place, plus shortcuts for building carriers. Effects
// are observed through the fighters' own fields, so expected values are sums over everything the
// test has run so far.
class SkillTest : public Testing::ArmedFighters {
protected:
    void SetUp() override {
        ArmedFighters::SetUp();
        // The bags go in before the test puts its tools down, so carriers placed from the origin
        // lie on a bag. The bag cooldown test depends on this.
        Place(player, Testing::kQiankunBag, {0, 0, 0});
        Place(enemy, Testing::kQiankunBag, {0, 0, 0});
    }
    /// An iron sword carrying `skill` in the player's grid at column `x`.
    Item* Carrier(const Skill& skill, int x = 0, Testing::Fighter* f = nullptr) {
        // A null `f` means the player. The row is fixed at 0, so tests that keep several carriers
        // in one grid give each its own column. Passing {} for the skill makes a default Skill,
        // not an item without skills.
        return Put(f ? *f : player, Make(Testing::kIronSword, {skill}), {x, 0, 0});
    }
    // Hands out a reference into the item's own list, so changing a value or the effect alters the
    // live skill that later events will run. The item must carry at least one skill.
    static Skill& First(Item* item) { return item->_SkillItemAbility->AllSkill[0]; }
    /// A jade charm (star tag 武器) at (1, 1) with `skill` and `partners` swords on its star spots.
    Item* CharmWithPartners(const Skill& skill, int partners) {
        // The charm goes in first and the daggers after it, so the star list has to grow as
        // neighbours arrive. Three spots are listed, so `partners` must lie between 0 and 3. The
        // size check stops a layout change from quietly altering the multiplier that the star
        // tests rely on.
        Item* charm = Put(player, Make(Testing::kJadeCharm, {skill}), {1, 1, 0});
        const Vector3Int spots[] = {{1, 0, 0}, {0, 1, 0}, {2, 1, 0}};
        for (int i = 0; i < partners; ++i) Put(player, Make(Testing::kShortDagger, {}), spots[i]);
        EXPECT_EQ(charm->StarItem_List.size(), std::size_t(partners));
        return charm;
    }
};

// ---------------------------------------------------------------- effects

TEST_F(SkillTest, BuffEffectsTruncateTheirNumbersAndTheChanceOneActsAboveItsThreshold) {
    // For buff effects value1 is the number of layers and value2 the buff index, both cut down to
    // whole numbers: 2.9 gives 2 layers and 8.7 picks buff 8, the frost one.
    Item* own = Carrier(MakeSkill(SkillType::战斗开始时, Effect::获得Buffer, 2.9f, 8.7f));
    First(own).SKillOne();
    EXPECT_EQ(player.character->_FrostSlowDebuff.Count, 2);

    Item* foe = Carrier(MakeSkill(SkillType::战斗开始时, Effect::对手获得Buffer, 2, 7), 1);
    First(foe).SKillOne();
    EXPECT_EQ(enemy.character->_SightShadowDebuff.Count, 2);
    EXPECT_EQ(player.character->_SightShadowDebuff.Count, 0);

    // Here value3 is the threshold and a roll must be strictly greater. Of 0.2, 0.3 and 0.31 just
    // the last passes, so three runs leave one layer. The text nevertheless quotes the threshold
    // itself as the chance, 30%.
    Item* chance = Carrier(MakeSkill(SkillType::战斗开始时, Effect::对手几率获得Buffer, 1, 9, 0.3f), 2);
    scene.random().Script({0.2, 0.3, 0.31});
    for (int i = 0; i < 3; ++i) First(chance).SKillOne();
    EXPECT_EQ(enemy.character->_PoisonErosionDebuff.Count, 1) << "only the roll above 0.3 applies";
    EXPECT_EQ(First(chance).EffectDeac(), "将有30%的几率向对手施加1层中毒。");
}

TEST_F(SkillTest, StarCountEffectsMultiplyByTheStarsAtTriggerTime) {
    // value1 selects the attribute and value2 the amount per star. With two partners and an amount
    // of 3, each run is worth 6: first on both ends of the damage range, then on maximum health
    // (100 to 106), then as gold.
    Item* charm = CharmWithPartners(MakeSkill(SkillType::战斗开始时, Effect::每有一个星获取属性, 0, 3), 2);
    Skill& s = First(charm);
    s.SKillOne();
    EXPECT_EQ(Weapon(charm).damageRange, (Platform::Vec2{6, 6}));
    s.value1 = 1;
    s.SKillOne();
    EXPECT_EQ(player.health->MaxHP_float, 106);
    // The counter shows that gold from two stars arrives as one payment of 6 with one event, not
    // as one event per star.
    int moneyEvents = 0;
    player.character->MoneyChange.Add([&] { ++moneyEvents; });
    s.value1 = 2;
    s.SKillOne();
    EXPECT_EQ(player.character->Money, 6);
    EXPECT_EQ(moneyEvents, 1);
    s.value1 = 3;
    s.SKillOne();
    EXPECT_EQ(player.character->Money, 6) << "any other value1 does nothing";

    // Effect 11 swaps id and count: buff (int)value1, stars x (int)value2 layers.
    s._SkillEffect = Effect::每有一个星获取Buffer;
    // value1 is now the buff index 2 and value2 the layers per star, so two stars times 1 layer
    // give 2 layers.
    s.value1 = 2;
    s.value2 = 1;
    s.SKillOne();
    EXPECT_EQ(player.character->_BlazeRageBuff.Count, 2);
    EXPECT_EQ(s.EffectDeac(), "每有一个星的武器，提供1狂热。");

    // Without star items, nothing.
    Item* lonely = Carrier(MakeSkill(SkillType::战斗开始时, Effect::每有一个星获取属性, 0, 3), 2);
    // The sword has no star partners, so the amount is multiplied by zero and the range stays at
    // its starting 4 to 7.
    First(lonely).SKillOne();
    EXPECT_EQ(Weapon(lonely).damageRange, (Platform::Vec2{4, 7}));
}

TEST_F(SkillTest, AttributeEffectsGiveDamageMaximumHealthOrGold) {
    struct Case {
        float value1;
        const char* text;
    };
    // value1 picks the target: 0 is weapon damage, 1 maximum health, 2 gold. The value 4 names no
    // target, so its text has an amount without a noun and running it changes none of the totals
    // checked below.
    const Case cases[] = {{0, "提供5点武器伤害。"}, {1, "提供5点最大生命值。"}, {2, "提供5个灵石。"}, {4, "提供5。"}};
    Item* item = Carrier(MakeSkill(SkillType::战斗开始时, Effect::获取属性, 0, 5.9f));
    Skill& s = First(item);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value1);
        s.value1 = c.value1;
        // The text is read with a whole 5 and the effect is then run with 5.9, which must also act
        // as 5. The sword's 4 to 7 therefore becomes 9 to 12, health 100 becomes 105 and gold 0
        // becomes 5.
        s.value2 = 5;
        EXPECT_EQ(s.EffectDeac(), c.text);
        s.value2 = 5.9f;
        s.SKillOne();
    }
    EXPECT_EQ(Weapon(item).damageRange, (Platform::Vec2{9, 12}));
    EXPECT_EQ(player.health->MaxHP_float, 105);
    EXPECT_EQ(player.character->Money, 5);
}

TEST_F(SkillTest, ShieldEffectsGrowOursAndBreakTheirs) {
    Item* item = Carrier(MakeSkill(SkillType::战斗开始时, Effect::获得护盾, 6));
    // Both shields feed one counter. The gain and the two breaks raise one event each, which makes
    // 3.
    int changes = 0;
    player.shield->ChangeShield.Add([&] { ++changes; });
    enemy.shield->ChangeShield.Add([&] { ++changes; });
    First(item).SKillOne();
    EXPECT_EQ(player.shield->Shield_float, 6);
    Skill& s = First(item);
    s._SkillEffect = Effect::摧毁护盾;
    // Breaking 10 from a shield of 4 must stop at 0 instead of going negative. The second run, 3
    // from 10, shows the plain subtraction and leaves 7.
    s.value1 = 10;
    enemy.shield->Shield_float = 4;
    s.SKillOne();
    EXPECT_EQ(enemy.shield->Shield_float, 0);
    s.value1 = 3;
    enemy.shield->Shield_float = 10;
    s.SKillOne();
    EXPECT_EQ(enemy.shield->Shield_float, 7);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(player.shield->Shield_float, 6);
}

TEST_F(SkillTest, HealManaAndTheChanceToSoftenAHit) {
    player.health->HP_float = 80;
    player.mana->MP_float = 2;
    // value1 goes to health and value2 to mana in the same run: 80 + 5 = 85 and 2 + 3 = 5.
    Item* item = Carrier(MakeSkill(SkillType::战斗开始时, Effect::恢复生命和耐力, 5, 3));
    First(item).SKillOne();
    EXPECT_EQ(player.health->HP_float, 85);
    EXPECT_EQ(player.mana->MP_float, 5);

    Skill& s = First(item);
    s._SkillEffect = Effect::几率减免伤害移除耐力;
    s.value1 = 4;
    s.value2 = 3;
    s.value3 = 0.5f;
    // The effect edits the pending damage record in place, so the test fills that record by hand
    // instead of making a real hit. Rolls of 0.5 and 0.9 meet a threshold of 0.5: the first fails,
    // the second takes 4 off the damage (10 to 6) and 3 off the enemy's mana (5 to 2).
    player.health->_Damage_Info.Damage_float = 10;
    enemy.mana->MP_float = 5;
    scene.random().Script({0.5, 0.9});
    s.SKillOne();
    EXPECT_EQ(player.health->_Damage_Info.Damage_float, 10) << "0.5 is not above 0.5";
    s.SKillOne();
    EXPECT_EQ(player.health->_Damage_Info.Damage_float, 6);
    EXPECT_EQ(enemy.mana->MP_float, 2);
    EXPECT_EQ(s.EffectDeac(), "将有50%的几率减免4伤害和消耗对方3点真气。");
}

TEST_F(SkillTest, ABagsCooldownSkillReachesEveryToolOnIt) {
    Item* bag = player.inventory->BackPackItems[0].Get();
    Item* a = Carrier({}, 0);
    Item* b = Carrier({}, 2);
    // This sword is made but never put in a grid, so it shows that the bag reaches the tools lying
    // on it and not every tool in existence.
    Item* elsewhere = Make(Testing::kIronSword, {});
    // A value1 of 0.25 is subtracted from each tool's cooldown rate. A rate of -0.25 leaves three
    // quarters of the cooldown, which is how 2 seconds become 1.5.
    bag->_SkillItemAbility->AllSkill[0].value1 = 0.25f;
    bag->_SkillItemAbility->AllSkill[0].SKillOne();
    EXPECT_FLOAT_EQ(Weapon(a).cooldownRate, -0.25f);
    EXPECT_FLOAT_EQ(Weapon(b).cooldownRate, -0.25f);
    EXPECT_EQ(Weapon(elsewhere).cooldownRate, 0);
    EXPECT_FLOAT_EQ(Weapon(a).Getcooldown(), 1.5f);
    EXPECT_EQ(bag->_SkillItemAbility->AllSkill[0].EffectDeac(), "储物碎片内所有物品冷却减少25%。");
}

// The counter is the skill's own value1, never reset: the fighter's third attack (any weapon)
// is doubled, and no later one. Other item objects count on their own.
TEST_F(SkillTest, TheThirdAttackOfTheFighterIsDoubledOncePerItemObject) {
    Item* counter = Put(
        player, Make(Testing::kHealingHerb, {MakeSkill(SkillType::攻击前触发, Effect::第下攻击双倍伤害)}), {2, 0, 0});
    Item* a = Carrier({}, 0);
    Item* b = Carrier({}, 1);
    // A fixed range of 5, a certain hit and no criticals make each attack worth exactly 5, so a 10
    // in the recorded list can come from the doubling alone.
    for (Item* w : {a, b}) Weapon(w).damageRange = {5, 5}, Weapon(w).hitRate = 1, Weapon(w).criticalChance = 0;
    std::vector<float> dealt;
    enemy.health->ReduceHP.Add([&](float v) { dealt.push_back(v); });
    // The attacks alternate between two swords while the counter sits on a third item, which shows
    // that the count belongs to the fighter's attacks and not to one weapon. value1 ends at 5
    // because it keeps rising after the third attack.
    Weapon(a).PerformAttack();
    Weapon(b).PerformAttack();
    Weapon(a).PerformAttack();
    Weapon(b).PerformAttack();
    Weapon(a).PerformAttack();
    EXPECT_EQ(dealt, (std::vector<float>{5, 5, 10, 5, 5}));
    EXPECT_EQ(First(counter).value1, 5);

    // The shipped spear carries the same skill: each spear object counts on its own copy.
    Item* spear = Put(enemy, Make(Testing::kBronzeSpearId), {1, 0, 0});
    ASSERT_EQ(First(spear)._SkillEffect, Effect::第下攻击双倍伤害);
    // Raising the event by hand moves the counter without any weapon attacking.
    for (int i = 0; i < 3; ++i) enemy.character->attackBefore.Raise();
    EXPECT_EQ(First(spear).value1, 3);
    Item* another = Make(Testing::kBronzeSpearId);
    EXPECT_EQ(First(another).value1, 0) << "the template's counter is untouched";

    // With no live current weapon it counts and does nothing else.
    player.character->Current_WeaponItemAbility.Reset();
    // Starting at 2, this run is the third, the one that would double. The skill is a loose copy
    // outside any item's list, so its Owner has to be set by hand for it to find the fighter.
    Skill s = MakeSkill(SkillType::攻击前触发, Effect::第下攻击双倍伤害, 2);
    s.Owner = counter->_SkillItemAbility.Get();
    s.SKillOne();
    EXPECT_EQ(s.value1, 3);
}

TEST_F(SkillTest, TheGoldSkillAlwaysPaysThePlayer) {
    // The carrier lies in the enemy's grid, yet the gold goes to the player, cut from 3.9 to 3 and
    // announced once on the player's event.
    Item* item = Carrier(MakeSkill(SkillType::战斗开始时, Effect::获得灵石, 3.9f), 0, &enemy);
    int events = 0;
    player.character->MoneyChange.Add([&] { ++events; });
    First(item).SKillOne();
    EXPECT_EQ(player.character->Money, 3);
    EXPECT_EQ(enemy.character->Money, 0);
    EXPECT_EQ(events, 1);
}

// ---------------------------------------------------------------- triggers

TEST_F(SkillTest, PlacedSkillsListenToTheirFightersEventsOnly) {
    // The three skills leave separate marks: 1 shield at battle start, 10 shield for a miss, one
    // layer of buff 0 for being attacked. The totals therefore tell which of them ran.
    Item* start = Carrier(MakeSkill(SkillType::战斗开始时, Effect::获得护盾, 1), 0);
    Item* missed = Carrier(MakeSkill(SkillType::对手攻击落空, Effect::获得护盾, 10), 1);
    Item* struck = Carrier(MakeSkill(SkillType::受到攻击, Effect::获得Buffer, 1, 0), 2);
    // The enemy's battle start comes first to show that it does not reach skills lying in the
    // player's grid.
    enemy.character->BattleStart.Raise();
    EXPECT_EQ(player.shield->Shield_float, 0);
    player.character->BattleStart.Raise();
    EXPECT_EQ(player.shield->Shield_float, 1);

    Item* foe = Carrier({}, 0, &enemy);
    Weapon(foe).hitRate = 0;
    // With a hit rate of 0 the attack misses. The miss skill lifts the shield from 1 to 11, and
    // the attacked skill adds its layer in the same attack.
    scene.random().Script({5, 0.5, 0.5});
    Weapon(foe).PerformAttack();
    EXPECT_EQ(player.shield->Shield_float, 11) << "a miss";
    EXPECT_EQ(player.character->_SpikeBuff.Count, 1) << "a miss is a hit taken too";
    // Poison ticks, overtime and reflections of any amount count as hits taken.
    player.health->Damage(0, DamageType::Buffer);
    player.health->Damage(3, DamageType::Buffer);
    EXPECT_EQ(player.character->_SpikeBuff.Count, 3);
    (void)start;
    (void)missed;
    (void)struck;
}

// The shield is the first before-damage listener, so a trigger-4 skill sees what it left.
TEST_F(SkillTest, ABeforeDamageSkillSeesThePostShieldAmount) {
    // A threshold of 0 lets the scripted 0.5 pass, and a value2 of 0 takes no mana. Of 10 damage
    // the shield absorbs 4 and the skill removes 3, so 3 reach health: 100 to 97.
    Carrier(MakeSkill(SkillType::受到攻击, Effect::几率减免伤害移除耐力, 3, 0, 0), 0);
    player.shield->Shield_float = 4;
    scene.random().Script(0.5);
    player.health->Damage(10, DamageType::Normal);
    EXPECT_EQ(player.shield->Shield_float, 0);
    EXPECT_EQ(player.health->HP_float, 97);
}

TEST_F(SkillTest, OwnHitAndBeforeAttackSkillsRunInTheAttack) {
    // The two triggers differ in scope. The hit skill listens to the weapon that carries it, while
    // the before-attack skill listens to the fighter and so can sit on a herb. A second sword's
    // attack therefore adds 2 shield again but no further luck layer.
    Item* sword = Carrier(MakeSkill(SkillType::击中对手, Effect::获得Buffer, 1, 3), 0);
    Item* watcher =
        Put(player, Make(Testing::kHealingHerb, {MakeSkill(SkillType::攻击前触发, Effect::获得护盾, 2)}), {2, 0, 0});
    Weapon(sword).hitRate = 1;
    Weapon(sword).PerformAttack();
    EXPECT_EQ(player.character->_FateLuckBuff.Count, 1);
    EXPECT_EQ(player.shield->Shield_float, 2);
    Item* other = Carrier({}, 1);
    Weapon(other).PerformAttack();
    EXPECT_EQ(player.character->_FateLuckBuff.Count, 1) << "another weapon's hit is not this item's";
    EXPECT_EQ(player.shield->Shield_float, 4) << "any weapon of the fighter";
    (void)watcher;
}

// A non-weapon's timed skills run each time its cooldown fills and its mana is paid; on a
// weapon they never run.
TEST_F(SkillTest, TimedSkillsRunOnANonWeaponsCooldownOnly) {
    // Placing the herb subscribes its timed skill, which the event count of 1 confirms. Cooldown
    // and mana cost are both set to 1 to keep the timing simple.
    Item* herb =
        Put(player, Make(Testing::kHealingHerb, {MakeSkill(SkillType::每几秒, Effect::获得护盾, 1)}), {2, 0, 0});
    Item* sword = Carrier(MakeSkill(SkillType::每几秒, Effect::获得Buffer, 1, 3), 0);
    EXPECT_EQ(Weapon(herb).ItemTriggle_EventCount, 1);
    Weapon(herb).cooldown = 1;
    Weapon(herb).staminaCost = 1;
    int attacks = 0;
    // Counting attacks proves that the sword's cooldown did fill during the steps. Without that,
    // the missing luck layers would say nothing about timed skills on weapons.
    Weapon(sword).onAttack.Add([&] { ++attacks; });
    SetState(BattleState::Battle);
    Step(1);  // just placed, last use 0: not yet
    Step(60);
    Step(60);
    EXPECT_EQ(player.shield->Shield_float, 1 + 1);
    EXPECT_GE(attacks, 1);
    EXPECT_EQ(player.character->_FateLuckBuff.Count, 0);
    EXPECT_EQ(First(herb).GetSkillTypeDescription(SkillType::每几秒), "每1秒");

    // Removal has to drop the subscription, or an item outside the grid would go on acting. The
    // text still names 1 second because it is read from the item's own cooldown; a loose skill
    // with no owner falls back to the wording without a number.
    player.inventory->RemoveItem(*herb);
    EXPECT_EQ(Weapon(herb).ItemTriggle_EventCount, 0);
    EXPECT_EQ(First(herb).GetSkillTypeDescription(SkillType::每几秒), "每1秒");
    Skill loose = MakeSkill(SkillType::每几秒, Effect::获得护盾, 1);
    EXPECT_EQ(loose.GetSkillTypeDescription(SkillType::每几秒), "每几秒");
}

// Leaving and entering again subscribes once; a second Up replaces the first.
TEST_F(SkillTest, AnItemMovedInsideTheGridListensOnce) {
    Item* item = Carrier(MakeSkill(SkillType::战斗开始时, Effect::获得护盾, 1), 0);
    // The base is taken with the item already listening, so dragging must bring it to one less,
    // and putting the item back must restore it exactly.
    const int base = player.character->BattleStart.Count();
    item->ChangeState(ItemState::Drag);
    EXPECT_EQ(player.character->BattleStart.Count(), base - 1);
    Put(player, item, {2, 0, 0});
    // An extra Up on an item that is already placed must not add a second listener. The shield of
    // 1 after one battle start confirms that the skill ran once.
    item->Up();
    EXPECT_EQ(player.character->BattleStart.Count(), base);
    player.character->BattleStart.Raise();
    EXPECT_EQ(player.shield->Shield_float, 1);
}

// The purchase runs before the item has a fighter: what needs none acts, the rest does nothing,
// and the item is placed afterwards as usual.
TEST_F(SkillTest, PurchaseSkillsRunWithoutAFighterAndThePurchaseCompletes) {
    // Gold goes to the player without needing the item's fighter, and the next-attack bonus acts
    // on the item's own weapon, moving 4 to 7 up to 8 to 11. The buff and the maximum health need
    // a fighter and leave no trace. The last skill has another trigger and must stay silent during
    // the purchase.
    Item* offer = Make(Testing::kIronSword, {MakeSkill(SkillType::购买成功触发, Effect::获得灵石, 2),
                                             MakeSkill(SkillType::购买成功触发, Effect::获得Buffer, 3, 1),
                                             MakeSkill(SkillType::购买成功触发, Effect::下次攻击造成伤害, 4),
                                             MakeSkill(SkillType::购买成功触发, Effect::获取属性, 1, 10),
                                             MakeSkill(SkillType::战斗开始时, Effect::获得灵石, 100)});
    offer->BuySuccess();
    EXPECT_EQ(player.character->Money, 2);
    EXPECT_EQ(player.character->_LingliAmplifyBuff.Count, 0);
    EXPECT_EQ(player.health->MaxHP_float, 100);
    EXPECT_EQ(Weapon(offer).damageRange, (Platform::Vec2{8, 11}));
    Put(player, offer, {0, 0, 0});
    EXPECT_EQ(First(offer).GetSkillTypeDescription(SkillType::购买成功触发), "整局触发一次");
    // After placement the battle start pays 100 on top of the 2 from the purchase. A total of 104
    // would mean that the purchase skill had been subscribed as well.
    player.character->BattleStart.Raise();
    EXPECT_EQ(player.character->Money, 102) << "only the battle-start skill listens";
}

// ---------------------------------------------------------------- texts

TEST(SkillText, NumbersAreColouredRunByRunAndTagsStrip) {
    // Each unbroken run of digits gets its own tag and the point stays outside: 0.5 yields two
    // tags, 12 yields one.
    EXPECT_EQ(Skill::ColorNumbersInString("每0.5秒12次", Skill::kNumberYellow),
              "每<color=#FFEB04>0</color>.<color=#FFEB04>5</color>秒<color=#FFEB04>12</color>次");
    EXPECT_EQ(Skill::ColorNumbersInString("无数字", Skill::kNumberYellow), "无数字");
    // Channels are scaled to 255 and written as two hex digits with alpha left out: 0 gives 00,
    // 0.5 gives 80 and 1 gives FF.
    EXPECT_EQ(Skill::ColorNumbersInString("7", {0, 0.5f, 1, 1}), "<color=#0080FF>7</color>");
    Skill s;
    s._SkillEffect = Effect::获得Buffer;
    // The text shows 1.5 although running a buff effect cuts the layers to a whole number. The
    // trigger is left at its default, which reads as battle start.
    s.value1 = 1.5f;
    s.value2 = 8;
    EXPECT_EQ(s.GetFullDescriptionInfo(),
              "<color=#E7EC86>战斗开始时:</color><color=#FFFFFF>获得<color=#FFEB04>1</"
              "color>.<color=#FFEB04>5</color>层冰冷。</color>");
    EXPECT_EQ(s.str(), "战斗开始时:获得1.5层冰冷。");
    s._SkillEffect = Effect::下次攻击造成伤害;
    EXPECT_EQ(s.EffectDeac(), "本体下次攻击造成伤害+1.5。");
    // With no owning item there is no star tag to name, so the text repeats the generic star word
    // where a charm would show its weapon tag.
    s._SkillEffect = Effect::每有一个星获取属性;
    s.value1 = 0;
    EXPECT_EQ(s.EffectDeac(), "每有一个星的星，提供8点武器伤害。");
    // 14 lies just past the effects in use, so it stands for an unknown effect and must give empty
    // text. Giving that number to a new effect would change this expectation.
    s._SkillEffect = Effect(14);
    EXPECT_EQ(s.EffectDeac(), "");
    // Indexes beyond either end of the name table get the unknown name instead of reading outside
    // it. Index 5 is inside the table and has an entry of its own.
    EXPECT_EQ(Skill::getBufferName(20), "未知");
    EXPECT_EQ(Skill::getBufferName(-1), "未知");
    EXPECT_EQ(Skill::getBufferName(5), "空空如也");
}

// The shipped items' lines and glossaries, as the description shows them.
TEST_F(SkillTest, ShippedItemsDescribeTheirSkillsAndKeywords) {
    // Made without a skill list, the item keeps the skills it ships with. The description has one
    // line per skill, then a glossary line for a keyword found in them, so wording changes in
    // either place show up here.
    Item* sword = Make(Testing::kIronSword);
    EXPECT_EQ(
        sword->_SkillItemAbility->GetDescriptionsForSkillIdList(),
        "<color=#E7EC86>击中对手:</color><color=#FFFFFF>向对手施加<color=#FFEB04>1</color>层冰冷。</color>\n"
        "冰冷<color=yellow>[寒气弥漫]</color>:每层使所有物品触发慢<color=#FFEB04>2</color>%，寒气弥漫，动作迟缓。");
    EXPECT_TRUE(sword->_SkillItemAbility->HasSkillItemType(SkillItemType::冰冷));

    Item* shield = Make(Testing::kWoodenShield);
    EXPECT_EQ(
        shield->_SkillItemAbility->GetDescriptionsForSkillIdList(),
        "<color=#E7EC86>战斗开始时:</color><color=#FFFFFF>获得<color=#FFEB04>4</color>点护盾。</color>\n"
        "<color=#E7EC86>受到攻击:</color><color=#FFFFFF>将有<color=#FFEB04>80</color>%的几率减免<color=#FFEB04>1</"
        "color>伤害和消耗对方<color=#FFEB04>1</color>点真气。</color>\n"
        "护盾<color=yellow></color>:每层吸收<color=#FFEB04>1</"
        "color>点伤害，有些伤害源会绕过护甲并直接对生命值造成伤害，结界守护，护体无惧。");

    // The trigger text keeps its numbers plain, and follows the cooldown in a grid.
    Item* herb = Make(Testing::kHealingHerb);
    EXPECT_EQ(herb->_SkillItemAbility->GetDescriptionsForSkillIdList(),
              "<color=#E7EC86>每3秒:</color><color=#FFFFFF>回复<color=#FFEB04>3</color>点生命和<color=#FFEB04>1</"
              "color>点真气。</color>");
    // A rate of -0.5 halves the herb's 3 seconds, so its trigger text must read 1.5. This shows
    // that the number is worked out when the text is asked for, not stored.
    Weapon(herb).cooldownRate = -0.5f;
    Put(player, herb, {0, 0, 0});
    EXPECT_EQ(First(herb).GetFullDescriptionInfo(),
              "<color=#E7EC86>每1.5秒:</color><color=#FFFFFF>回复<color=#FFEB04>3</color>点生命和<color=#FFEB04>1</"
              "color>点真气。</color>");

    // Two skills share the star wording, but only luck is a glossary keyword here; maximum health
    // adds no line.
    Item* charm = Make(Testing::kJadeCharm);
    EXPECT_EQ(charm->_SkillItemAbility->GetDescriptionsForSkillIdList(),
              "<color=#E7EC86>星的武器击中对手:</color><color=#FFFFFF>每有一个星的武器，提供<color=#FFEB04>1</"
              "color>幸运。</color>\n"
              "<color=#E7EC86>战斗开始时:</color><color=#FFFFFF>每有一个星的武器，提供<color=#FFEB04>5</"
              "color>点最大生命值。</color>\n"
              "幸运<color=yellow>[天眼精通]</color>:每点增加<color=#FFEB04>5</color>%命中率，天命垂青，必中无疑。");

    Item* bag = Make(Testing::kClothBag);
    EXPECT_EQ(bag->_SkillItemAbility->GetDescriptionsForSkillIdList(),
              "<color=#E7EC86>战斗开始时:</color><color=#FFFFFF>储物碎片内所有物品冷却减少<color=#FFEB04>10</"
              "color>%。</color>");
}

TEST(SkillText, GlossaryLinesComeInTableOrderAndSomeFlagsHaveNone) {
    SkillItemAbility ability;
    // Four flags are set but two lines come out, because thorns and fatigue have no glossary
    // entry. Blindness is printed before stun although the flags are combined the other way round,
    // so the order comes from the table.
    ability._SkillItemType = SkillItemType::眩晕 | SkillItemType::致盲 | SkillItemType::荆棘 | SkillItemType::疲惫;
    EXPECT_EQ(ability.GetDescriptionsForSkillIdList(),
              "致盲<color=yellow>[瞳影障目]</color>:每层降低<color=#FFEB04>5</color>%命中率，瞳目受阻，难以锁定。\n"
              "眩晕<color=yellow>[符咒定身]</color>:暂停所有物品冷却一段时间，符咒定身，冷却暂停。");
    ability._SkillItemType = SkillItemType::无;
    EXPECT_EQ(ability.GetDescriptionsForSkillIdList(), "");

    // Buff names inside effect texts set flags too.
    Skill reflect;
    reflect._SkillEffect = Effect::对手获得Buffer;
    reflect.value1 = 1;
    // Buff index 16 has the name that matches the reflect flag. The flag has to be found through
    // that name, since the effect itself is just the general one for giving the opponent a buff.
    reflect.value2 = 16;
    ability.AllSkill = {reflect};
    ability.CheckAndSetSkillItemType();
    EXPECT_EQ(ability._SkillItemType, SkillItemType::反弹);
}

TEST(SkillLibrary, IdsAreIndexesAndLookupsAnswerDeepCopies) {
    SkillManager library;
    library.AllSkill.resize(3);
    library.AllSkill[1].skillType = SkillType::受到攻击;
    library.AllSkill[1]._SkillEffect = Effect::几率减免伤害移除耐力;
    library.AllSkill[1].value1 = 1.1f;
    library.AllSkill[1].value3 = 0.3f;
    library.AllSkill[1].value5 = -7.25f;
    // Ids are written from positions, so they have to be assigned after the list is complete.
    // Inserting or reordering entries later would change which skill an id means.
    library.AssignIds();
    std::optional<Skill> copy = library.GetSkillByID(1);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->id, 1);
    EXPECT_EQ(copy->skillType, SkillType::受到攻击);
    EXPECT_EQ(copy->_SkillEffect, Effect::几率减免伤害移除耐力);
    EXPECT_EQ(copy->value1, 1.1f);
    EXPECT_EQ(copy->value3, 0.3f);
    EXPECT_EQ(copy->value5, -7.25f);
    // Changing the answer must not reach the library, since fights rewrite skill values, as the
    // attack counter does with value1.
    copy->value1 = 9;
    EXPECT_EQ(library.AllSkill[1].value1, 1.1f);
    // Three entries have ids 0 to 2, so 3 is the first one past the end and must give an empty
    // optional.
    EXPECT_FALSE(library.GetSkillByID(3).has_value());
}

}  // namespace
}  // namespace Velk::Engine

namespace Velk::Engine {
namespace {

// Every trigger and every effect is carried by some shipped item, so each can be met in play.
TEST_F(SkillTest, ShippedItemsUseEveryTriggerAndEveryEffect) {
    // Sets drop repeats, so it does not matter how many items share a trigger or an effect. The
    // comparison is exact both ways: an unused number fails, and so does a new one that an item
    // carries before it is listed here.
    std::set<int> triggers, effects;
    for (const auto& row : Cfg::C::CItem::Is()) {
        Platform::GameObject* prefab = Platform::Assets::LoadTemplate(row->MagicPath());
        // Stops at the first item whose template does not load and names its path, because the
        // next line goes through the pointer.
        ASSERT_NE(prefab, nullptr) << row->MagicPath();
        for (const Skill& s : prefab->GetComponent<SkillItemAbility>()->AllSkill) {
            triggers.insert(int(s.skillType));
            effects.insert(int(s._SkillEffect));
        }
    }
    EXPECT_EQ(triggers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(effects, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

}  // namespace
}  // namespace Velk::Engine
