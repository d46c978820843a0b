/*
 * Shows a shield value as a number label, a bar colour and the widget's own visibility, all set
 * from one UIUpdate call.
 */
#include "battle/widgets/shield_ui_ctr.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/math.hpp"

#include <cmath>

namespace Velk::Engine {

PLATFORM_COMPONENT(ShieldUICtr, "ShieldUICtr", Field("Shield_Text", &ShieldUICtr::Shield_Text),
                   Field("Red_SuperProgressBar", &ShieldUICtr::Red_SuperProgressBar));

std::string ShieldUICtr::ShieldText(float value) {
    // Halves go to the even neighbour, whatever the floating-point rounding mode is.
    const double v = value;
    // floor rounds downwards for negatives too, so `rest` stays in [0, 1): -2.5 gives -3 and 0.5,
    // and the odd -3 moves up to -2.
    const double below = std::floor(v);
    const double rest = v - below;
    double rounded = rest > 0.5 ? below + 1 : below;
    if (rest == 0.5) rounded = std::fmod(below, 2.0) == 0 ? below : below + 1;
    return std::to_string(Platform::TruncateToInt(rounded));
}

void ShieldUICtr::UIUpdate(float value) {
    Velk::Tool::SuperProgressBar* bar = Red_SuperProgressBar.Get();
    // Written as a negation so that NaN also hides the widget; `value <= 0` would let it through
    // to the label.
    if (!(value > 0)) {
        if (bar) bar->ChangeColor({1, 0, 0, 1});
        gameObject().SetActive(false);
        return;
    }
    if (bar) bar->ChangeColor({1, 1, 1, 1});
    if (Platform::UIText* text = Shield_Text.Get()) text->text = ShieldText(value);
    gameObject().SetActive(true);
}

}  // namespace Velk::Engine
