/*
 * Fills the result popup from the battle state and the run's counters, slides it in, and leads
 * back to the shop on a press. Init fetches the labels once and Open rewrites them on each
 * opening, so Open relies on Init having run. The closing_ flag spans one opening: Open clears it
 * and the first press sets it.
 */
#include "screens/battle_end_ui.hpp"

#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/screens.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <fmt/format.h>

namespace Velk::Engine {

REGISTER_SCREEN(BattleEndUI);

namespace {
constexpr Platform::Color kWonColor{0.4f, 0.8f, 0.6f, 1};
constexpr Platform::Color kLostColor{0.8f, 0.2f, 0.2f, 1};
constexpr Platform::Color kHealthColor{0.4f, 0.6f, 0.8f, 1};
constexpr Platform::Color kWinColor{0.95f, 0.75f, 0.3f, 1};
}  // namespace

void BattleEndUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button"))
        close->ButtonDown.Add([this] { OnCloseButton(); });
    SetUpSlide();
    Title = GetOrAddComponent<Platform::UIText>("Title");
    Health = GetOrAddComponent<Platform::UIText>("Health");
    Win = GetOrAddComponent<Platform::UIText>("Win");
    // The panel stays inactive after set-up, so creating the screen does not show it.
    if (Platform::GameObject* panel = UI_Object.Get()) panel->SetActive(false);
}

void BattleEndUI::Open() {
    UIBase::Open();
    closing_ = false;
    BattleManager* battle = BattleManager::Instance();
    // States other than won and lost leave the title's previous text and colour in place.
    if (Platform::UIText* title = Title.Get()) {
        if (battle->currentBattleState == BattleState::Won) {
            title->text = "胜";
            title->color = kWonColor;
        } else if (battle->currentBattleState == BattleState::Lost) {
            title->text = "败";
            title->color = kLostColor;
        }
    }
    GameManager* game = GameManager::Instance();
    if (Platform::UIText* health = Health.Get()) {
        health->text = fmt::format("<color=#FFFFFF>重试数</color> <color=#FF0000>{0}</color>", game->playerLives);
        health->color = kHealthColor;
    }
    if (Platform::UIText* win = Win.Get()) {
        win->text = fmt::format("<color=#FFFFFF>胜利数</color> <color=#FFD700>{0}</color>", game->winCount);
        win->color = kWinColor;
    }
    data = std::dynamic_pointer_cast<SettingUIData>(UIData);
    MoveUp().Forget();
}

void BattleEndUI::OnCloseButton() {
    // A second tap would start a second round and pay its gold again.
    if (closing_) return;
    // Set before the calls below, so a press arriving during any of them already finds it.
    closing_ = true;
    // The slide-out is not awaited: the battle closes and the shop opens while the popup is still
    // moving.
    MoveDownAndClose().Forget();
    BattleManager::Instance()->Close();
    Velk::Tool::UIManager::Instance()->OpenBackGroudUI<StoreUI>(nullptr, "BackGroudUI");
}

}  // namespace Velk::Engine
