/*
 * Turns pointer input into button states and events, and shows the current state through opacity,
 * sprite, colour and animator flags. Press() and Release() set the short-lived ButtonDown and
 * ButtonUp states and raise their events, at once or after a delay. Update() then draws the state,
 * and LateUpdate() moves the short-lived states on and starts the colour blend. Initialization()
 * has to come first, because it finds the components and records the idle look that the other
 * steps return to.
 */
#include "toolkit/touch_button.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/tasks.hpp"
#include "platform/ui/event_system.hpp"
#include "toolkit/ui_manager.hpp"

#include <algorithm>
#include <functional>

namespace Velk::Tool {

// The quoted names are spelled separately from the members, so renaming a member does not change
// the name registered here.
PLATFORM_COMPONENT(TouchButton, "TouchButton", Field("Disabled_Sprite", &TouchButton::Disabled_Sprite),
                   Field("Pressed_Sprite", &TouchButton::Pressed_Sprite),
                   Field("Highlighted_Sprite", &TouchButton::Highlighted_Sprite),
                   Field("PressedChangeColor_bool", &TouchButton::PressedChangeColor_bool),
                   Field("Pressed_Color", &TouchButton::Pressed_Color),
                   Field("LerpColorDuration_float", &TouchButton::LerpColorDuration_float),
                   Field("LerpColor_AnimationCurve", &TouchButton::LerpColor_AnimationCurve),
                   Field("PressedOpacity_float", &TouchButton::PressedOpacity_float),
                   Field("IdleOpacity_float", &TouchButton::IdleOpacity_float),
                   Field("DisabledOpacity_float", &TouchButton::DisabledOpacity_float),
                   Field("PressedFirstTimeDelay_float", &TouchButton::PressedFirstTimeDelay_float),
                   Field("ReleasedDelay_float", &TouchButton::ReleasedDelay_float),
                   Field("BufferDuration_float", &TouchButton::BufferDuration_float),
                   Field("Animator", &TouchButton::Animator),
                   Field("IdleAnimationParameterName_string", &TouchButton::IdleAnimationParameterName_string),
                   Field("DisabledAnimationParameterName_string", &TouchButton::DisabledAnimationParameterName_string),
                   Field("PressedAnimationParameterName_string", &TouchButton::PressedAnimationParameterName_string));

namespace {

using Platform::Color;

// Runs `call` on the button after `seconds` of scaled time, if the button is still there then.
Platform::Task<void> After(Platform::Scene& scene, Platform::Ref<TouchButton> button, float seconds,
                           void (TouchButton::*call)()) {
    // The handle is held by value across the wait, because the button may be destroyed meanwhile
    // and a plain pointer would dangle. The delay is in milliseconds: 0.25 seconds becomes 250.
    co_await Platform::Tasks::Delay(scene, double(seconds) * 1000.0);
    if (TouchButton* b = button.Get()) (b->*call)();
}

Color Mix(Color a, Color b, float t) {
    return {Platform::Lerp(a.r, b.r, t), Platform::Lerp(a.g, b.g, t), Platform::Lerp(a.b, b.b, t),
            Platform::Lerp(a.a, b.a, t)};
}

}  // namespace

// The stored press and state-change times both come from this clock, so the buffer and the blend
// measure the same time.
float TouchButton::Now() const { return float(scene().clock().Time()); }

void TouchButton::Initialization() {
    returnToInitialSprite_ = true;
    MouseMode_bool = true;  // only the Windows desktop build turns it off
    Platform::GameObject& self = gameObject();
    _selectable = self.GetComponent<Platform::Selectable>();
    Platform::Image* image = self.GetComponent<Platform::Image>();
    if (!image) image = self.GetComponentInChildren<Platform::Image>();
    _image = image;
    if (image) {
        // Recorded before any state is drawn, as the look that Off and the release blend go back
        // to.
        _initialColor = image->color;
        _initialSprite = image->sprite;
    }
    _animator = self.GetComponent<Platform::Animator>();
    // An animator assigned in the field wins over the one found on the button's own object.
    if (Animator.Get()) _animator = Animator;
    _canvasGroup = self.GetComponent<Platform::CanvasGroup>();
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        // The idle opacity is written first and then recorded, so ResetButton() returns to
        // IdleOpacity_float and not to the alpha the group had before. This must precede the
        // ResetButton() call below.
        group->alpha = IdleOpacity_float;
        _initialOpacity = group->alpha;
    }
    ResetButton();
    // The click comes first, before the handlers the screens add.
    if (UIManager* manager = UIManager::Instance()) {
        Platform::Ref<UIManager> ref(manager);
        ButtonDown.Add(*manager, [ref] {
            if (UIManager* m = ref.Get()) m->PlayUISound();
        });
    }
}

void TouchButton::Press() {
    // With a buffer of 0.5 and a last accepted press at 10.0, a press at 10.3 is refused and one
    // at 10.5 passes. Refused presses do not move the timestamp, so they do not lengthen the wait.
    if (Now() - _lastClickTimestamp < BufferDuration_float || state_ != ButtonStates::Off) return;
    // State and time are set before the event, so a handler that calls DisableButton() is not
    // overwritten afterwards.
    state_ = ButtonStates::ButtonDown;
    _lastClickTimestamp = Now();
    // Scaled time stands still at time scale 0, so a delay would not run out; the event is raised
    // at once and buttons still answer while the game is paused.
    if (scene().clock().TimeScale() != 0 && PressedFirstTimeDelay_float > 0)
        After(scene(), Platform::Ref<TouchButton>(this), PressedFirstTimeDelay_float,
              &TouchButton::InvokePressedFirstTime)
            .Forget();
    else ButtonDown.Raise();
}

void TouchButton::Release() {
    // A release counts only after an accepted press that is still active. If both arrive before
    // LateUpdate(), the state goes from ButtonDown straight to ButtonUp and ButtonPressed is never
    // raised.
    if (state_ != ButtonStates::ButtonDown && state_ != ButtonStates::ButtonPressed) return;
    state_ = ButtonStates::ButtonUp;
    // Each event has its own delay. With a press delay of 0.3, no release delay and a release
    // after 0.1, ButtonUp is raised before ButtonDown.
    if (scene().clock().TimeScale() != 0 && ReleasedDelay_float > 0)
        After(scene(), Platform::Ref<TouchButton>(this), ReleasedDelay_float, &TouchButton::InvokeReleased).Forget();
    else ButtonUp.Raise();
}

void TouchButton::InvokePressedFirstTime() { ButtonDown.Raise(); }
void TouchButton::InvokeReleased() { ButtonUp.Raise(); }

// Update() calls this each frame while the button is held, so ButtonPressed repeats; a handler
// that should act once belongs on ButtonDown.
void TouchButton::OnPointerPressed() {
    state_ = ButtonStates::ButtonPressed;
    ButtonPressed.Raise();
}

// Also runs on enabling the component, so it lifts Disabled as well. A held press is dropped
// without raising ButtonUp.
void TouchButton::ResetButton() {
    SetOpacity(_initialOpacity);
    state_ = ButtonStates::Off;
}

void TouchButton::DisableButton() { state_ = ButtonStates::Disabled; }

void TouchButton::EnableButton() {
    // Acts only on Disabled, so a call during a press does not cut it short.
    if (state_ == ButtonStates::Disabled) state_ = ButtonStates::Off;
}

void TouchButton::SetOpacity(float newOpacity) {
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) group->alpha = newOpacity;
}

// Raises both events in one go without touching state, buffer or delays, so a submit shows no
// pressed look.
void TouchButton::OnSubmit() {
    ButtonDown.Raise();
    ButtonUp.Raise();
}

// Linear and not clamped: 0.05 in the range 0 to 0.2 maps to 0.25 in 0 to 1. A and B must differ.
float TouchButton::Remap(float x, float A, float B, float C, float D) { return C + (x - A) / (B - A) * (D - C); }

void TouchButton::Update() {
    Platform::Image* image = _image.Get();
    Platform::Selectable* selectable = _selectable.Get();
    switch (state_) {
        case ButtonStates::Off:
            SetOpacity(IdleOpacity_float);
            // The initial sprite goes in first each frame, so the highlight below wins while
            // selected and vanishes by itself afterwards.
            if (image && returnToInitialSprite_) image->sprite = _initialSprite;
            if (selectable) {
                selectable->interactable = true;
                // The sprite first: asking for the selection searches the scene for its event
                // system, every frame of every idle button.
                if (image && Highlighted_Sprite && selectable->IsSelected()) image->sprite = Highlighted_Sprite;
            }
            break;
        case ButtonStates::ButtonPressed:
            SetOpacity(PressedOpacity_float);
            OnPointerPressed();
            if (image) {
                if (Pressed_Sprite) image->sprite = Pressed_Sprite;
                // During the blend window the code after the switch overwrites this in the same
                // frame; later it holds the full pressed colour.
                if (PressedChangeColor_bool) image->color = Pressed_Color;
            }
            break;
        case ButtonStates::Disabled:
            SetOpacity(DisabledOpacity_float);
            if (image && Disabled_Sprite) image->sprite = Disabled_Sprite;
            if (selectable) selectable->interactable = false;
            break;
        case ButtonStates::ButtonDown:
        case ButtonStates::ButtonUp:
            break;
    }
    const float elapsed = Now() - _lastStateChangeAt;
    // An elapsed time below the duration also means the duration is not 0, so Remap() does not
    // divide by zero. The start value of -50 puts the last change far enough back that the default
    // 0.2 gives no blend at start-up.
    if (image && PressedChangeColor_bool && elapsed < LerpColorDuration_float) {
        const float t = LerpColor_AnimationCurve.Evaluate(Remap(elapsed, 0, LerpColorDuration_float, 0, 1));
        // The clamp keeps a curve that overshoots 0 or 1 from leaving the range between the two
        // colours.
        image->color = Mix(_fromColor, _toColor, std::clamp(t, 0.f, 1.f));
    }
    UpdateAnimatorStates();
}

// Runs after Update(), so a short-lived state is drawn once before it moves on, and the blend
// first shows in the next frame.
void TouchButton::LateUpdate() {
    if (state_ == ButtonStates::ButtonDown) {
        _lastStateChangeAt = Now();
        _fromColor = _initialColor;
        _toColor = Pressed_Color;
        state_ = ButtonStates::ButtonPressed;
    } else if (state_ == ButtonStates::ButtonUp) {
        _lastStateChangeAt = Now();
        // The way back starts from the full pressed colour, even if the release came before the
        // first blend had finished.
        _fromColor = Pressed_Color;
        _toColor = _initialColor;
        state_ = ButtonStates::Off;
    }
}

// In the ButtonDown and ButtonUp frames all three flags are false. An empty name leaves that
// parameter alone.
void TouchButton::UpdateAnimatorStates() {
    Platform::Animator* animator = _animator.Get();
    if (!animator) return;
    if (!DisabledAnimationParameterName_string.empty())
        animator->SetBool(DisabledAnimationParameterName_string, state_ == ButtonStates::Disabled);
    if (!PressedAnimationParameterName_string.empty())
        animator->SetBool(PressedAnimationParameterName_string, state_ == ButtonStates::ButtonPressed);
    if (!IdleAnimationParameterName_string.empty())
        animator->SetBool(IdleAnimationParameterName_string, state_ == ButtonStates::Off);
}

}  // namespace Velk::Tool
