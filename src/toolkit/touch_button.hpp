#pragma once
// The component behind every button: pointer presses on its element become ButtonDown,
// ButtonPressed and ButtonUp, with a press buffer, optional delays and visual feedback.
#include "platform/core/events.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/animation_curve.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/selectable.hpp"

#include <string>

namespace Velk::Tool {

enum class ButtonStates { Off = 0, ButtonDown = 1, ButtonPressed = 2, ButtonUp = 3, Disabled = 4 };

/// Pointer handlers run in the input stage, then the per-frame step shows the state, then the
/// late step moves ButtonDown on to ButtonPressed and ButtonUp to Off. Delayed events run on the
/// scene's tasks in scaled time and are never cancelled; they do nothing once the button is gone.
class TouchButton : public Platform::Component, public Platform::PointerHandler {
public:
    Platform::Event<> ButtonDown;
    Platform::Event<> ButtonUp;
    Platform::Event<> ButtonPressed;

    Platform::SpritePtr Disabled_Sprite;
    Platform::SpritePtr Pressed_Sprite;
    Platform::SpritePtr Highlighted_Sprite;
    bool PressedChangeColor_bool = false;
    Platform::Color Pressed_Color{1, 1, 1, 1};
    float LerpColorDuration_float = 0.2f;
    /// No keys: a straight blend.
    Platform::AnimationCurve LerpColor_AnimationCurve;
    float PressedOpacity_float = 1;
    float IdleOpacity_float = 1;
    float DisabledOpacity_float = 1;
    float PressedFirstTimeDelay_float = 0;
    float ReleasedDelay_float = 0;
    float BufferDuration_float = 0;
    Platform::Ref<Platform::Animator> Animator;
    std::string IdleAnimationParameterName_string = "Idle";
    std::string DisabledAnimationParameterName_string = "Disabled";
    std::string PressedAnimationParameterName_string = "Pressed";

    /// False only on the Windows desktop build; true on ours. False: entering acts as a press.
    bool MouseMode_bool = true;
    bool ReturnToInitialSpriteAutomatically_bool() const { return returnToInitialSprite_; }
    ButtonStates CurrentState_ButtonStates() const { return state_; }

    void Initialization();
    void InvokePressedFirstTime();
    void InvokeReleased();
    void OnPointerPressed();
    void ResetButton();
    void DisableButton();
    void EnableButton();
    void SetOpacity(float newOpacity);
    void UpdateAnimatorStates();
    static float Remap(float x, float A, float B, float C, float D);

    void Awake() override { Initialization(); }
    void OnEnable() override { ResetButton(); }
    void Update() override;
    void LateUpdate() override;
    void OnPointerDown(const Platform::PointerEventData&) override { Press(); }
    void OnPointerUp(const Platform::PointerEventData&) override { Release(); }
    void OnPointerEnter(const Platform::PointerEventData&) override {
        if (!MouseMode_bool) Press();
    }
    void OnPointerExit(const Platform::PointerEventData&) override {
        if (!MouseMode_bool) Release();
    }
    void OnSubmit() override;

private:
    void Press();
    void Release();
    float Now() const;

    bool returnToInitialSprite_ = false;
    ButtonStates state_ = ButtonStates::Off;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    float _initialOpacity = 1;
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::Image> _image;
    Platform::SpritePtr _initialSprite;
    Platform::Color _initialColor{};
    float _lastClickTimestamp = 0;
    Platform::Ref<Platform::Selectable> _selectable;
    float _lastStateChangeAt = -50;
    Platform::Color _fromColor{};
    Platform::Color _toColor{};
};

}  // namespace Velk::Tool
