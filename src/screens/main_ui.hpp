#pragma once
// The main menu between runs: a title frame, a back window, the player's fighter and four
// buttons, dropped into place one after another at every opening.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tasks.hpp"
#include "platform/core/tween.hpp"
#include "toolkit/ui_base.hpp"

#include <utility>
#include <vector>

namespace Velk::Tool {
class TouchButton;
}

namespace Velk::Engine {

/// Opened on "BackGroundUI" after the login, from the shop's return button and from the
/// end-of-run screen; never closed. Its exit slides the options window away while the shop
/// screen opens above it.
class MainUI : public Velk::Tool::UIBase {
public:
    static constexpr float kDropSeconds = 0.15f;
    static constexpr float kExitSeconds = 1;
    /// Where the exit puts the options window: far left of the view.
    static constexpr Platform::Vec3 kExitPosition{-30, 0, 0};

    MainUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/MainUI.prefab"; }

    Platform::Ref<Platform::GameObject> _TitleFrame;
    Platform::Ref<Platform::GameObject> _WindowBack;
    Platform::Ref<Velk::Tool::TouchButton> Setting_TouchButton;
    Platform::Ref<Velk::Tool::TouchButton> Rank_TouchButton;
    Platform::Ref<Velk::Tool::TouchButton> Game_TouchButton;
    Platform::Ref<Velk::Tool::TouchButton> GameTwo_TouchButton;
    Platform::Ref<Platform::GameObject> OptionsWindow;
    /// The options window's world position when Init ran.
    Platform::Vec3 OptionsWindowPosition{};
    /// Each button's object with its world position when Init ran, in the order they were kept.
    std::vector<std::pair<Platform::Ref<Platform::GameObject>, Platform::Vec3>> buttonInitialPositions;
    /// The exit's move of the options window, or none.
    Platform::TweenHandle myTween;

    void Init(Platform::GameObject* uiObject) override;
    /// State MainUI, the layout of Init back, the entry animation started, the battle clip on the
    /// background track at full volume, loose items destroyed.
    void Open() override;

    void RecordInitialButtonPositions();
    void ResetButtonPositions();
    /// The entry animation: 1.35 s of drops and clicks in game time; started and not awaited.
    Platform::Task<> MoveToTarget();
    /// The exit: the options window moves to kExitPosition in 1 s. The screen stays open.
    void AnimationClose();

    void OnSettingButton();
    void OnRankButton();
    void OnGameButton();
    /// The second game button's own handler; it does what the first does.
    void OnGameTwoButton();
};

}  // namespace Velk::Engine
