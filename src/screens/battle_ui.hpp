#pragma once
// The battle overlay: a speed slider for the game's time scale and a close button.
#include "platform/core/object.hpp"
#include "platform/ui/slider.hpp"
#include "toolkit/ui_base.hpp"

namespace Velk::Engine {

/// Only its close button closes it; it stays over the shop until then, its slider still live.
class BattleUI : public Velk::Tool::UIBase {
public:
    BattleUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/BattleUI.prefab"; }

    /// "Slider": its range comes from the template.
    Platform::Ref<Platform::Slider> _Slider;

    void Init(Platform::GameObject* uiObject) override;
    /// Puts the slider to 1; the time scale follows only when the slider stood elsewhere.
    void Open() override;
    void SetSlider(float value);
    void OnCloseButton();
};

}  // namespace Velk::Engine
