#pragma once
// The first screen: the player signs in with the platform account before anything else.
#include "toolkit/ui_base.hpp"

namespace Velk::Engine {

/// Opened once at the game's start on "Login". A successful login opens the main menu and closes
/// this screen (TapTapLoginManager); the screen itself does not follow the outcome.
class LoginUI : public Velk::Tool::UIBase {
public:
    LoginUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/LoginUI.prefab"; }

    void Init(Platform::GameObject* uiObject) override;

    void OnCloseButton();
    /// Starts the platform login and returns at once.
    void OnLoginButton();
};

}  // namespace Velk::Engine
