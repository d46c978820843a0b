#pragma once
// The battle state machine: the start against a downloaded or default opponent, the battle
// clock with its growing overtime, the outcome with the run's counters, and the clean-up.
#include "battle/battle_state.hpp"
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/fighter/health.hpp"
#include "battle/holder_link.hpp"
#include "battle/grid/inventory.hpp"
#include "platform/core/events.hpp"
#include "platform/core/tasks.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/super_singleton.hpp"

#include <map>
#include <string>
#include <string_view>

namespace Velk::Engine {

/// The state itself (currentBattleState, OnBattleStateChanged) lives in BattleStateHolder, where
/// the battle model reads it. All timing is in scaled game time; every routine here is a chain
/// of its own, started and never awaited, and the state is the only guard that stops them.
class BattleManager : public Velk::Tool::SuperSingleton<BattleManager>,
                      public BattleStateHolder,
                      public PlayerInventoryHolder {
public:
    static constexpr std::string_view kTypeName = "BattleManager";

    Platform::Ref<Character> Player_Character;  // scene
    Platform::Ref<Character> Enemy_Character;   // scene
    Platform::Ref<CharacterHandleInventory> Player_CharacterHandleInventory;
    Platform::Ref<CharacterHandleInventory> Enemy_CharacterHandleInventory;
    Platform::Ref<Inventory> Player_Inventory;
    Platform::Ref<Inventory> Ememy_Inventory;
    Velk::Tool::AudioClipRef Store_AudioClip;   // scene
    Velk::Tool::AudioClipRef Battle_AudioClip;  // scene

    Inventory* PlayerInventory() const override { return Player_Inventory.Get(); }

    /// Once, from the game's start: both fighters initialise, state MainUI, the opponent hidden.
    void Init();
    /// Sets the state and announces it, on every call, also when it does not change.
    void ChangeBattleState(BattleState newState);
    /// The battle button. Acts only in state Store; a press in any other state is ignored.
    [[nodiscard]] Platform::Task<> BattleInit();
    [[nodiscard]] Platform::Task<> StartBattle();
    [[nodiscard]] Platform::Task<> StartBattleTimer();
    /// One overtime step: both fighters (player first) take the clock minus 29, then the step
    /// repeats every second, while the state is Battle. The repeats are the clock's: each second
    /// it steps every chain begun so far, in the order they began, before it counts the second.
    void ApplyContinuousDamage();
    void Win();
    void Lose();
    /// Drops both death listeners and returns the time scale to 1.
    void CleanupBattle();
    /// After a result: state Store, the opponent hidden, the player's items fresh, the
    /// opponent's grid empty.
    void Close();
    /// Refuses a negative scale.
    void SetTimeScale(float newTimeScale);
    void ResetTimeScale();
    std::string GetRandomUsername();
    /// The names GetRandomUsername picks from, filled by Start.
    const std::map<int, std::string>& Usernames() const { return usernames; }
    void Battle();

    /// The battle clock, in whole seconds of state Battle.
    float BattleTimer() const { return battleTimer; }

    void Start() override;

private:
    void SetEnemyShown(bool shown);
    /// The repeats due this second; false when the manager went with one of them.
    bool RepeatOvertime();

    Platform::Ref<Health> Player_Health;
    Platform::Ref<Health> Enemy_Health;
    float battleTimer = 0;
    /// The repeats follow the clock's own 1 s wait, so they come at this same interval.
    float damageInterval = 1.0f;
    /// Overtime chains that repeat at the clock's next second.
    int overtimeChains_ = 0;
    std::map<int, std::string> usernames;
    Platform::ListenerId loseListener_ = 0;
    Platform::ListenerId winListener_ = 0;
    /// Counts battle starts, so a start that a newer one overtook while it waited stops.
    int battleStarts_ = 0;
};

}  // namespace Velk::Engine
