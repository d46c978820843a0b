#pragma once
// The game-over screen, an idle screen.
#include "screens/idle_screen.hpp"

namespace Velk::Engine {

class GameOverUI : public IdleScreen {
public:
    GameOverUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/GameOverUI.prefab"; }
};

}  // namespace Velk::Engine
