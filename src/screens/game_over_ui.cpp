/*
 * Registers the game-over screen, whose button handling comes from IdleScreen.
 */
#include "screens/game_over_ui.hpp"

#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(GameOverUI);

}  // namespace Velk::Engine
