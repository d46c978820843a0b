#pragma once
// The slide the popups share: the panel "UI" comes down from 10 units above its resting place,
// and goes back up before the popup closes.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tasks.hpp"
#include "platform/core/tween.hpp"
#include "screens/screen_life.hpp"
#include "toolkit/ui_base.hpp"

#include <memory>

namespace Velk::Engine {

/// Ends when `tween`, begun now, has run its `ms` of scaled time, with its end value applied, so a
/// routine that waits for a tween goes on in the frame the tween ends in. Durations are whole
/// milliseconds: a float number of seconds widened to milliseconds lands just past the frame.
Platform::Task<> WaitTween(Platform::Scene& scene, Platform::TweenHandle tween, int ms);

/// Base of the popups. Both slides run in scaled time, are started and not awaited, and are
/// never cancelled: a slide-out still running when the popup opens again closes the new opening.
class PopupSlideUI : public Velk::Tool::UIBase {
public:
    static constexpr float kSlideHeight = 10;
    static constexpr int kSlideMs = 300;

    /// The panel that slides: the child "UI".
    Platform::Ref<Platform::GameObject> UI_Object;
    /// The panel's world position when the popup was initialised: its resting place.
    Platform::Vec3 originalPosition{};

    /// Put 10 units above, shown, and down to its rest in 0.3 s, ease out-quad.
    Platform::Task<> MoveUp();
    /// From where it is up to 10 units above its rest in 0.3 s, ease in-quad; then the panel is
    /// hidden and Close() (the override, if any) runs.
    Platform::Task<> MoveDownAndClose();

protected:
    /// Finds "UI" (active at this point) and keeps its world position.
    void SetUpSlide();

    ScreenLife life_;
};

}  // namespace Velk::Engine
