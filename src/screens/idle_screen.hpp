#pragma once
// What the idle screens share: a template and a close button that closes them. Nothing in the
// game opens them; start points do.
#include "toolkit/ui_base.hpp"

namespace Velk::Engine {

class IdleScreen : public Velk::Tool::UIBase {
public:
    /// UIBase's set-up, then the close handler on "Close_Button".
    void Init(Platform::GameObject* uiObject) override;
    void OnCloseButton();
};

}  // namespace Velk::Engine
