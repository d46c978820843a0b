// The picker: entry 0 marked at start, a pick loads the type's record and marks it alone, and its
// controls answer on the main menu only.
#include "screens/select_character.hpp"

#include "game/battle_manager.hpp"
#include "game/save_load_manager.hpp"
#include "platform/core/log.hpp"
#include "support/fighter_fixture.hpp"
#include "toolkit/touch_button.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Velk::Engine {
namespace {

// Builds a small scene by hand, with a three-type fighter, the battle and record managers and a
// picker with its entries, then checks which entry is marked and which record the fighter carries.
// Everything is wired before the first tick, after which the starting mark is read. A pick comes
// either straight through SelectCharacterMethod or from an entry's touch button, which is heard
// only in the main menu state.
constexpr float kDt = 1.f / 60;

// The scene must stay the first member: the initialisers below it create their objects in it, in
// the order of declaration.
struct Picker {
    Platform::Scene scene;
    Testing::Fighter fighter = Testing::BuildFighter(scene, {.name = "Player", .hp = 100, .types = 3});
    BattleManager* battle = scene.CreateObject("BattleManager")->AddComponent<BattleManager>();
    SaveLoadManager* records = scene.CreateObject("SaveLoadManager")->AddComponent<SaveLoadManager>();
    SelectCharacter* picker = scene.CreateObject("Picker")->AddComponent<SelectCharacter>();
    std::vector<Platform::GameObject*> markers;
    std::vector<Velk::Tool::TouchButton*> controls;

    explicit Picker(int entries = 3) {
        battle->Player_Character = fighter.character;
        for (int i = 0; i < entries; ++i) {
            Platform::GameObject* entry = scene.CreateObject("Entry", &picker->gameObject());
            auto* single = entry->AddComponent<SingleSelectCharacter>();
            controls.push_back(entry->AddComponent<Velk::Tool::TouchButton>());
            markers.push_back(scene.CreateObject("Select", entry));
            single->Select = markers.back();
            // Only the third marker starts lit, so the start has to switch one off as well as
            // light the first: false, false, true becomes true, false, false.
            markers.back()->SetActive(i == 2);  // whatever the scene starts with
            picker->AllSingleSelectCharacter.emplace_back(single);
        }
        fighter.character->Init();
        scene.Tick(kDt);
    }
    std::vector<bool> Marked() const {
        std::vector<bool> shown;
        for (const auto* m : markers) shown.push_back(m->activeSelf());
        return shown;
    }
};

TEST(SelectCharacter, OnlyTheFirstEntryIsMarkedAtStart) {
    Picker p;
    EXPECT_EQ(p.Marked(), (std::vector<bool>{true, false, false}));
}

TEST(SelectCharacter, APickLoadsTheTypesRecordWithAFullHealAndKeepsTheName) {
    Picker p;
    p.fighter.character->CharacterName = "阿青";
    // Low health before the pick tells a full heal to the new maximum, 120, from health that is
    // merely carried over.
    p.fighter.health->HP_float = 12;
    p.picker->SelectCharacterMethod(1);
    EXPECT_EQ(p.Marked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(p.fighter.character->CharacterType, 1);
    EXPECT_EQ(p.fighter.character->Money, 20);
    EXPECT_EQ(p.fighter.health->MaxHP_float, 120.f);
    EXPECT_EQ(p.fighter.health->HP_float, 120.f);
    EXPECT_EQ(p.fighter.character->CharacterName, "阿青");
    EXPECT_FALSE(p.fighter.typeModels[0]->activeSelf());
    EXPECT_TRUE(p.fighter.typeModels[1]->activeSelf());

    // The marked entry again: its record is loaded again.
    p.fighter.character->Money = 3;
    // Money goes from 3 back to 20, so picking the entry that is already marked is not skipped.
    p.picker->SelectCharacterMethod(1);
    EXPECT_EQ(p.fighter.character->Money, 20);
    EXPECT_EQ(p.Marked(), (std::vector<bool>{false, true, false}));
}

TEST(SelectCharacter, AnIndexOutsideTheEntriesOrTheTypesIsIgnored) {
    Picker p(4);  // one entry more than the fighter has types
    p.picker->SelectCharacterMethod(1);
    Platform::Log::Capture log;
    // Index 3 has an entry but no type, while -1 and 4 have neither. Each must be refused before a
    // marker changes, or entry 1 would lose its mark.
    for (int bad : {-1, 3, 4}) p.picker->SelectCharacterMethod(bad);
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning, "no character type"), 3);
    EXPECT_EQ(p.fighter.character->CharacterType, 1);
    EXPECT_EQ(p.Marked(), (std::vector<bool>{false, true, false, false}));
}

TEST(SelectCharacter, ItsControlsPickOnTheMainMenuOnly) {
    Picker p;
    for (BattleState state : {BattleState::Store, BattleState::Battle, BattleState::Won}) {
        p.battle->currentBattleState = state;
        // The event is raised directly, without a pointer, so only the battle state can hold the
        // pick back.
        p.controls[2]->ButtonDown.Raise();
        EXPECT_EQ(p.fighter.character->CharacterType, 0) << static_cast<int>(state);
    }
    p.battle->currentBattleState = BattleState::MainUI;
    // The same control now picks type 2, which is its entry's place in the picker's list.
    p.controls[2]->ButtonDown.Raise();
    EXPECT_EQ(p.fighter.character->CharacterType, 2);
    EXPECT_EQ(p.Marked(), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace Velk::Engine
