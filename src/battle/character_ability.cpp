/*
 * Gives abilities their default behaviour: remember the owner, do nothing each frame, and count as
 * open only while the passed status shares no bit with the frozen mask.
 */
#include "battle/character_ability.hpp"

#include "battle/character.hpp"
#include "platform/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(CharacterAbility, "CharacterAbility",
                   Field("FrozenAbilityStatus_CharacterStatus", &CharacterAbility::FrozenAbilityStatus_CharacterStatus));

void CharacterAbility::Init(Character& owner) { Owner_Character = &owner; }

void CharacterAbility::_Updata() {}

void CharacterAbility::UpdataStatus(CharacterStatus status) {
    IsAbilityOpen_bool = (status & FrozenAbilityStatus_CharacterStatus) == CharacterStatus::None;
}

}  // namespace Velk::Engine
