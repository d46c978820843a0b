/*
 * Checks a fighter's mana pool: adding, paying, moving the maximum and regenerating over game
 * time. The fixture's fighter has regeneration stopped and its events written to a journal, so its
 * tests see only the changes they make themselves. The regeneration tests build their own fighter
 * in a local scene and step the clock by frame lengths whose sums are exact in binary, which lets
 * them compare mana by equality.
 */
#include "support/fighter_fixture.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

using Testing::Fighter;
using Testing::Journal;

class ManaTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.character->Init();
        f.mana->StopRegenMP();
        Testing::Listen(f, journal);
    }
    Platform::Scene scene;
    Journal journal;
    Fighter f = Testing::BuildFighter(scene, {.name = "Hero"});
};

// Unlike a heal, AddMP announces the real change: 5 at 8 of 10 gives 2, and 1 at 11 of 8 gives -3,
// because the clamp pulls mana down. There is no lower limit: 3 - 5 gives -2.
TEST_F(ManaTest, AddingClampsToTheMaximumAndAnnouncesWhatWasAdded) {
    struct Case {
        const char* name;
        float mp, max, add;
        float after;
        Journal expected;
    };
    const Case cases[] = {
        {"5 at 8 of 10", 8, 10, 5, 10, {"AddMP(2)", "MPChange(10,10)"}},
        {"5 at 10 of 10", 10, 10, 5, 10, {}},
        {"0", 4, 10, 0, 4, {}},
        {"above a lowered maximum", 11, 8, 1, 8, {"AddMP(-3)", "MPChange(8,8)"}},
        {"negative without a floor", 3, 10, -5, -2, {"AddMP(-5)", "MPChange(-2,10)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.mana->MP_float = c.mp;
        f.mana->MaxMP_float = c.max;
        journal.clear();
        f.mana->AddMP_float(c.add);
        EXPECT_EQ(f.mana->MP_float, c.after);
        EXPECT_EQ(journal, c.expected);
    }
}

// A cost above the pool is still paid and empties it: 7 at 3 returns true and leaves 0. Only a
// pool at or below 0, or a cost at or below 0, is refused, with no change and no journal line.
TEST_F(ManaTest, PayingRefusesNothingToPayAndAnEmptyPool) {
    struct Case {
        float mp, cost;
        bool paid;
        float after;
    };
    const Case cases[] = {{3, 7, true, 0},    {5, 2, true, 3},  {0, 7, false, 0},
                          {-1, 1, false, -1}, {5, 0, false, 5}, {5, -1, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost << " at " << c.mp);
        f.mana->MP_float = c.mp;
        journal.clear();
        EXPECT_EQ(f.mana->ReduceMP_float(c.cost), c.paid);
        EXPECT_EQ(f.mana->MP_float, c.after);
        EXPECT_EQ(journal.size(), c.paid ? 1u : 0u);
    }
}

// The maximum goes 10, 6, 4, 0. AddMaxMP_float leaves mana at 9 above a maximum of 6;
// ReduceMaxMP_float then pulls it down to 4. A reduction stops at 0, and once there a further one
// returns false.
TEST_F(ManaTest, TheMaximumMovesWithoutTouchingTheManaUnlessItMustFall) {
    f.mana->MP_float = 9;
    f.mana->AddMaxMP_float(0);
    f.mana->AddMaxMP_float(-4);
    EXPECT_EQ(f.mana->MP_float, 9) << "raising or lowering the maximum does not clamp";
    EXPECT_FALSE(f.mana->ReduceMaxMP_float(0));
    EXPECT_TRUE(f.mana->ReduceMaxMP_float(2));
    EXPECT_EQ(f.mana->MaxMP_float, 4);
    EXPECT_EQ(f.mana->MP_float, 4);
    EXPECT_TRUE(f.mana->ReduceMaxMP_float(100));
    EXPECT_EQ(f.mana->MaxMP_float, 0);
    EXPECT_FALSE(f.mana->ReduceMaxMP_float(1));
    EXPECT_EQ(journal, (Journal{"MPChange(9,6)", "MPChange(4,4)", "MPChange(0,0)"}));
    EXPECT_EQ(f.mana->MPAndMaxMP_Vector2(), (Platform::Vec2{0, 0}));
}

// In the third row the second is reached on every third frame, at 1.125 s, and the extra 0.125 s
// is lost. So 24 frames give 8, although 9 s have passed.
TEST_F(ManaTest, OneManaPerSecondOfGameTimeWhileShown) {
    struct Case {
        const char* name;
        float dt;
        float timeScale;
        int frames;
        float gained;
    };
    const Case cases[] = {
        {"one per second", 0.25f, 1, 20, 5},
        {"at scale 2, two per real second", 0.25f, 2, 20, 10},
        {"the excess over a second is dropped", 0.375f, 1, 24, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Scene local;
        Fighter g = Testing::BuildFighter(local, {.name = "Regen", .mp = 0, .maxMp = 100});
        local.clock().SetTimeScale(c.timeScale);
        Testing::Step(local, c.dt, c.frames);
        EXPECT_EQ(g.mana->MP_float, c.gained);
    }
}

TEST_F(ManaTest, RegenerationStopsWhileHiddenPausedOrStoppedAndAtTheMaximum) {
    Platform::Scene local;
    Fighter g = Testing::BuildFighter(local, {.name = "Regen", .mp = 0, .maxMp = 3});
    Journal lines;
    g.mana->AddMP.Add([&](float v) { lines.push_back(std::to_string(int(v))); });
    g.object->SetActive(false);
    Testing::Step(local, 0.25f, 8);
    EXPECT_EQ(g.mana->MP_float, 0);
    // Shown again before pausing, so that the pause alone must hold the mana at 0.
    g.object->SetActive(true);
    g.mana->PauseRegenMP();
    Testing::Step(local, 0.25f, 8);
    EXPECT_EQ(g.mana->MP_float, 0);
    g.mana->StartRegenMP();
    Testing::Step(local, 0.25f, 4);
    EXPECT_EQ(g.mana->MP_float, 1);
    g.mana->StopRegenMP();
    Testing::Step(local, 0.25f, 8);
    EXPECT_EQ(g.mana->MP_float, 1);
    g.mana->StartRegenMP();
    // Ten seconds would bring 1 up to 11; the maximum of 3 stops it after two more points.
    Testing::Step(local, 0.25f, 40);
    EXPECT_EQ(g.mana->MP_float, 3);
    EXPECT_EQ(lines, (Journal{"1", "1", "1"})) << "nothing is announced at the maximum";
}

}  // namespace
}  // namespace Velk::Engine
