#include "screens/test_ui.hpp"

#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(TestUI);

void TestUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button"))
        close->ButtonDown.Add([this] { OnCloseButton(); });
}

void TestUI::OnCloseButton() { Close(); }

}  // namespace Velk::Engine
