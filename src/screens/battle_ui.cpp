/*
 * Passes the slider's value on to the battle manager as the time scale, and closes the overlay
 * when its button is pressed. Init connects both listeners, and Open only moves the slider.
 */
#include "screens/battle_ui.hpp"

#include "game/battle_manager.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(BattleUI);

void BattleUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button"))
        close->ButtonDown.Add([this] { OnCloseButton(); });
    _Slider = GetOrAddComponent<Platform::Slider>("Slider");
    // Connected in Init, so the value Open sets already reaches SetSlider.
    if (Platform::Slider* slider = _Slider.Get()) slider->onValueChanged.Add([this](float value) { SetSlider(value); });
}

void BattleUI::Open() {
    UIBase::Open();
    if (Platform::Slider* slider = _Slider.Get()) slider->SetValue(1);
}

void BattleUI::SetSlider(float value) { BattleManager::Instance()->SetTimeScale(value); }

void BattleUI::OnCloseButton() { Close(); }

}  // namespace Velk::Engine
