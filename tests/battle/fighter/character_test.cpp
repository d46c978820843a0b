/*
 * Checks how a Character sets itself up and announces its changes: its list of abilities, buff
 * counters, status flags, money and name, the switch between types and models, and the lunge. Each
 * test gets a fresh scene with one fighter at x = 2. Events are gathered as text in a journal
 * through Testing::Listen, log messages through Capture, and two small helpers record the calls
 * they receive. Init is left to the tests, since some check what holds before it or what a second
 * call does.
 */
#include "support/fighter_fixture.hpp"
#include "battle/fighter/fighter_record_loader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/tween.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace Velk::Engine {
namespace {

using Platform::Log::Capture;
using Platform::Log::Level;
using Testing::Fighter;
using Testing::Journal;

/// Remembers the records it was asked to apply.
class RecordingLoader : public Platform::Component, public FighterRecordLoader {
public:
    // Kept by value in the order of the calls, so a test can compare each with the fighter's own
    // list of types afterwards.
    std::vector<PlayerSaveData> applied;
    void LoadPlayerSaveDataNoneName(Character&, const PlayerSaveData& record) override { applied.push_back(record); }
};

/// An ability that counts its per-frame calls.
class CountingAbility : public CharacterAbility {
public:
    int updates = 0;
    int inits = 0;
    void Init(Character& owner) override {
        // The base step is needed: the first test expects Owner_Character to be set on this
        // ability as on the built-in ones.
        CharacterAbility::Init(owner);
        ++inits;
    }
    void _Updata() override { ++updates; }
};

class CharacterTest : public ::testing::Test {
protected:
    Platform::Scene scene;
    Journal journal;
    // Declared after the scene because it is built inside it.
    Fighter f = Testing::BuildFighter(scene, {.name = "Hero", .x = 2});
};

TEST_F(CharacterTest, InitFindsTheHealthAndInitialisesTheAbilitiesInComponentOrderOnce) {
    // Added last, so it has to come fifth, after the four abilities the fixture built.
    auto* counting = f.object->AddComponent<CountingAbility>();
    f.character->Init();
    // The second call must change nothing: the list stays at five entries and `inits` at 1.
    f.character->Init();

    EXPECT_EQ(f.character->Player_Health.Get(), f.health);
    ASSERT_EQ(f.character->CharacterAbility_List.size(), 5u);
    const std::vector<CharacterAbility*> expected{f.grid, f.mana, f.buffer, f.shield, counting};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(f.character->CharacterAbility_List[i].Get(), expected[i]);
        EXPECT_EQ(expected[i]->Owner_Character.Get(), f.character);
    }
    EXPECT_EQ(counting->inits, 1);

    // The first entry of the kind or of a kind derived from it.
    EXPECT_EQ(f.character->GetAbility<CharacterAbility>(), f.grid);
    EXPECT_EQ(f.character->GetAbility<CharacterShield>(), f.shield);
    EXPECT_EQ(f.character->GetAbility<CountingAbility>(), counting);

    // One death listener despite the second Init: one status change.
    Testing::Listen(f, journal);
    // Enough to kill. Status(16) is how the journal writes Died, and a second listener left by the
    // repeated Init would have to show up here.
    f.health->Damage(500, DamageType::Normal);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Status(16)"), 1);
}

TEST_F(CharacterTest, GetAbilityAnswersNoneForAKindTheFighterLacks) {
    Platform::GameObject* bare = scene.CreateObject("Bare");
    auto* character = bare->AddComponent<Character>();
    bare->AddComponent<Health>();
    bare->AddComponent<CharacterHandleBlue>();
    character->Init();
    EXPECT_EQ(character->GetAbility<CharacterHandleInventory>(), nullptr);
    EXPECT_NE(character->GetAbility<CharacterHandleBlue>(), nullptr);
}

TEST_F(CharacterTest, AbilitiesRunEachFrameOnlyOnceTheFighterIsInitialised) {
    auto* counting = f.object->AddComponent<CountingAbility>();
    Testing::Step(scene, 0.25f, 2);
    EXPECT_EQ(counting->updates, 0);
    f.character->Init();
    Testing::Step(scene, 0.25f, 3);
    // The two frames before Init are not made up for: three frames after it give 3, not 5.
    EXPECT_EQ(counting->updates, 3);
}

TEST_F(CharacterTest, AddBuffChangesTheCounterOfItsIdAndAlwaysAnnounces) {
    struct Case {
        int id;
        int start;
        int value;
        int expected;  // the counter of `id` afterwards (ignored for a bad id)
        bool bad;
    };
    // Counters may fall below zero, as 1 - 2 = -1 shows, but at the top they stop: INT_MAX + 1
    // stays INT_MAX instead of wrapping. The bad ids 20 and -1 log an error, change no counter and
    // still raise BufferChange once.
    const Case cases[] = {
        {0, 0, 3, 3, false}, {9, 1, -2, -1, false}, {19, 5, 2, 7, false},
        {20, 0, 3, 0, true}, {-1, 0, 3, 0, true},   {4, INT_MAX, 1, INT_MAX, false},
    };
    f.character->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " value " << c.value);
        f.character->ResetAllBuffs();
        // The null check skips the preset for ids that have no counter.
        if (BuffBase* buff = f.character->Buff(c.id)) buff->Count = c.start;
        int raised = 0;
        auto connection = f.character->BufferChange.Connect([&] { ++raised; });
        Capture capture;
        f.character->AddBuff(c.id, c.value);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(capture.Count(Level::Error, "无效的 Buff ID"), c.bad ? 1 : 0);
        int total = 0;
        // Leaves out the counter under test. A bad id matches none, so then all of them are
        // summed.
        for (int id = 0; id < kBuffKindCount; ++id) total += id == c.id ? 0 : f.character->Buff(id)->Count;
        EXPECT_EQ(total, 0) << "another counter changed";
        if (!c.bad) {
            EXPECT_EQ(f.character->Buff(c.id)->Count, c.expected);
        }
    }
}

TEST_F(CharacterTest, BuffIdsFollowTheFieldOrderAndResetRaisesNothing) {
    Character& c = *f.character;
    EXPECT_EQ(c.Buff(0), &c._SpikeBuff);
    EXPECT_EQ(c.Buff(4), &c._LifeRegenBuff);
    EXPECT_EQ(c.Buff(9), &c._PoisonErosionDebuff);
    EXPECT_EQ(c.Buff(19), &c._FreezeCooldownDebuff);
    // Gives every counter a different count above zero, so the reset has something to clear in
    // each. The listener is added afterwards and does not count these calls.
    for (int id = 0; id < kBuffKindCount; ++id) c.AddBuff(id, id + 1);
    int raised = 0;
    c.BufferChange.Add([&] { ++raised; });
    c.ResetAllBuffs();
    for (int id = 0; id < kBuffKindCount; ++id) EXPECT_EQ(c.Buff(id)->Count, 0) << id;
    EXPECT_EQ(raised, 0);
}

TEST_F(CharacterTest, StatusChangesAreAnnouncedOnlyWhenTheFlagsChange) {
    f.character->Init();
    // Hidden beforehand, so that the last check can tell that Resurrection shows it again.
    f.model->SetActive(false);
    Testing::Listen(f, journal);

    f.character->AddCharacterStatus(CharacterStatus::Died);
    f.character->AddCharacterStatus(CharacterStatus::Died);
    f.character->RemoveCharacterStatus(CharacterStatus::Poison);
    f.character->RemoveCharacterStatus(CharacterStatus::All);
    // Four calls but two events: the second Died and the removal of a Poison that was not set
    // leave the flags as they were.
    EXPECT_EQ(journal, (Journal{"Status(16)", "Status(0)"}));

    // Death from None: clearing all changes nothing, so one event; resurrection clears Died
    // and shows the model.
    journal.clear();
    f.health->Damage(500, DamageType::Buffer);
    f.health->Resurrection();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Status(16)"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Status(0)"), 1);
    EXPECT_EQ(f.character->_CharacterStatus, CharacterStatus::None);
    EXPECT_TRUE(f.model->activeSelf());
}

TEST_F(CharacterTest, AbilitiesCloseWhileTheStatusSharesAFrozenBit) {
    f.mana->FrozenAbilityStatus_CharacterStatus = CharacterStatus::Died;
    f.shield->FrozenAbilityStatus_CharacterStatus = CharacterStatus::Poison;
    // Written to the field before Init, so Init itself has to compare the status with each
    // ability's frozen bits. Mana shares Died and closes; the shield waits for Poison and stays
    // open.
    f.character->_CharacterStatus = CharacterStatus::Died;
    f.character->Init();
    EXPECT_FALSE(f.mana->IsAbilityOpen_bool);
    EXPECT_TRUE(f.shield->IsAbilityOpen_bool);
    // Clears Died, and the mana ability has to open again without another Init.
    f.health->Resurrection();
    EXPECT_TRUE(f.mana->IsAbilityOpen_bool);
}

TEST_F(CharacterTest, MoneyAndNameAnnounceTheirChanges) {
    Testing::Listen(f, journal);
    f.character->Money = 5;
    // Money may go negative: 5 - 8 = -3. At the top it stops at INT_MAX instead of wrapping.
    f.character->AddMoney(-8);
    EXPECT_EQ(f.character->Money, -3);
    f.character->Money = INT_MAX - 1;
    f.character->AddMoney(10);
    EXPECT_EQ(f.character->Money, INT_MAX);
    f.character->SetCharacterName("云中漫步");
    EXPECT_EQ(f.character->CharacterName, "云中漫步");
    // The direct writes to Money raise nothing, so just the two AddMoney calls appear.
    EXPECT_EQ(journal, (Journal{"MoneyChange", "MoneyChange", "NameChange"}));
}

TEST_F(CharacterTest, ChangeTypeAppliesTheTypesRecordAndShowsItsModel) {
    // The fighter is not handed this loader; it has to find it in the scene by itself.
    auto* loader = scene.CreateObject("Saves")->AddComponent<RecordingLoader>();
    f.character->Init();

    f.character->ChangeType(1);
    ASSERT_EQ(loader->applied.size(), 1u);
    EXPECT_EQ(loader->applied[0], f.character->CharacterTypeData_List[1]._PlayerSaveData);
    EXPECT_FALSE(f.typeModels[0]->activeSelf());
    EXPECT_TRUE(f.typeModels[1]->activeSelf());

    // The loader would set the type; ResetPlayer reloads that type's record, model untouched.
    f.character->CharacterType = 0;
    f.character->ResetPlayer();
    ASSERT_EQ(loader->applied.size(), 2u);
    EXPECT_EQ(loader->applied[1], f.character->CharacterTypeData_List[0]._PlayerSaveData);
    EXPECT_TRUE(f.typeModels[1]->activeSelf());
    EXPECT_FALSE(f.typeModels[0]->activeSelf());

    // Without an argument it shows the model of the current CharacterType, which is 0 here.
    f.character->ChangeModel();
    EXPECT_TRUE(f.typeModels[0]->activeSelf());
    EXPECT_FALSE(f.typeModels[1]->activeSelf());
}

TEST_F(CharacterTest, AnIndexOutsideTheTypeListIsLoggedAndChangesNothing) {
    auto* loader = scene.CreateObject("Saves")->AddComponent<RecordingLoader>();
    f.character->Init();
    struct Case {
        const char* name;
        std::function<void(Character&)> call;
    };
    // The list holds two types, so 2 is the first index past its end and -1 the last one before
    // it.
    const Case cases[] = {
        {"ChangeType(2)", [](Character& c) { c.ChangeType(2); }},
        {"ChangeType(-1)", [](Character& c) { c.ChangeType(-1); }},
        {"ChangeModel(5)", [](Character& c) { c.ChangeModel(5); }},
        {"ChangeModel() with type 7",
         [](Character& c) {
             // The cases share one fighter, so this type stays set until the next case writes its
             // own.
             c.CharacterType = 7;
             c.ChangeModel();
         }},
        {"ResetPlayer() with type -3",
         [](Character& c) {
             c.CharacterType = -3;
             c.ResetPlayer();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Capture capture;
        c.call(*f.character);
        EXPECT_EQ(capture.Count(Level::Error, "outside"), 1);
        // The list is not cleared between cases, so this covers every call made so far.
        EXPECT_TRUE(loader->applied.empty());
        EXPECT_TRUE(f.typeModels[0]->activeSelf());
        EXPECT_FALSE(f.typeModels[1]->activeSelf());
    }
}

TEST_F(CharacterTest, TheLungeGoesThreeTowardsTheOpponentAndBack) {
    struct Case {
        bool isPlayer;
        float farthest;
    };
    // From x = 2 the player goes to 2 + 3 = 5 and the opponent to 2 - 3 = -1.
    for (const Case c : {Case{true, 5}, Case{false, -1}}) {
        SCOPED_TRACE(c.isPlayer ? "player" : "opponent");
        Platform::Scene local;
        Fighter fighter = Testing::BuildFighter(local, {.name = "Lunger", .x = 2});
        fighter.character->Init();
        fighter.character->isPlayer = c.isPlayer;
        fighter.character->attack();
        float extreme = 2;
        // 1/64 is exact in binary, so the 64 frames add up to one second without rounding.
        for (int i = 0; i < 64; ++i) {
            local.Tick(1.f / 64);
            const float x = fighter.model->transform().Position().x;
            // Keeps the position farthest from the start on either side, so the same loop serves
            // both directions.
            if (std::abs(x - 2) > std::abs(extreme - 2)) extreme = x;
        }
        EXPECT_EQ(extreme, c.farthest);
        EXPECT_EQ(fighter.model->transform().Position().x, 2);
        EXPECT_EQ(local.tweens().Active(), 0);
    }
}

TEST_F(CharacterTest, OverlappingLungesLeaveTheModelHome) {
    f.character->Init();
    f.character->isPlayer = true;
    f.character->attack();
    // The next attack comes after 9 frames, about 0.14 s, and the third 13 frames later, about 0.2
    // s, so lunges overlap. A lunge that took the model's current place as its home would leave it
    // away from 2.
    Testing::Step(scene, 1.f / 64, 9);
    f.character->attack();
    Testing::Step(scene, 1.f / 64, 13);
    f.character->attack();
    // 80 frames are 1.25 s, more than the single second in which a lunge is over in the test
    // above.
    Testing::Step(scene, 1.f / 64, 80);
    EXPECT_EQ(f.model->transform().Position().x, 2);
    EXPECT_EQ(scene.tweens().Active(), 0);
}

}  // namespace
}  // namespace Velk::Engine
