#pragma once
// An idle screen: a text and a close button. Nothing in the game opens it; the "game-over" start
// point does.
#include "toolkit/ui_base.hpp"

namespace Velk::Engine {

class GameOverUI : public Velk::Tool::UIBase {
public:
    GameOverUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/GameOverUI.prefab"; }

    void Init(Platform::GameObject* uiObject) override;
    void OnCloseButton();
};

}  // namespace Velk::Engine
