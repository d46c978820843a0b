/*
 * Start finds the battle manager and ties Show to its state changes; Show switches the object's
 * children on or off.
 */
#include "game/stage_backdrop.hpp"

#include "game/battle_manager.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(StageBackdrop, "StageBackdrop");

void StageBackdrop::Start() {
    BattleManager* battle = BattleManager::TryGetInstance();
    // The scene search covers a manager that the singleton lookup does not return.
    if (!battle) battle = scene().FindObjectOfType<BattleManager>();
    if (!battle) {
        Platform::Log::Warning("StageBackdrop: no BattleManager; the backdrop stays as it is");
        return;
    }
    battle->OnBattleStateChanged.Add(*this, [this](BattleState state) { Show(state); });
    // Applies the state already in force, without waiting for a change.
    Show(battle->currentBattleState);
}

void StageBackdrop::Show(BattleState state) {
    const bool shown = state != BattleState::MainUI;
    for (Platform::GameObject* child : gameObject().Children()) child->SetActive(shown);
}

}  // namespace Velk::Engine
