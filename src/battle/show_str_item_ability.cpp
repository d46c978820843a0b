/*
 * Registers the component with its ItemAbility base; the class adds no behaviour.
 */
#include "battle/show_str_item_ability.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(ShowStrItemAbility, "ShowStrItemAbility", Inherit<ItemAbility>());

}  // namespace Velk::Engine
