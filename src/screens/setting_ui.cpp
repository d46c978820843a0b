/*
 * Gives the settings panel its slide and close button: Init keeps the resting place and hides the
 * panel, Open starts the slide-in, and the button starts the slide-out.
 */
#include "screens/setting_ui.hpp"

#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(SettingUI);

void SettingUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    Velk::Tool::UIManager* ui = Velk::Tool::UIManager::Instance();
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button"); close && ui)
        close->ButtonDown.Add(*ui, [this] { OnCloseButton(); });
    SetUpSlide();
    // Comes after SetUpSlide, which needs the panel still active.
    if (Platform::GameObject* panel = UI_Object.Get()) panel->SetActive(false);
}

void SettingUI::Open() {
    UIBase::Open();
    data = std::dynamic_pointer_cast<SettingUIData>(UIData);
    MoveUp().Forget();
}

void SettingUI::OnCloseButton() { MoveDownAndClose().Forget(); }

}  // namespace Velk::Engine
