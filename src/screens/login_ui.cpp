#include "screens/login_ui.hpp"

#include "game/tap_tap_login_manager.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(LoginUI);

using Velk::Tool::TouchButton;

void LoginUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    Velk::Tool::UIManager* ui = Velk::Tool::UIManager::Instance();
    if (!ui) return;
    // Bound to the manager that owns this screen, so no press reaches it once that is gone.
    const Platform::Object& owner = *ui;
    if (auto* b = GetOrAddComponent<TouchButton>("Close_Button")) b->ButtonDown.Add(owner, [this] { OnCloseButton(); });
    if (auto* b = GetOrAddComponent<TouchButton>("Login_TouchButton"))
        b->ButtonDown.Add(owner, [this] { OnLoginButton(); });
}

void LoginUI::OnCloseButton() { Close(); }

void LoginUI::OnLoginButton() {
    if (TapTapLoginManager* platform = TapTapLoginManager::Instance()) platform->LoginAsync().Forget();
}

}  // namespace Velk::Engine
