#include "game/game_manager.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(GameManager, "GameManager", Field("player", &GameManager::player));

void GameManager::ResetGame() {
    currentRound = 0;
    if (Character* fighter = player.Get()) fighter->ResetPlayer();
    isGameOver = false;
    winCount = 0;
    loseCount = 0;
    playerLives = 5;
    playerRank = 1;
}

}  // namespace Velk::Engine
