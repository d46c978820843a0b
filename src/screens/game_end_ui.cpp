/*
 * Settles a finished run and shows its report. Open works out the total from the win and loss
 * counts, adds it to the stored rank unless isGameOver says that was done, then types the text
 * into the label while the popup slides in. The button's two listeners then close the screen and
 * bring back the main menu.
 */
#include "screens/game_end_ui.hpp"

#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/rank_manager.hpp"
#include "game/screens.hpp"
#include "toolkit/super_save_data.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <fmt/format.h>

namespace Velk::Engine {

REGISTER_SCREEN(GameEndUI);

// In each line {0} is the opening colour tag and {1} the number, so the label must have rich text
// on for the colours to show.
std::string GameEndUI::Report(int wins, int losses, int total, int score, const std::string& nextStage) {
    std::string report = "战斗结果:\n";
    report += fmt::format("{0}赢的场次：{1}</color>\n", "<color=#00FF00>", wins);
    report += fmt::format("{0}输的场次：{1}</color>\n", "<color=#FF0000>", losses);
    report += fmt::format("{0}总得分：{1} 分</color>\n", "<color=#FFD700>", total);
    report += fmt::format("{0}当前总分：{1} 分</color>\n", "<color=#00BFFF>", score);
    report += nextStage;
    return report;
}

void GameEndUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button")) {
        close->ButtonDown.Add([this] { OnCloseButton(); });
        close->ButtonDown.Add([this] { OnReturnToMenu(); });
    }
    SetUpSlide();
    Desc = GetOrAddComponent<Platform::UIText>("Desc");
}

void GameEndUI::Open() {
    UIBase::Open();
    GameManager* game = GameManager::Instance();
    const int wins = game->winCount;
    const int losses = game->loseCount;
    // Seven wins and three losses give 7 * 10 + 3 * -5 = 55; three losses without a win give -15,
    // which lowers the rank.
    const int total = wins * winScore + losses * losePenalty;
    // The run's total counts once: the next run's reset clears the flag.
    if (!game->isGameOver) {
        game->isGameOver = true;
        game->Rank += total;
        // Stored now, so leaving the game at the main menu keeps the run's result.
        Velk::Tool::SuperSaveData::Set<int>("Rank", game->Rank);
    }
    // Read after the addition, so a first and a repeated opening of the same run end report the
    // same score.
    const int score = game->Rank;
    const std::string report = Report(wins, losses, total, score, RankManager::Instance()->GetScoreToNextStage(score));

    if (Platform::UIText* desc = Desc.Get()) {
        desc->text.clear();
        // Two reports typed into one label would garble it.
        typing_.Kill();
        // The callback holds a checked handle rather than the pointer, and a step that comes after
        // the label is gone does nothing.
        Platform::Ref<Platform::UIText> label = desc;
        typing_ = Platform::Tweens::Typing(
                      desc->scene(), desc->Life(),
                      [label](const std::string& shown) {
                          if (Platform::UIText* d = label.Get()) d->text = shown;
                      },
                      report, kTypingSeconds, true)
                      .SetEase(Platform::Ease::Linear);
    }
    MoveUp().Forget();
}

void GameEndUI::OnCloseButton() { Close(); }

void GameEndUI::OnReturnToMenu() {
    MoveDownAndClose().Forget();
    // The battle is closed before the menu opens, while the slide-out is still running.
    BattleManager::Instance()->Close();
    Velk::Tool::UIManager::Instance()->OpenBackGroudUI<MainUI>(nullptr, "BackGroundUI");
}

}  // namespace Velk::Engine
