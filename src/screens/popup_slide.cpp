/*
 * Slides a popup's panel between its resting place and a point above it. SetUpSlide has to run
 * first, because both slides measure from the position it keeps. Each slide starts a tween and
 * then waits for it through WaitTween.
 */
#include "screens/popup_slide.hpp"

#include "platform/core/scene.hpp"

namespace Velk::Engine {

Platform::Task<> WaitTween(Platform::Scene& scene, Platform::TweenHandle tween, int ms) {
    co_await Platform::Tasks::Delay(scene, ms);
    // The delay and the tween count the same frames; the tween may still owe its last step.
    tween.Kill(true);
}

void PopupSlideUI::SetUpSlide() {
    UI_Object = GetObject("UI");
    if (Platform::GameObject* panel = UI_Object.Get()) originalPosition = panel->transform().Position();
}

Platform::Task<> PopupSlideUI::MoveUp() {
    Platform::GameObject* panel = UI_Object.Get();
    if (!panel) co_return;
    // Moved up while it may still be hidden, so activating it does not show it at rest first.
    panel->transform().SetPosition(originalPosition + Platform::Vec3{0, kSlideHeight, 0});
    panel->SetActive(true);
    Platform::TweenHandle down = Platform::Tweens::Move(panel->transform(), originalPosition, kSlideMs / 1000.f)
                                     .SetEase(Platform::Ease::OutQuad);
    co_await WaitTween(panel->scene(), down, kSlideMs);
}

Platform::Task<> PopupSlideUI::MoveDownAndClose() {
    Platform::Ref<Platform::GameObject> panel = UI_Object;
    if (!panel.Get()) co_return;
    // Both the handle and the lifeline are local copies: after the wait the screen may be gone,
    // and reading a member to find that out would already touch it.
    const std::shared_ptr<Platform::Lifeline> life = life_.Get();
    Platform::TweenHandle up =
        Platform::Tweens::Move(panel->transform(), originalPosition + Platform::Vec3{0, kSlideHeight, 0},
                               kSlideMs / 1000.f)
            .SetEase(Platform::Ease::InQuad);
    co_await WaitTween(panel->scene(), up, kSlideMs);
    if (!life->alive) co_return;
    if (Platform::GameObject* p = panel.Get()) p->SetActive(false);
    Close();
}

}  // namespace Velk::Engine
