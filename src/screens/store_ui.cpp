/*
 * Runs the shop screen: status labels that follow the player and the game, and buttons that lead
 * to battle, new offers or the main menu. Init writes each label once and then subscribes it to
 * the matching change event, and the handlers read the current value afresh instead of using what
 * the event carries. Open starts a round, opens the store and sets the Store battle state, which
 * most of the buttons test before they act. Player, InShop and HandsFree look their managers up at
 * every call.
 */
#include "screens/store_ui.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/health.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/rank_manager.hpp"
#include "game/store_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/text.hpp"
#include "platform/ui/ui_text.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <fmt/format.h>

#include <string>

namespace Velk::Engine {

// Only names the type for OpenBackGroudUI; nothing here needs its members, so the declaration is
// enough.
class MainUI;

REGISTER_SCREEN(StoreUI);

using Velk::Tool::TouchButton;
using Velk::Tool::UIManager;

namespace {
// A label that is not there is passed over, so the update methods need no check of their own.
void Write(const Platform::Ref<Platform::UIText>& text, std::string value) {
    if (Platform::UIText* t = text.Get()) t->text = std::move(value);
}
}  // namespace

Character* StoreUI::Player() {
    BattleManager* battle = BattleManager::Instance();
    return battle ? battle->Player_Character.Get() : nullptr;
}

bool StoreUI::InShop() {
    const BattleManager* battle = BattleManager::Instance();
    return battle && battle->currentBattleState == BattleState::Store;
}

// True when no input state is active and no item is held. Without an InputManager nothing can be
// held, so the buttons stay usable.
bool StoreUI::HandsFree() {
    const InputManager* input = InputManager::Instance();
    return !input || (input->CurrentState() == InputState::None && !input->currentItem.Get());
}

void StoreUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    UIManager* ui = UIManager::Instance();
    // Without a manager there is no owner to bind the handlers to, so no button is bound and no
    // label is fetched; later writes then find empty handles and do nothing.
    if (!ui) return;
    const Platform::Object& owner = *ui;

    if (auto* b = GetOrAddComponent<TouchButton>("Close_Button")) b->ButtonDown.Add(owner, [this] { OnCloseButton(); });
    if (auto* b = GetOrAddComponent<TouchButton>("Battle_TouchButton"))
        b->ButtonDown.Add(owner, [this] { OnBattleButton(); });
    if (auto* b = GetOrAddComponent<TouchButton>("Refresh_TouchButton"))
        b->ButtonDown.Add(owner, [this] { OnRefreshButton(); });
    if (auto* b = GetOrAddComponent<TouchButton>("Return_TouchButton"))
        b->ButtonDown.Add(owner, [this] { OnReturnButton(); });

    RefreshPriceText = GetOrAddComponent<Platform::UIText>("RefreshPriceText");
    if (const StoreManager* store = StoreManager::Instance())
        Write(RefreshPriceText, std::to_string(store->RefreshCost));

    Character* player = Player();
    if (!player) Platform::Log::Warning("{}: no player; the status texts stay as the template has them", PrefabsPath);
    Money = GetOrAddComponent<Platform::UIText>("Money");
    // Written once by hand, since the event reports only later changes.
    UpdateMoneyText();
    if (player) player->MoneyChange.Add(owner, [this] { UpdateMoneyText(); });

    Health = GetOrAddComponent<Platform::UIText>("Health");
    UpdateHealthText();
    // Within this class `Health` is the text label, so the component type needs its full name. The
    // event's Vec2 is ignored and the handler reads the component itself.
    if (Velk::Engine::Health* health = player ? player->Player_Health.Get() : nullptr)
        health->HealthChange.Add(owner, [this](Platform::Vec2) { UpdateHealthText(); });

    Blue = GetOrAddComponent<Platform::UIText>("Blue");
    UpdateBlueText();
    if (CharacterHandleBlue* mana = player ? player->GetAbility<CharacterHandleBlue>() : nullptr)
        mana->MPChange.Add(owner, [this](Platform::Vec2) { UpdateBlueText(); });

    GameManager* game = GameManager::Instance();
    Round = GetOrAddComponent<Platform::UIText>("Round");
    UpdateRoundText();
    if (game) game->RoundChange.Add(owner, [this] { UpdateRoundText(); });

    Rank = GetOrAddComponent<Platform::UIText>("Rank");
    UpdateRankText();
    // A second handler on the same event: the realm is looked up again at every round change, as
    // the round number is.
    if (game) game->RoundChange.Add(owner, [this] { UpdateRankText(); });

    // The first form is replaced by the round start of the first opening, before any frame.
    Desc = GetOrAddComponent<Platform::UIText>("Desc");
    // Two wins and one loss read 胜2败1 here, and 赢2输1 once UpdateDescText has run.
    if (game) Write(Desc, fmt::format("胜{}败{}", game->winCount, game->loseCount));
    if (game) game->RoundChange.Add(owner, [this] { UpdateDescText(); });
}

void StoreUI::Open() {
    UIBase::Open();
    if (GameManager* game = GameManager::Instance()) game->StartNewRound();
    if (StoreManager* store = StoreManager::Instance()) store->OpenStore();
    BattleManager* battle = BattleManager::Instance();
    // From here on InShop is true; until the state is set, the close, refresh and return buttons
    // ignore presses.
    if (battle) battle->ChangeBattleState(BattleState::Store);
    if (battle)
        Velk::Tool::SoundManager::Instance()->PlaySound(Velk::Tool::SoundManagerTracks::Background,
                                                        battle->Store_AudioClip, false, 0);
    // A record load between two shops may change them without an event.
    UpdateMoneyText();
    UpdateHealthText();
    UpdateBlueText();
}

void StoreUI::Close() {
    UIBase::Close();
    if (StoreManager* store = StoreManager::Instance()) store->CloseStore();
}

void StoreUI::OnCloseButton() {
    // Ignored outside the shop state, and while an item is in hand, so the screen does not close
    // in the middle of a drag.
    if (!InShop() || !HandsFree()) return;
    Close();
}

void StoreUI::OnBattleButton() {
    if (!HandsFree()) return;
    // Started and not awaited: the handler returns while the battle is still being set up, so the
    // shop can stay on screen for a while after the press.
    if (BattleManager* battle = BattleManager::Instance()) battle->BattleInit().Forget();
}

void StoreUI::OnRefreshButton() {
    // Offers refreshed while the battle starts could not be bought and would be gone at once.
    if (!InShop() || !HandsFree()) return;
    if (StoreManager* store = StoreManager::Instance()) store->CostRefresh();
}

void StoreUI::OnReturnButton() {
    if (!InShop() || !HandsFree()) return;
    UIManager* ui = UIManager::Instance();
    // The shop is closed before the menu opens in its place on "BackGroundUI"; the menu gets no
    // open data.
    ui->CloseUI<StoreUI>();
    ui->OpenBackGroudUI<MainUI>(nullptr, "BackGroundUI");
}

void StoreUI::UpdateMoneyText() {
    // With no player the label keeps its last text instead of dropping to 0; the health and mana
    // labels do the same.
    if (const Character* player = Player()) Write(Money, std::to_string(player->Money));
}

void StoreUI::UpdateHealthText() {
    const Character* player = Player();
    if (const Velk::Engine::Health* health = player ? player->Player_Health.Get() : nullptr)
        Write(Health, Platform::Text::FormatWhole(health->MaxHP_float));
}

void StoreUI::UpdateBlueText() {
    const Character* player = Player();
    if (const CharacterHandleBlue* mana = player ? player->GetAbility<CharacterHandleBlue>() : nullptr)
        Write(Blue, Platform::Text::FormatGeneral(mana->MaxMP_float));
}

void StoreUI::UpdateRoundText() {
    if (const GameManager* game = GameManager::Instance()) Write(Round, std::to_string(game->currentRound));
}

void StoreUI::UpdateRankText() {
    const GameManager* game = GameManager::Instance();
    const RankManager* ranks = RankManager::Instance();
    // `Rank` is a score, the same number the leaderboard popup sends; RankManager turns it into
    // the realm text. If either manager is missing, the label stays as it is.
    if (game && ranks) Write(Rank, ranks->GetRankByScore(game->Rank));
}

void StoreUI::UpdateDescText() {
    if (const GameManager* game = GameManager::Instance())
        Write(Desc, fmt::format("赢{}输{}", game->winCount, game->loseCount));
}

}  // namespace Velk::Engine
