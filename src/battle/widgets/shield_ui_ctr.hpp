#pragma once
// A fighter's shield number, and the colour of the bar that tells whether it is shielded.
#include "platform/ui/ui_text.hpp"
#include "toolkit/super_progress_bar.hpp"

#include <string>

namespace Velk::Engine {

class ShieldUICtr : public Platform::Component {
public:
    Platform::Ref<Platform::UIText> Shield_Text;                       // scene
    Platform::Ref<Velk::Tool::SuperProgressBar> Red_SuperProgressBar;  // scene

    /// Not above 0: the bar red, the widget hidden. Otherwise the bar white and the points
    /// rounded half to even (2.5 shows 2, 3.5 shows 4), the widget shown.
    void UIUpdate(float value);

    /// The shield number as it is written: rounded half to even, no decimals.
    static std::string ShieldText(float value);
};

}  // namespace Velk::Engine
