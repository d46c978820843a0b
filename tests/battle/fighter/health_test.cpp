/*
 * Drives one fighter's Health through hits, heals, death, resurrection and timed windows, and
 * compares what it announces with an expected journal. Events and feedback plays are written to
 * the same journal as text, so a single comparison checks both the amounts and the order of the
 * steps. The table tests reuse one fighter for all their rows, so each row first restores the
 * state it depends on. Time passes only through the scene's Tick, which makes delays and
 * invincibility exact to the frame.
 */
#include "support/fighter_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Velk::Engine {
namespace {

using Testing::Fighter;
using Testing::Journal;

class HealthTest : public ::testing::Test {
protected:
    // Init has to come before Listen. Listeners run in the order they were added, so the other way
    // round "Before_Damage" would be written ahead of the shield's own lines.
    void SetUp() override {
        f.character->Init();
        Testing::Listen(f, journal);
    }
    // Members are initialised in the order of declaration, and the fighter is built from the scene
    // and the journal, so it must stay the last of the three.
    Platform::Scene scene;
    Journal journal;
    Fighter f = Testing::BuildFighter(scene, {.name = "Hero"}, &journal);
};

// The shield absorbs first and only the rest reaches HP: 12 on shield 10 leaves the shield at 0
// and gives ReduceHP(2). A block is announced only if some shield remains, so 7 on 10 blocks with
// 3 left, while 10 on 10 does not. Every row still passes through ReduceHP and HealthChange, even
// with an amount of 0.
TEST_F(HealthTest, AHitRunsItsStepsInOrderThroughTheShield) {
    struct Case {
        const char* name;
        float shield;
        float hit;
        DamageType type;
        float lowerBy;  // a before-damage listener added after the shield
        // Whether the health has a feedback group of its own for critical hits. Without one it
        // falls back to the damage group, as the two 7.9 rows show.
        bool criticalGroup;
        Journal expected;
        float hp;
        float shieldAfter;
    };
    // The shield listens first (it subscribed at Init), then this journal.
    const Case cases[] = {
        {"miss, no shield",
         0,
         0,
         DamageType::Missed,
         0,
         false,
         {"Before_Damage", "ReduceHP(0)", "HealthChange(100,100)", "fb:missed(1)", "After_Damage(0)", "Missed_Damage"},
         100,
         0},
        {"7 on shield 10",
         10,
         7,
         DamageType::Normal,
         0,
         false,
         {"ChangeShield(3)", "fb:block(1)", "SuccessfulBlock", "Before_Damage", "ReduceHP(0)", "HealthChange(100,100)",
          "fb:damage(0)", "After_Damage(0)"},
         100,
         3},
        {"10 on shield 10",
         10,
         10,
         DamageType::Normal,
         0,
         false,
         {"ChangeShield(0)", "Before_Damage", "ReduceHP(0)", "HealthChange(100,100)", "fb:damage(0)",
          "After_Damage(0)"},
         100,
         0},
        {"12 on shield 10",
         10,
         12,
         DamageType::Normal,
         0,
         false,
         {"ChangeShield(0)", "Before_Damage", "ReduceHP(2)", "HealthChange(98,100)", "fb:damage(2)", "After_Damage(2)"},
         98,
         0},
        {"miss on shield 5 is a block",
         5,
         0,
         DamageType::Missed,
         0,
         false,
         {"ChangeShield(5)", "fb:block(1)", "SuccessfulBlock", "Before_Damage", "ReduceHP(0)", "HealthChange(100,100)",
          "fb:missed(1)", "After_Damage(0)", "Missed_Damage"},
         100,
         5},
        {"3 lowered by 5 stops at 0",
         0,
         3,
         DamageType::Normal,
         5,
         false,
         {"Before_Damage", "ReduceHP(0)", "HealthChange(100,100)", "fb:damage(0)", "After_Damage(0)"},
         100,
         0},
        {"poison-like Buffer plays nothing",
         2,
         6.5f,
         DamageType::Buffer,
         0,
         false,
         {"ChangeShield(0)", "Before_Damage", "ReduceHP(4.5)", "HealthChange(95.5,100)", "After_Damage(4.5)"},
         95.5f,
         0},
        {"critical without its group uses the damage group",
         0,
         7.9f,
         DamageType::CriticalHit,
         0,
         false,
         {"Before_Damage", "ReduceHP(7.9)", "HealthChange(92.1,100)", "fb:damage(7)", "After_Damage(7.9)"},
         92.1f,
         0},
        {"critical with its group",
         0,
         7.9f,
         DamageType::CriticalHit,
         0,
         true,
         {"Before_Damage", "ReduceHP(7.9)", "HealthChange(92.1,100)", "fb:critical(7)", "After_Damage(7.9)"},
         92.1f,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.health->HP_float = 100;
        f.shield->Shield_float = c.shield;
        f.health->CriticalHitDamage_Feedbacks = c.criticalGroup ? f.critical : nullptr;
        // Lives for one round of the loop, so the lowering listener goes away with its row. If it
        // stayed, the next row's 6.5 on shield 2 would lose nothing instead of 4.5.
        Platform::Connection lower;
        if (c.lowerBy != 0)
            lower = f.health->Before_Damage.Connect([&] { f.health->_Damage_Info.Damage_float -= c.lowerBy; });
        journal.clear();
        f.health->Damage(c.hit, c.type);
        EXPECT_EQ(journal, c.expected);
        // HP is compared with a tolerance because 100 - 7.9 has no exact float value.
        EXPECT_FLOAT_EQ(f.health->HP_float, c.hp);
        EXPECT_EQ(f.shield->Shield_float, c.shieldAfter);
        // The damage record keeps the type and target of the last hit after Damage returns, for
        // misses and full blocks as well.
        EXPECT_EQ(f.health->_Damage_Info._DamageType, c.type);
        EXPECT_EQ(f.health->_Damage_Info.Target_Health.Get(), f.health);
    }
}

TEST_F(HealthTest, AHitLoweredBelowZeroBeforeTheShieldNeverGrowsIt) {
    // A before-damage skill of an item that precedes the shield in the listener list.
    Fighter g = Testing::BuildFighter(scene, {.name = "Other"});
    // Added before Init, unlike the listener in the table test, so it changes the amount before
    // the shield reads it. The fixture's fighter is already initialised, hence the second one.
    g.health->Before_Damage.Add([&] { g.health->_Damage_Info.Damage_float -= 10; });
    g.character->Init();
    g.shield->Shield_float = 5;
    // The shield is handed 4 - 10 = -6. Subtracting that as it stands would raise the shield from
    // 5 to 11; it must count as 0, which is still a block with the shield at 5.
    g.health->Damage(4, DamageType::Normal);
    EXPECT_EQ(g.shield->Shield_float, 5);
    EXPECT_EQ(g.health->HP_float, 100);
    EXPECT_EQ(Testing::Recorder(g.block).values, std::vector<int>{1});
}

// Feedbacks take an int while damage is a float. Converting a float outside the int range, or a
// NaN, is undefined in C++, so the amount must be limited first: 1e10 becomes the largest int and
// NaN becomes 0.
TEST_F(HealthTest, FeedbackStrengthsAreTruncatedWithoutOverflow) {
    struct Case {
        const char* name;
        float hit;
        const char* feedback;
        float hpAfter;
    };
    const Case cases[] = {
        {"a huge hit", 1e10f, "fb:damage(2147483647)", 100 - 1e10f},
        {"a NaN hit counts as nothing", std::nanf(""), "fb:damage(0)", 100},
        {"a fraction is dropped", 2.99f, "fb:damage(2)", 97.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row kills the fighter, and a dead one takes no loss, so each row starts by
        // reviving it.
        f.health->Resurrection();
        f.health->HP_float = 100;
        journal.clear();
        f.health->Damage(c.hit, DamageType::Normal);
        // Counts the one feedback line instead of comparing the whole journal, because the huge
        // hit also writes the lines of a death.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), c.feedback), 1);
        EXPECT_FLOAT_EQ(f.health->HP_float, c.hpAfter);
    }
}

TEST_F(HealthTest, DeathIsAnnouncedBeforeTheLossAndOnlyOncePerLife) {
    f.health->HP_float = 5;
    journal.clear();
    // 5 - 8 is below zero, so the death steps run before ReduceHP. HP is not stopped at 0: it ends
    // at -3, and the full 8 is announced.
    f.health->Damage(8, DamageType::Normal);
    EXPECT_EQ(journal, (Journal{"Before_Damage", "BeforeDeath", "Status(16)", "Death", "fb:dead(1)", "ReduceHP(8)",
                                "HealthChange(-3,100)", "fb:damage(8)", "After_Damage(8)"}));
    EXPECT_FALSE(f.health->IsActive_bool);

    // Dead: still runs every step but the loss, so the hit feedback still plays.
    journal.clear();
    f.health->Damage(4, DamageType::Normal);
    EXPECT_EQ(journal, (Journal{"Before_Damage", "fb:damage(4)", "After_Damage(4)"}));
    EXPECT_EQ(f.health->HP_float, -3);

    // Heals are refused too.
    journal.clear();
    f.health->AddHP_float(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(HealthTest, TheDeathListenersStillSeeAnActiveHealth) {
    bool activeInListener = false;
    // Reads the flag while Death is being announced. It must still be true there and turn false
    // only later within the same Damage call.
    f.health->Death.Add([&] { activeInListener = f.health->IsActive_bool; });
    f.health->Damage(200, DamageType::Buffer);
    EXPECT_TRUE(activeInListener);
    EXPECT_FALSE(f.health->IsActive_bool);
}

// The feedback and AddHP carry the amount asked for, not the amount gained: 50 at 90 announces 50
// although HP rises by 10. Only HealthChange shows the clamped result. A heal of 0, or one at
// exactly full HP, announces nothing.
TEST_F(HealthTest, HealsGiveTheAmountAskedAndClampAtTheMaximum) {
    struct Case {
        const char* name;
        float hp;
        float heal;
        Journal expected;
        float after;
    };
    const Case cases[] = {
        {"50 at 90", 90, 50, {"fb:heal(50)", "AddHP(50)", "HealthChange(100,100)"}, 100},
        {"2.75 at 10", 10, 2.75f, {"fb:heal(2)", "AddHP(2.75)", "HealthChange(12.75,100)"}, 12.75f},
        {"at full", 100, 5, {}, 100},
        {"zero", 40, 0, {}, 40},
        {"negative lowers without death", 10, -30, {"fb:heal(-30)", "AddHP(-30)", "HealthChange(-20,100)"}, -20},
        {"above the maximum is brought down", 130, 1, {"fb:heal(1)", "AddHP(1)", "HealthChange(100,100)"}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.health->HP_float = c.hp;
        // Heals are refused on a dead health, so the flag is set by hand to let each row start
        // alive.
        f.health->IsActive_bool = true;
        journal.clear();
        f.health->AddHP_float(c.heal);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(f.health->HP_float, c.after);
    }
}

TEST_F(HealthTest, ResurrectionFillsToTheMaximumAndAnnouncesIt) {
    // At full HP there is nothing to heal, so the event comes alone, without heal or status lines.
    f.health->Resurrection();
    EXPECT_EQ(journal, (Journal{"Resurrection_Event"}));

    // Leaves HP at 100 - 103 = -3, so the revival has to heal 100 - (-3) = 103 to reach the
    // maximum.
    f.health->Damage(103, DamageType::Buffer);
    journal.clear();
    f.health->Resurrection();
    EXPECT_EQ(journal,
              (Journal{"fb:heal(103)", "AddHP(103)", "HealthChange(100,100)", "Status(0)", "Resurrection_Event"}));
    EXPECT_TRUE(f.health->IsActive_bool);
    EXPECT_EQ(f.health->HP_float, 100);
}

// Moving the maximum leaves HP at 100 while the maximum goes 100, 120, 115. After the fatal 500 a
// further +20 is ignored, and HP stands at -400.
TEST_F(HealthTest, TheMaximumChangesOnlyWhileAlive) {
    f.health->AddMaxHP_float(20);
    f.health->ReduceaxHP_float(5);
    EXPECT_EQ(journal, (Journal{"HealthChange(100,120)", "HealthChange(100,115)"}));
    f.health->Damage(500, DamageType::Buffer);
    f.health->AddMaxHP_float(20);
    EXPECT_EQ(f.health->MaxHP_float, 115);
    EXPECT_EQ(f.health->HPAndMaxHp_Vector2(), (Platform::Vec2{-400, 115}));
}

TEST_F(HealthTest, ANewHealthFillsItselfAtCreation) {
    Platform::Scene local;
    Platform::GameObject* o = local.CreateObject("Fresh");
    // The batch holds back the component's creation step until EndBatch, so the fields and the
    // listener are in place when it fills itself. From 30 to 100 it announces 70.
    local.BeginBatch();
    auto* health = o->AddComponent<Health>();
    health->HP_float = 30;
    health->MaxHP_float = 100;
    float announced = 0;
    health->AddHP.Add([&](float v) { announced = v; });
    local.EndBatch();
    EXPECT_EQ(health->HP_float, 100);
    EXPECT_EQ(announced, 70);
}

TEST_F(HealthTest, TheInvincibilityWindowStartsInsideTheHitAndEndsInGameTime) {
    struct Case {
        const char* name;
        float seconds;
        float timeScale;
        int framesRefused;  // whole frames of 0.125 s real time after the hit that still refuse
    };
    const Case cases[] = {
        {"0.5 s at scale 1", 0.5f, 1, 3},
        {"0.5 s at scale 2 lasts 0.25 s of real time", 0.5f, 2, 1},
        {"0.0015 s gives 1 ms", 0.0015f, 1, 0},
        {"0.0009 s gives 0 ms, still until the next frame", 0.0009f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.health->Resurrection();
        f.health->HP_float = 100;
        // The window counts game time: at scale 2 a 0.125 s frame is worth 0.25 s, so 0.5 s is
        // over at the second frame and only the first one still refuses.
        scene.clock().SetTimeScale(c.timeScale);
        f.health->InvincibleTime_float = c.seconds;
        f.health->Damage(4, DamageType::Normal);
        EXPECT_TRUE(f.health->isInvincible_bool);
        f.health->Damage(4, DamageType::Normal);  // same frame
        EXPECT_EQ(f.health->HP_float, 96);
        EXPECT_EQ(f.health->_Damage_Info.Damage_float, 4) << "the refused hit still wrote the record";
        for (int i = 0; i < c.framesRefused; ++i) {
            scene.Tick(0.125f);
            f.health->Damage(1, DamageType::Normal);
            EXPECT_EQ(f.health->HP_float, 96) << "frame " << i + 1;
        }
        scene.Tick(0.125f);
        EXPECT_FALSE(f.health->isInvincible_bool);
        // Without this the closing hit would open a new window, and the next row's first hit would
        // be refused.
        f.health->InvincibleTime_float = 0;
        f.health->Damage(1, DamageType::Normal);
        EXPECT_EQ(f.health->HP_float, 95);
    }
}

// A window opens only for a positive time together with a real loss. The shielded row has a time
// of 1 s, but 3 on shield 50 takes no HP.
TEST_F(HealthTest, NoWindowWithoutATimeOrWithoutAnAmount) {
    struct Case {
        const char* name;
        float seconds;
        float shield;
        float hit;
        DamageType type;
    };
    const Case cases[] = {
        {"no time", 0, 0, 4, DamageType::Normal},
        {"negative time", -1, 0, 4, DamageType::Normal},
        {"a miss", 1, 0, 0, DamageType::Missed},
        {"a fully shielded hit", 1, 50, 3, DamageType::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.shield->Shield_float = c.shield;
        f.health->InvincibleTime_float = c.seconds;
        f.health->Damage(c.hit, c.type);
        EXPECT_FALSE(f.health->isInvincible_bool);
    }
}

// The delay runs in game time and ends on a frame: 0.25 s stays silent for one frame of 0.125 s
// and reacts on the second, 0.0015 s reacts on the first.
TEST_F(HealthTest, AFeedbackMemberWithADelayReactsLaterInGameTime) {
    struct Case {
        float delay;
        int framesBefore;  // of 0.125 s with nothing yet
    };
    for (const Case c : {Case{0.25f, 1}, Case{0.0015f, 0}}) {
        SCOPED_TRACE(c.delay);
        journal.clear();
        auto* member = f.damage->gameObject().GetComponent<Testing::JournalFeedback>();
        member->DeleyTime_float = c.delay;
        f.health->Damage(3, DamageType::Normal);
        for (int i = 0; i < c.framesBefore; ++i) {
            scene.Tick(0.125f);
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "fb:damage(3)"), 0);
        }
        scene.Tick(0.125f);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "fb:damage(3)"), 1);
        member->DeleyTime_float = 0;
    }
    // The recorder is not cleared between rows as the journal is, so it holds one 3 for each of
    // the two hits.
    EXPECT_EQ(Testing::Recorder(f.damage).values, (std::vector<int>{3, 3}));
    EXPECT_EQ(f.damage->Owner_Object.Get(), f.object) << "played with the health's own object";
}

}  // namespace
}  // namespace Velk::Engine
