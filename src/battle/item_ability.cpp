#include "battle/item_ability.hpp"

#include "battle/item.hpp"
#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(ItemAbility, "ItemAbility", Field("Owner", &ItemAbility::Owner));

}  // namespace Velk::Engine
