/*
 * Registers the component under its name, with no fields to fill.
 */
#include "battle/widgets/sing_buff_text_play.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(SingBuffTextPlay, "SingBuffTextPlay");

}  // namespace Velk::Engine
