// The shop's and the battle's backdrop follows the battle state: shown for a run, hidden for the
// main menu's state, so the title screens show their own.
#include "game/stage_backdrop.hpp"
#include "support/stand_in_screens.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

class StageBackdropTest : public ::testing::Test, public Testing::BattleScene {};

TEST_F(StageBackdropTest, ShownThroughTheShopAndTheBattleHiddenInTheMainMenusState) {
    Platform::GameObject* holder = scene.CreateObject("StageBackdrop");
    holder->AddComponent<StageBackdrop>();
    Platform::GameObject* art = scene.CreateObject("Art", holder);
    art->SetActive(true);
    battle->currentBattleState = BattleState::MainUI;
    scene.Tick(1.f / 60);
    EXPECT_FALSE(art->activeSelf()) << "the state it finds at its start";
    const std::pair<BattleState, bool> steps[] = {
        {BattleState::Store, true}, {BattleState::Started, true}, {BattleState::Battle, true},
        {BattleState::Won, true},   {BattleState::Lost, true},    {BattleState::MainUI, false},
    };
    for (const auto& [state, shown] : steps) {
        battle->ChangeBattleState(state);
        EXPECT_EQ(art->activeSelf(), shown) << static_cast<int>(state);
    }
}

}  // namespace
}  // namespace Velk::Engine
