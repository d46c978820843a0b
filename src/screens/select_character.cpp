/*
 * Lets the player choose a fighter type from a list of entries, one of which is marked. Start
 * gives each entry's button a handler that carries its index; a press passes that index to
 * SelectCharacterMethod, which changes the fighter and moves the marker. Entries and the fighter's
 * type list are matched by index alone, so their orders must agree.
 */
#include "screens/select_character.hpp"

#include "battle/fighter/character.hpp"
#include "game/battle_manager.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "toolkit/touch_button.hpp"

#include <string>

namespace Velk::Engine {

PLATFORM_COMPONENT(SingleSelectCharacter, "SingleSelectCharacter", Field("Select", &SingleSelectCharacter::Select));
PLATFORM_COMPONENT(SelectCharacter, "SelectCharacter",
                   Field("AllSingleSelectCharacter", &SelectCharacter::AllSingleSelectCharacter));

void SingleSelectCharacter::Selcet(bool isSelect) {
    if (Platform::GameObject* marker = Select.Get()) marker->SetActive(isSelect);
}

void SelectCharacter::Start() {
    ShowOnly(0);
    for (int i = 0; i < static_cast<int>(AllSingleSelectCharacter.size()); ++i) {
        SingleSelectCharacter* entry = AllSingleSelectCharacter[static_cast<std::size_t>(i)].Get();
        auto* control = entry ? entry->gameObject().GetComponent<Velk::Tool::TouchButton>() : nullptr;
        // An entry without a button is skipped, yet the later ones keep their list position as
        // index, so they still match their types.
        if (!control) continue;
        // Reachable on the main menu only: a pick resets gold and health, which mid-run would
        // undo the run.
        control->ButtonDown.Add(*this, [this, i] {
            const BattleManager* battle = BattleManager::Instance();
            if (battle && battle->currentBattleState == BattleState::MainUI) SelectCharacterMethod(i);
        });
    }
}

void SelectCharacter::SelectCharacterMethod(int index) {
    BattleManager* battle = BattleManager::Instance();
    Character* fighter = battle ? battle->Player_Character.Get() : nullptr;
    const int entries = static_cast<int>(AllSingleSelectCharacter.size());
    // The shorter list sets the limit: with four entries and three types, index 3 is refused
    // before the fighter or the marker changes.
    if (!fighter || index < 0 || index >= entries ||
        index >= static_cast<int>(fighter->CharacterTypeData_List.size())) {
        Platform::Log::Warning("SelectCharacter: no character type " + std::to_string(index) + " to pick");
        return;
    }
    fighter->ChangeType(index);
    ShowOnly(index);
}

// Clears every marker before setting one, so no two stay lit, and an index outside the list, such
// as 0 with no entries, leaves none.
void SelectCharacter::ShowOnly(int index) {
    for (const auto& entry : AllSingleSelectCharacter)
        if (SingleSelectCharacter* e = entry.Get()) e->Selcet(false);
    if (index >= 0 && index < static_cast<int>(AllSingleSelectCharacter.size()))
        if (SingleSelectCharacter* e = AllSingleSelectCharacter[static_cast<std::size_t>(index)].Get()) e->Selcet(true);
}

}  // namespace Velk::Engine
