#pragma once
// One run: its round number, lives, wins, losses and the player's score.
#include "battle/fighter/character.hpp"
#include "platform/core/events.hpp"
#include "toolkit/super_singleton.hpp"

#include <string_view>

namespace Velk::Engine {

class GameManager : public Velk::Tool::SuperSingleton<GameManager> {
public:
    static constexpr std::string_view kTypeName = "GameManager";

    /// 0 after ResetGame and + 1 at every round start, so a run's first round is 1.
    int currentRound = 1;
    int initialGold = 10;
    float roundInterval = 30;
    /// The same fighter as BattleManager::Player_Character.
    Platform::Ref<Character> player;  // scene
    /// BattleManager::Lose takes one; the run ends when it falls below 0.
    int playerLives = 5;
    bool isGameOver = false;
    int winCount = 0;
    int loseCount = 0;
    int playerRank = 1;
    /// The score: read from the save store at the start, written to it at every round start.
    int Rank = 0;
    int maxRank = 5;
    Platform::Event<> RoundChange;

    /// Round 0, five lives, no wins or losses, the player back to its type's starting record.
    /// The score is not touched.
    void ResetGame();
    /// Gold for the round (12 while `currentRound` is below 13, else 18), the round number + 1,
    /// then the score written to the save store. Listeners of the player's MoneyChange still see
    /// the old round; those of RoundChange the new one.
    void StartNewRound();
    int CalculateGoldForRound(int round) const;
    void GameInit();

    /// The start of the game: the login screen on layer "Login", both fighters through
    /// BattleManager::Init, and the score from the save store.
    void Start() override;
};

}  // namespace Velk::Engine
