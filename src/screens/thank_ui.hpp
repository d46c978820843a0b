#pragma once
// The thanks screen, an idle screen.
#include "screens/idle_screen.hpp"

namespace Velk::Engine {

class ThankUI : public IdleScreen {
public:
    ThankUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/ThankUI.prefab"; }
};

}  // namespace Velk::Engine
