#include "toolkit/super_progress_bar.hpp"

#include "platform/assets/component_registry.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Velk::Tool {

PLATFORM_COMPONENT(SuperProgressBar, "SuperProgressBar", Field("Bar_Image", &SuperProgressBar::Bar_Image),
                   Field("DelayedBar_Image", &SuperProgressBar::DelayedBar_Image),
                   Field("Value_Text", &SuperProgressBar::Value_Text));

using Platform::Image;
using Platform::Ref;

namespace {
constexpr float kSeconds = 0.2f;

Platform::TweenHandle FillTo(Image& image, float to) {
    Ref<Image> ref = &image;
    return Platform::Tweens::Float(
               image.scene(), image.Life(), [ref] { return ref.Get() ? ref->fillAmount : 0.f; },
               [ref](float v) {
                   if (Image* i = ref.Get()) i->fillAmount = v;
               },
               to, kSeconds)
        .SetEase(Platform::Ease::OutQuad);
}

void Stop(Platform::TweenHandle& tween) {
    if (tween.IsActive() && tween.IsPlaying()) tween.Kill(false);
}
}  // namespace

float SuperProgressBar::Progress(Platform::Vec2 BarValue) {
    // 0 of 0 (and NaN) have no quotient: an empty bar. Anything over a maximum of 0 is full.
    if (BarValue.y == 0) return BarValue.x > 0 ? 1.f : 0.f;
    const float q = BarValue.x / BarValue.y;
    if (std::isnan(q)) return 0;
    return std::clamp(q, 0.f, 1.f);
}

void SuperProgressBar::SetBar(Platform::Vec2 BarValue) {
    const float progress = Progress(BarValue);
    if (Platform::UIText* text = Value_Text.Get())
        text->text = fmt::format("{}/{}", Platform::TruncateToInt(BarValue.x), Platform::TruncateToInt(BarValue.y));
    StopBarTween();
    StopDelayedBarTween();

    Image* bar = Bar_Image.Get();
    Image* delayed = DelayedBar_Image.Get();
    // Decided on the fill after the kill, so a rise interrupted halfway counts from where it is.
    if (bar && bar->fillAmount < progress) {
        Bar_Tween = FillTo(*bar, progress);
        if (delayed) DelayedBar_Tween = FillTo(*delayed, progress);
        return;
    }
    if (!bar) {
        if (delayed) DelayedBar_Tween = FillTo(*delayed, progress);
        return;
    }
    // The trailing tween is tied to the main one's completion: killing the main one drops it.
    Ref<SuperProgressBar> self = this;
    Bar_Tween = FillTo(*bar, progress).OnComplete([self, progress] {
        SuperProgressBar* owner = self.Get();
        Image* trailing = owner ? owner->DelayedBar_Image.Get() : nullptr;
        if (trailing) owner->DelayedBar_Tween = FillTo(*trailing, progress);
    });
}

void SuperProgressBar::ChangeColor(Platform::Color color) {
    if (Image* bar = Bar_Image.Get()) bar->color = color;
}

void SuperProgressBar::StopBarTween() { Stop(Bar_Tween); }
void SuperProgressBar::StopDelayedBarTween() { Stop(DelayedBar_Tween); }

}  // namespace Velk::Tool
