/*
 * Connects the close button's press to Close; when the button lookup yields nothing, the screen
 * gets no handler.
 */
#include "screens/idle_screen.hpp"

#include "toolkit/touch_button.hpp"

namespace Velk::Engine {

void IdleScreen::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button"))
        close->ButtonDown.Add([this] { OnCloseButton(); });
}

void IdleScreen::OnCloseButton() { Close(); }

}  // namespace Velk::Engine
