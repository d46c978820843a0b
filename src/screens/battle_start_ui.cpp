/*
 * Plays the battle-start banner as one coroutine that Open starts and does not wait for. Init
 * records the title's resting place, and each run puts title and band back to their start pose
 * before animating them, then closes the screen at the end.
 */
#include "screens/battle_start_ui.hpp"

#include "platform/core/scene.hpp"
#include "platform/core/tween.hpp"
#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(BattleStartUI);

namespace {
constexpr int kStepMs = 600;
// Tweens take seconds and waits take milliseconds; both come from the same 600, so they stay in
// step.
constexpr float kStepSeconds = kStepMs / 1000.f;
constexpr float kSlide = -20;
}  // namespace

void BattleStartUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    BG_Object = GetObject("BG");
    BattleStart_Object = GetObject("BattleText");
    if (Platform::GameObject* title = BattleStart_Object.Get())
        BattleStartoriginalPosition = title->transform().Position();
}

void BattleStartUI::Open() {
    UIBase::Open();
    MoveDownAndClose().Forget();
}

Platform::Task<> BattleStartUI::MoveDownAndClose() {
    // The screen may be gone after any wait. This local share keeps the flag readable then, and it
    // is checked before a member is touched.
    const std::shared_ptr<Platform::Lifeline> life = life_.Get();
    Platform::Ref<Platform::GameObject> band = BG_Object;
    Platform::Ref<Platform::GameObject> title = BattleStart_Object;
    // Without both objects there is nothing to animate, and the banner closes at once instead of
    // staying open.
    if (!band.Get() || !title.Get()) {
        Close();
        co_return;
    }
    Platform::Scene& scene = band->scene();
    const Platform::Vec3 start = BattleStartoriginalPosition;

    // An earlier run leaves the band flattened to height 0 and the title 20 units to the left.
    band->transform().SetLocalScale({1, 1, 1});
    title->transform().SetPosition(start);
    title->SetActive(true);

    co_await Platform::Tasks::Delay(scene, kStepMs);
    if (!life->alive || !title.Get() || !band.Get()) co_return;
    Platform::TweenHandle slide =
        Platform::Tweens::Move(title->transform(), start + Platform::Vec3{kSlide, 0, 0}, kStepSeconds)
            .SetEase(Platform::Ease::InQuad);
    co_await WaitTween(scene, slide, kStepMs);
    if (!life->alive || !band.Get()) co_return;
    Platform::TweenHandle flatten =
        Platform::Tweens::Scale(band->transform(), {1, 0, 1}, kStepSeconds).SetEase(Platform::Ease::InQuad);
    co_await WaitTween(scene, flatten, kStepMs);
    if (!life->alive) co_return;
    co_await Platform::Tasks::Delay(scene, kStepMs);
    if (!life->alive) co_return;
    Close();
}

}  // namespace Velk::Engine
