#pragma once
// The toolkit's test screen: a text and a close button. Nothing in the game opens it; the
// "test-screen" start point does.
#include "toolkit/ui_base.hpp"

namespace Velk::Engine {

class TestUI : public Velk::Tool::UIBase {
public:
    TestUI() { PrefabsPath = "Assets/VelkTool/UIModule/Prefab/TestUI.prefab"; }

    void Init(Platform::GameObject* uiObject) override;
    void OnCloseButton();
};

}  // namespace Velk::Engine
