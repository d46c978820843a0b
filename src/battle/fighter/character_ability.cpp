/*
 * Supplies the defaults that a fighter's abilities inherit, plus a frame timer for periodic work.
 */
#include "battle/fighter/character_ability.hpp"

#include "battle/fighter/character.hpp"
#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(CharacterAbility, "CharacterAbility",
                   Field("FrozenAbilityStatus_CharacterStatus",
                         &CharacterAbility::FrozenAbilityStatus_CharacterStatus));

void CharacterAbility::Init(Character& owner) { Owner_Character = &owner; }

void CharacterAbility::_Updata() {}

void CharacterAbility::UpdataStatus(CharacterStatus status) {
    // One shared bit closes the ability; a mask of None never does.
    IsAbilityOpen_bool = (status & FrozenAbilityStatus_CharacterStatus) == CharacterStatus::None;
}

bool CharacterAbility::Elapse(float& elapsed, float interval) {
    elapsed += scene().clock().DeltaTime();
    // At interval 1, 0.9 plus a 0.3 frame fires once and restarts from 0.
    if (!(elapsed >= interval)) return false;
    elapsed = 0;
    return true;
}

}  // namespace Velk::Engine
