/*
 * Registers the thanks screen under ThankUI; its behaviour comes from IdleScreen.
 */
#include "screens/thank_ui.hpp"

#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(ThankUI);

}  // namespace Velk::Engine
