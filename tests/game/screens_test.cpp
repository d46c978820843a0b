#include "game/screens.hpp"

#include "support/stand_in_screens.hpp"
#include "support/every_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace Velk::Engine {
namespace {

using Velk::Tool::ScreenKey;
using Velk::Tool::UIManager;

bool Registered(ScreenKey key) {
    const auto& types = UIManager::RegisteredScreens();
    return std::any_of(types.begin(), types.end(), [key](const auto& t) { return t.key == key; });
}

// Every screen the game opens by type must be linked in, or its opening fails at run time.
TEST(Screens, EveryScreenTheGameOpensIsRegistered) {
    for (ScreenKey key :
         {Velk::Tool::ScreenKeyOf<LoginUI>(), Velk::Tool::ScreenKeyOf<MainUI>(), Velk::Tool::ScreenKeyOf<StoreUI>(),
          Velk::Tool::ScreenKeyOf<BattleUI>(), Velk::Tool::ScreenKeyOf<BattleStartUI>(),
          Velk::Tool::ScreenKeyOf<BattleEndUI>(), Velk::Tool::ScreenKeyOf<GameEndUI>()})
        EXPECT_TRUE(Registered(key));
}

TEST(Screens, EveryRegisteredScreenOpensFromItsTemplate) {
    Testing::StandInScreenAssets assets;
    TestSupport::ExpectEveryRegisteredScreenOpens();
}

}  // namespace
}  // namespace Velk::Engine
