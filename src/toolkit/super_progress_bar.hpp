#pragma once
// A value bar: a filled image, a trailing image that follows a fall late, and "value/max".
#include "platform/core/math.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_text.hpp"

namespace Velk::Tool {

/// Keeps no value of its own besides the images' fills and the text. Its tweens run in game
/// time, so they follow the battle speed.
class SuperProgressBar : public Platform::Component {
public:
    Platform::Ref<Platform::Image> Bar_Image;         // scene
    Platform::Ref<Platform::Image> DelayedBar_Image;  // scene
    Platform::TweenHandle Bar_Tween;
    Platform::TweenHandle DelayedBar_Tween;
    Platform::Ref<Platform::UIText> Value_Text;  // scene

    /// x the value, y the maximum. The fill is x / y clamped to 0..1 (0 of 0 is empty); the
    /// text shows both truncated. A rise moves both bars at once; a fall moves the trailing bar
    /// only once the main one has arrived.
    void SetBar(Platform::Vec2 BarValue);
    /// The main bar's colour only.
    void ChangeColor(Platform::Color color);
    /// Kills the tween without completing it, when it is there and playing.
    void StopBarTween();
    void StopDelayedBarTween();

    /// The fill a value shows: x / y clamped to 0..1, and 0 where the quotient is undefined.
    static float Progress(Platform::Vec2 BarValue);
};

}  // namespace Velk::Tool
