#pragma once
// An idle screen: a text and a close button. Nothing in the game opens it; the "thanks" start
// point does.
#include "toolkit/ui_base.hpp"

namespace Velk::Engine {

class ThankUI : public Velk::Tool::UIBase {
public:
    ThankUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/ThankUI.prefab"; }

    void Init(Platform::GameObject* uiObject) override;
    void OnCloseButton();
};

}  // namespace Velk::Engine
