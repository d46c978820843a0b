/*
 * Registers InputManager as a scene component, with no fields listed.
 */
#include "game/input_manager.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(InputManager, "InputManager");

}  // namespace Velk::Engine
