/*
 * Drives poison, regeneration and spikes on fighters in a scene and checks their health, their
 * damage events and the buffer's time accumulators. Time advances through Testing::Step in frames
 * of 0.25 s, which add up exactly, so a two-second tick falls on a known frame, the eighth at time
 * scale 1. The fixture makes two fighters each other's opponent, stops their mana regeneration and
 * sets the state to Battle, without which no tick runs.
 */
#include "battle/battle_state.hpp"
#include "support/fighter_fixture.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

using Testing::Fighter;
using Testing::Journal;

/// Stands in the scene where the game's BattleManager would.
class StateHolder : public Platform::Component, public BattleStateHolder {};

class BuffTest : public ::testing::Test {
protected:
    void SetUp() override {
        state->currentBattleState = BattleState::Battle;
        a.character->Init();
        b.character->Init();
        a.character->Enemy_Character = b.character;
        b.character->Enemy_Character = a.character;
        a.mana->StopRegenMP();
        b.mana->StopRegenMP();
    }
    // Declared first because the members below are built inside it, in declaration order.
    Platform::Scene scene;
    StateHolder* state = scene.CreateObject("Battle")->AddComponent<StateHolder>();
    Fighter a = Testing::BuildFighter(scene, {.name = "A", .hp = 100});
    Fighter b = Testing::BuildFighter(scene, {.name = "B", .hp = 100});
};

TEST(BuffNames, EachIdHasItsDisplayNameAndOthersAreUnknown) {
    // Ids 19 and 20 sit on either side of the upper edge, and -1 lies just below the lower one.
    const std::pair<int, std::string_view> cases[] = {
        {0, "尖刺"}, {4, "恢复"}, {5, "空空如也"}, {9, "中毒"}, {19, "眩晕"}, {20, "未知"}, {-1, "未知"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(BuffDisplayName(id), name) << id;
}

TEST_F(BuffTest, PoisonTakesTwoPerLayerEveryTwoSecondsOfGameTime) {
    struct Case {
        const char* name;
        float timeScale;
        // Two seconds of game time divided by 0.25 s times the scale: 8 frames at scale 1, 4 at
        // scale 2.
        int framesPerTick;  // of 0.25 s real time
    };
    for (const Case c : {Case{"scale 1", 1, 8}, Case{"scale 2", 2, 4}}) {
        SCOPED_TRACE(c.name);
        // A scene per case gives each its own clock and empty accumulators; the fixture's fighters
        // take no part.
        Platform::Scene local;
        local.CreateObject("Battle")->AddComponent<StateHolder>()->currentBattleState = BattleState::Battle;
        Fighter f = Testing::BuildFighter(local, {.name = "Poisoned", .hp = 100});
        f.character->Init();
        local.clock().SetTimeScale(c.timeScale);
        f.character->_PoisonErosionDebuff.Count = 3;
        std::vector<std::pair<float, DamageType>> hits;
        f.health->After_Damage.Add([&](Damage_Info& d) { hits.emplace_back(d.Damage_float, d._DamageType); });
        // Stops one frame short of the tick: 7 frames make 1.75 s at scale 1, and 3 frames make
        // 1.5 s at scale 2.
        Testing::Step(local, 0.25f, c.framesPerTick - 1);
        EXPECT_TRUE(hits.empty());
        Testing::Step(local, 0.25f, 1);
        Testing::Step(local, 0.25f, c.framesPerTick);
        ASSERT_EQ(hits.size(), 2u);
        // Three layers at 2 each give 6 per tick, so two ticks take the health from 100 to 88.
        EXPECT_EQ(hits[0], std::make_pair(6.f, DamageType::Buffer));
        EXPECT_EQ(f.health->HP_float, 88);
        EXPECT_TRUE(Testing::Recorder(f.damage).values.empty()) << "Buffer hits play no feedback";
    }
}

TEST_F(BuffTest, TicksRunOnlyInStateBattleAndFrozenAccumulatorsKeepTheirTime) {
    // Poison would take 2 per tick and regeneration would give 4, so the two cannot cancel out and
    // hide a tick that ran.
    a.character->_PoisonErosionDebuff.Count = 1;
    a.character->_LifeRegenBuff.Count = 1;
    a.health->HP_float = 50;
    for (BattleState s :
         {BattleState::MainUI, BattleState::Store, BattleState::Started, BattleState::Won, BattleState::Lost}) {
        state->currentBattleState = s;
        // Twelve frames are 3 s, longer than a whole tick, in each of the five states.
        Testing::Step(scene, 0.25f, 12);
    }
    EXPECT_EQ(a.health->HP_float, 50);
    EXPECT_EQ(a.buffer->ElapsedDamageTime(), 0);

    state->currentBattleState = BattleState::Battle;
    Testing::Step(scene, 0.25f, 6);
    EXPECT_EQ(a.buffer->ElapsedDamageTime(), 1.5f);
    // Without layers the accumulators stand still, and nothing resets them.
    a.character->ResetAllBuffs();
    Testing::Step(scene, 0.25f, 20);
    EXPECT_EQ(a.buffer->ElapsedDamageTime(), 1.5f);
    EXPECT_EQ(a.buffer->ElapsedHealTime(), 1.5f);
    // So the first tick after new layers comes early: half a second, not two.
    a.character->_PoisonErosionDebuff.Count = 2;
    // Two frames lift the kept 1.5 s to the full 2 s, and two layers then take 4 from 50.
    Testing::Step(scene, 0.25f, 2);
    EXPECT_EQ(a.health->HP_float, 46);
}

TEST_F(BuffTest, RegenerationHealsFourPerTickWhateverTheLayers) {
    a.character->_LifeRegenBuff.Count = 5;
    a.health->HP_float = 90;
    // One tick: 90 becomes 94 although there are 5 layers, which would give 110 before any cap if
    // they multiplied the amount.
    Testing::Step(scene, 0.25f, 8);
    EXPECT_EQ(a.health->HP_float, 94);
    EXPECT_EQ(Testing::Recorder(a.heal).values, std::vector<int>{4});
    a.health->HP_float = 100;
    Testing::Step(scene, 0.25f, 8);
    EXPECT_EQ(Testing::Recorder(a.heal).values.size(), 1u) << "nothing to heal at full health";
    EXPECT_EQ(a.buffer->ElapsedHealTime(), 0) << "the accumulator still resets";
}

TEST_F(BuffTest, PoisonComesFirstSoADeadlyTickLeavesNothingToHeal) {
    a.character->_PoisonErosionDebuff.Count = 3;
    a.character->_LifeRegenBuff.Count = 1;
    // Exactly what three layers take. Were healing to come first, 6 + 4 - 6 would leave the
    // fighter alive with 4.
    a.health->HP_float = 6;
    Testing::Step(scene, 0.25f, 8);
    EXPECT_EQ(a.health->HP_float, 0);
    EXPECT_FALSE(a.health->IsActive_bool);
    EXPECT_TRUE(Testing::Recorder(a.heal).values.empty());
}

TEST_F(BuffTest, NegativeLayersStartNothing) {
    a.character->_PoisonErosionDebuff.Count = -2;
    a.character->_LifeRegenBuff.Count = -1;
    a.character->_SpikeBuff.Count = -4;
    a.health->HP_float = 50;
    // Four seconds cover two ticks, so a negative count treated as a layer would show in the
    // health.
    Testing::Step(scene, 0.25f, 16);
    // A normal hit is the kind that spikes answer, yet with -4 layers the opponent keeps its 100.
    a.health->Damage(5, DamageType::Normal);
    EXPECT_EQ(a.health->HP_float, 45);
    EXPECT_EQ(b.health->HP_float, 100);
    EXPECT_EQ(a.buffer->ElapsedDamageTime(), 0);
}

TEST_F(BuffTest, SpikesReflectWhatTheHolderLostUpToTheirLayers) {
    struct Case {
        const char* name;
        float hit;
        DamageType type;
        int spikes;
        float holderShield;
        bool reflected;
        float amount;
    };
    // The amount is the smaller of what the holder really lost and its layers: 7 against 3 gives
    // 3, 2 against 3 gives 2. A loss of 0, through the shield or a miss, still sends the opponent
    // a hit of 0, so `reflected` is kept apart from `amount`. A Buffer hit or a count of 0 sends
    // nothing at all.
    const Case cases[] = {
        {"7 against 3 layers", 7, DamageType::Normal, 3, 0, true, 3},
        {"2 against 3 layers", 2, DamageType::Normal, 3, 0, true, 2},
        {"a hit the shield swallowed", 7, DamageType::Normal, 3, 10, true, 0},
        {"a miss", 0, DamageType::Missed, 3, 0, true, 0},
        {"a critical strike", 5, DamageType::CriticalHit, 1, 0, true, 1},
        {"a Buffer hit", 5, DamageType::Buffer, 3, 0, false, 0},
        {"no layers", 7, DamageType::Normal, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share both fighters, so health, shield and layers are set anew for each.
        a.health->HP_float = b.health->HP_float = 100;
        a.shield->Shield_float = c.holderShield;
        a.character->_SpikeBuff.Count = c.spikes;
        Journal opponent;
        auto before = b.health->Before_Damage.Connect([&] { opponent.push_back("Before_Damage"); });
        auto after = b.health->After_Damage.Connect(
            [&](Damage_Info& d) { opponent.push_back(d._DamageType == DamageType::Buffer ? "Buffer" : "other"); });
        a.health->Damage(c.hit, c.type);
        EXPECT_EQ(opponent, c.reflected ? (Journal{"Before_Damage", "Buffer"}) : Journal{});
        EXPECT_EQ(b.health->HP_float, 100 - c.amount);
    }
}

TEST_F(BuffTest, TwoSpikedFightersDoNotReflectForEver) {
    a.character->_SpikeBuff.Count = 3;
    b.character->_SpikeBuff.Count = 5;
    int hitsOnA = 0, hitsOnB = 0;
    a.health->Before_Damage.Add([&] { ++hitsOnA; });
    b.health->Before_Damage.Add([&] { ++hitsOnB; });
    // The 7 on A sends min(7, 3) = 3 to B as a Buffer hit. Buffer hits are not reflected, so B's 5
    // layers stay quiet and the exchange ends after one hit each.
    a.health->Damage(7, DamageType::Normal);
    EXPECT_EQ(hitsOnA, 1);
    EXPECT_EQ(hitsOnB, 1);
    EXPECT_EQ(a.health->HP_float, 93);
    EXPECT_EQ(b.health->HP_float, 97);
    // Each health kept its own record through the nested hit.
    EXPECT_EQ(a.health->_Damage_Info.Damage_float, 7);
    EXPECT_EQ(a.health->_Damage_Info._DamageType, DamageType::Normal);
    EXPECT_EQ(b.health->_Damage_Info.Damage_float, 3);
    EXPECT_EQ(b.health->_Damage_Info._DamageType, DamageType::Buffer);
}

}  // namespace
}  // namespace Velk::Engine
