/*
 * Keeps the counters of one run and ties them to the start of the game. Start opens the login
 * screen, prepares the fighters through BattleManager and loads the saved score; StartNewRound
 * pays gold, moves the round on and saves that score. BattleManager changes the lives, wins and
 * losses when a battle ends.
 */
#include "game/game_manager.hpp"

#include "game/battle_manager.hpp"
#include "game/rank_manager.hpp"
#include "game/screens.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "toolkit/super_save_data.hpp"
#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(GameManager, "GameManager", Field("player", &GameManager::player));

namespace {
constexpr std::string_view kRankKey = "Rank";
}  // namespace

void GameManager::Start() {
    if (auto* ui = Velk::Tool::UIManager::Instance()) ui->OpenBackGroudUI<LoginUI>(nullptr, "Login");
    if (auto* battle = BattleManager::Instance()) battle->Init();
    Rank = Velk::Tool::SuperSaveData::Get<int>(kRankKey, 0);
    // Logged only now, so the line names the realm the screens will show.
    RankManager* ranks = RankManager::TryGetInstance();
    if (!ranks) ranks = scene().FindObjectOfType<RankManager>();
    if (ranks) ranks->DisplayCurrentRank(Rank);
}

void GameManager::ResetGame() {
    currentRound = 0;
    if (Character* fighter = player.Get()) fighter->ResetPlayer();
    isGameOver = false;
    winCount = 0;
    loseCount = 0;
    playerLives = 5;
    playerRank = 1;
}

void GameManager::StartNewRound() {
    if (Character* fighter = player.Get()) {
        // Paid by the number before the increment: after ResetGame, the rounds that become 1 to 13
        // bring 12, and the 14th is the first to bring 18.
        fighter->Money += CalculateGoldForRound(currentRound);
        fighter->MoneyChange.Raise();
    } else {
        Platform::Log::Warning("GameManager: no player is set; the round starts without gold");
    }
    currentRound += 1;
    RoundChange.Raise();
    Velk::Tool::SuperSaveData::Set<int>(kRankKey, Rank);
}

int GameManager::CalculateGoldForRound(int round) const { return round < 13 ? 12 : 18; }

void GameManager::GameInit() {}

}  // namespace Velk::Engine
