#pragma once
// The settings popup of the main menu: the panel slides in, and out again at its close button.
// What it shows is its template's.
#include "screens/popup_slide.hpp"
#include "screens/setting_ui_data.hpp"

#include <memory>

namespace Velk::Engine {

class SettingUI : public PopupSlideUI {
public:
    SettingUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/SettingUI.prefab"; }

    /// The open data as a SettingUIData; none for any other kind. Nothing reads it.
    std::shared_ptr<SettingUIData> data;

    void Init(Platform::GameObject* uiObject) override;
    /// The open data kept, then the slide-in.
    void Open() override;
    /// Starts the slide-out and does not wait for it.
    void OnCloseButton();
};

}  // namespace Velk::Engine
