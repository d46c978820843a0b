#pragma once
// The end-of-run screen: the run's total is added to the score and a short report typed out;
// its button returns to the main menu.
#include "platform/core/object.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/ui_text.hpp"
#include "screens/popup_slide.hpp"

#include <string>

namespace Velk::Engine {

class GameEndUI : public PopupSlideUI {
public:
    static constexpr float kTypingSeconds = 3;

    GameEndUI() {
        winScore = 10;
        losePenalty = -5;
        PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/GameEndUI.prefab";
    }

    /// "Desc": the report, rich text.
    Platform::Ref<Platform::UIText> Desc;
    int winScore;
    int losePenalty;

    void Init(Platform::GameObject* uiObject) override;
    /// Adds the run's total to the score and stores it, once per run end (a second opening of
    /// the same run end shows the report again and adds nothing); types the report; slides in.
    void Open() override;
    /// First listener of the close button: hides the screen at once.
    void OnCloseButton();
    /// Second listener: the slide-out, the battle's close and the main menu.
    void OnReturnToMenu();

    /// The report of a run with `wins` and `losses`, total `total`, new score `score`, and the
    /// realm ladder's next-stage line.
    static std::string Report(int wins, int losses, int total, int score, const std::string& nextStage);

private:
    Platform::TweenHandle typing_;
};

}  // namespace Velk::Engine
