/*
 * Drives a battle from the shop to its result and back. BattleInit saves the player's record,
 * loads an opponent and hooks both deaths; StartBattle opens the battle screens and, after a
 * pause, enters state Battle; StartBattleTimer then counts seconds and adds overtime damage. A
 * death leads to Win or Lose, which change the state and so let the clock run out, and Close
 * returns to the shop. Since these routines are started and not awaited, each one checks after its
 * wait that the manager still exists.
 */
#include "game/battle_manager.hpp"

#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/save_load_manager.hpp"
#include "game/screens.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/core/text.hpp"
#include "toolkit/ui_manager.hpp"

#include <array>
#include <utility>

namespace Velk::Engine {

PLATFORM_COMPONENT(BattleManager, "BattleManager", Field("Player_Character", &BattleManager::Player_Character),
                   Field("Enemy_Character", &BattleManager::Enemy_Character),
                   Field("Store_AudioClip", &BattleManager::Store_AudioClip),
                   Field("Battle_AudioClip", &BattleManager::Battle_AudioClip));

using Velk::Tool::UIManager;

void BattleManager::Start() {
    static constexpr std::array<std::string_view, 30> names{
        "流星追梦者", "夜空中的萤火", "淡蓝星海", "云中漫步", "孤狼行者",   "沉默的守护者", "星河旅者", "深海微光",
        "静默行者",   "风中的旅人",   "夜色朦胧", "逐梦星辰", "秋叶之歌",   "天际行者",     "月下独酌", "梦境流浪者",
        "孤影迷踪",   "冰封之心",     "银色黎明", "暮色渐隐", "光影编织者", "天涯随风",     "星海徜徉", "清风淡雅",
        "幻影浮生",   "追忆时光",     "黎明破晓", "苍穹独行", "夜色微凉",   "星辰海洋",
    };
    // Keys run from 0 without gaps, which GetRandomUsername relies on when it draws a key below
    // the map's size.
    for (int key = 0; key < static_cast<int>(names.size()); ++key)
        usernames[key] = std::string(names[static_cast<std::size_t>(key)]);
    Platform::Log::Info("随机生成的网名是: " + GetRandomUsername());
}

std::string BattleManager::GetRandomUsername() {
    if (usernames.empty()) return {};
    const int key = scene().random().RangeExclusive(0, static_cast<int>(usernames.size()));
    auto it = usernames.find(key);
    return it == usernames.end() ? std::string() : it->second;
}

void BattleManager::Battle() {}

void BattleManager::SetEnemyShown(bool shown) {
    if (Character* enemy = Enemy_Character.Get()) enemy->gameObject().SetActive(shown);
}

void BattleManager::Init() {
    Character* player = Player_Character.Get();
    Character* enemy = Enemy_Character.Get();
    if (player) player->Init();
    if (enemy) enemy->Init();
    if (player) {
        Player_Health = player->Player_Health;
        Player_CharacterHandleInventory = player->GetAbility<CharacterHandleInventory>();
    }
    if (enemy) {
        Enemy_Health = enemy->Player_Health;
        Enemy_CharacterHandleInventory = enemy->GetAbility<CharacterHandleInventory>();
    }
    if (CharacterHandleInventory* grid = Player_CharacterHandleInventory.Get()) Player_Inventory = grid->_Inventory;
    if (CharacterHandleInventory* grid = Enemy_CharacterHandleInventory.Get()) Ememy_Inventory = grid->_Inventory;
    // Announced after the references above are filled, so a listener can already reach both grids
    // through them.
    ChangeBattleState(BattleState::MainUI);
    SetEnemyShown(false);
}

void BattleManager::ChangeBattleState(BattleState newState) {
    currentBattleState = newState;
    OnBattleStateChanged.Raise(newState);
}

Platform::Task<> BattleManager::BattleInit() {
    if (currentBattleState != BattleState::Store) co_return;
    Platform::Ref<BattleManager> self = this;
    // The number of this start, compared again after the load. If the state went back to Store and
    // the button was pressed again meanwhile, battleStarts_ has moved from, say, 4 to 5, and start
    // 4 gives up.
    const int start = ++battleStarts_;
    // Leaving Store before the wait makes a second press during the load return at the check
    // above.
    ChangeBattleState(BattleState::Started);

    Platform::Ref<Character> player = Player_Character;
    Platform::Ref<Character> enemy = Enemy_Character;
    if (!player.Get() || !enemy.Get()) {
        Platform::Log::Error("BattleInit: the scene lacks a fighter");
        ChangeBattleState(BattleState::Store);
        co_return;
    }
    player->Enemy_Character = enemy;
    enemy->Enemy_Character = player;
    player->ResetAllBuffs();
    enemy->ResetAllBuffs();
    if (Health* health = Player_Health.Get()) health->Resurrection();
    if (Health* health = Enemy_Health.Get()) health->Resurrection();

    SaveLoadManager* saves = SaveLoadManager::Instance();
    saves->SaveBattleSaveData();
    co_await saves->LoadEnemyBattleSaveData();

    if (!self.Get() || battleStarts_ != start) co_return;  // a newer start owns the fighters now
    if (currentBattleState != BattleState::Started) {
        // The player left the shop while the opponent was fetched.
        Platform::Log::Info("battle start dropped: the state is no longer Started");
        // The load may have filled the opponent's grid after Close had emptied it, so the opponent
        // is hidden and its grid emptied once more.
        SetEnemyShown(false);
        if (Inventory* grid = Ememy_Inventory.Get()) grid->ClearAndDestroyAllItems();
        co_return;
    }
    if (!player.Get() || !enemy.Get()) co_return;

    enemy->ChangeModel();
    Platform::Log::Info("Starting battle...");
    // Hooked only after the last check, so an abandoned start leaves no listener behind. The ids
    // are kept for CleanupBattle to remove.
    if (Health* health = Player_Health.Get()) loseListener_ = health->Death.Add(*this, [this] { Lose(); });
    if (Health* health = Enemy_Health.Get()) winListener_ = health->Death.Add(*this, [this] { Win(); });
    player->isPlayer = true;
    enemy->isPlayer = false;
    StartBattle().Forget();
}

Platform::Task<> BattleManager::StartBattle() {
    Platform::Ref<BattleManager> self = this;
    Platform::Scene& scene = this->scene();
    if (Character* player = Player_Character.Get()) player->BattleStart.Raise();
    if (Character* enemy = Enemy_Character.Get()) enemy->BattleStart.Raise();
    if (!self.Get()) co_return;

    UIManager* ui = UIManager::Instance();
    ui->CloseUI<StoreUI>();
    ui->OpenBackGroudUI<BattleUI>(nullptr, "BackGroudUI");
    ui->OpenUI<BattleStartUI>(nullptr);
    SetEnemyShown(true);
    // Factor 0: the battle clip plays silently on the background track.
    Velk::Tool::SoundManager::Instance()->PlaySound(Velk::Tool::SoundManagerTracks::Background, Battle_AudioClip, true,
                                                    0);

    co_await Platform::Tasks::Delay(scene, 2100);
    if (!self.Get()) co_return;
    // Set before the clock starts, since the clock's loop runs only in state Battle.
    ChangeBattleState(BattleState::Battle);
    StartBattleTimer().Forget();
}

Platform::Task<> BattleManager::StartBattleTimer() {
    Platform::Ref<BattleManager> self = this;
    Platform::Scene& scene = this->scene();
    battleTimer = 0;
    overtimeChains_ = 0;
    while (currentBattleState == BattleState::Battle) {
        co_await Platform::Tasks::Delay(scene, 1000);
        if (!self.Get()) co_return;
        // Each chain waited its second from the frame the clock began its own, and before it.
        if (!RepeatOvertime()) co_return;
        // The step that was waiting when the battle ended still counts; its overtime does nothing.
        battleTimer += 1;
        // Overtime grows in two ways, by amount and by number of chains. At second 30 a fighter is
        // dealt 30 - 29 = 1. At the next second that one chain repeats with 1 before the count,
        // then a new one adds 2, making 3. The second after, two chains repeat with 2 each and a
        // new one adds 3, making 7.
        if (battleTimer >= 30) ApplyContinuousDamage();
    }
    // Chains left would find the state changed at their next step and end there.
    overtimeChains_ = 0;
}

void BattleManager::ApplyContinuousDamage() {
    if (currentBattleState != BattleState::Battle) return;
    Platform::Ref<BattleManager> self = this;
    // Read now, not when the chain began: every chain hits harder as the clock runs.
    const float amount = battleTimer - 29;
    if (Health* health = Player_Health.Get()) health->Damage(amount, DamageType::Buffer);
    // Only the manager's existence is tested between the two hits, not the state, so the opponent
    // is still dealt its share when the player's hit has ended the battle.
    if (!self.Get()) return;
    if (Health* health = Enemy_Health.Get()) health->Damage(amount, DamageType::Buffer);
    ++overtimeChains_;
}

bool BattleManager::RepeatOvertime() {
    Platform::Ref<BattleManager> self = this;
    // Zeroed first because each step that still finds state Battle counts itself again in
    // ApplyContinuousDamage. The loop runs on the copy, so those additions wait for the next
    // second.
    const int chains = std::exchange(overtimeChains_, 0);
    for (int i = 0; i < chains; ++i) {
        ApplyContinuousDamage();  // a chain that finds another state ends
        if (!self.Get()) return false;
    }
    return true;
}

void BattleManager::Win() {
    Platform::Log::Info("我赢了");
    ChangeBattleState(BattleState::Won);
    CleanupBattle();
    GameManager::Instance()->winCount += 1;
    UIManager::Instance()->OpenUI<BattleEndUI>(nullptr);
}

void BattleManager::Lose() {
    Platform::Log::Info("输了");
    ChangeBattleState(BattleState::Lost);
    CleanupBattle();
    GameManager* game = GameManager::Instance();
    game->playerLives -= 1;
    game->loseCount += 1;
    // Zero lives still play on: from 5 lives the fifth loss leaves 0 and opens BattleEndUI, and
    // the sixth leaves -1 and opens GameEndUI.
    if (game->playerLives < 0) UIManager::Instance()->OpenUI<GameEndUI>(nullptr);
    else UIManager::Instance()->OpenUI<BattleEndUI>(nullptr);
}

// Removes both listeners whichever fighter died, so that a later death of the other one brings no
// second result.
void BattleManager::CleanupBattle() {
    if (Health* health = Player_Health.Get()) health->Death.Remove(loseListener_);
    if (Health* health = Enemy_Health.Get()) health->Death.Remove(winListener_);
    loseListener_ = winListener_ = 0;
    SetTimeScale(1);
}

void BattleManager::Close() {
    ChangeBattleState(BattleState::Store);
    SetEnemyShown(false);
    SaveLoadManager::Instance()->ReLoadPlayerInventory();
    if (Inventory* grid = Ememy_Inventory.Get()) grid->ClearAndDestroyAllItems();
}

void BattleManager::SetTimeScale(float newTimeScale) {
    if (!scene().clock().SetTimeScale(newTimeScale)) {
        Platform::Log::Error("Time scale must be a non-negative value.");
        return;
    }
    Platform::Log::Info("Time scale set to: " + Platform::Text::FormatGeneral(newTimeScale));
}

void BattleManager::ResetTimeScale() { SetTimeScale(1); }

}  // namespace Velk::Engine
