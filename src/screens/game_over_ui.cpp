#include "screens/game_over_ui.hpp"

#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(GameOverUI);

void GameOverUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button"))
        close->ButtonDown.Add([this] { OnCloseButton(); });
}

void GameOverUI::OnCloseButton() { Close(); }

}  // namespace Velk::Engine
