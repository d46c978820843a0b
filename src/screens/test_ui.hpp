#pragma once
// The toolkit's test screen: a text and a close button.
#include "screens/idle_screen.hpp"

namespace Velk::Engine {

class TestUI : public IdleScreen {
public:
    TestUI() { PrefabsPath = "Assets/VelkTool/UIModule/Prefab/TestUI.prefab"; }
};

}  // namespace Velk::Engine
