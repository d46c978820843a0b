/*
 * Registers the test screen under TestUI; its behaviour comes from IdleScreen.
 */
#include "screens/test_ui.hpp"

#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(TestUI);

}  // namespace Velk::Engine
