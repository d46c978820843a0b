#include "battle/skill_item_ability.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(SkillItemAbility, "SkillItemAbility", Inherit<ItemAbility>());

// No skills yet: nothing subscribes.
void SkillItemAbility::Up() {}
void SkillItemAbility::Down() {}
void SkillItemAbility::BuySuccess() {}

}  // namespace Velk::Engine
