#pragma once
// The leaderboard popup of the main menu: each opening sends the player's score and lists the
// ten best players, one coloured line each: position, nickname and realm.
#include "platform/core/object.hpp"
#include "platform/core/tasks.hpp"
#include "platform/ui/ui_text.hpp"
#include "screens/popup_slide.hpp"
#include "screens/setting_ui_data.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Velk::Engine {

class RankUI : public PopupSlideUI {
public:
    static constexpr int kTopCount = 10;

    RankUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/RankUI.prefab"; }

    /// The open data as a SettingUIData; none for any other kind. Nothing reads it.
    std::shared_ptr<SettingUIData> data;
    /// "Desc": the leaderboard lines, rich text.
    Platform::Ref<Platform::UIText> Desc;

    void Init(Platform::GameObject* uiObject) override;
    /// The slide-in, the score sent, the leaderboard read (neither awaited).
    void Open() override;
    /// Reads the top ten and writes them into "Desc"; a failure leaves the text as it is.
    Platform::Task<> GetData();
    /// Starts the slide-out and does not wait for it.
    void OnCloseButton();

    /// One line of the list, its line break included. `nickname` comes from another player:
    /// it is shown as plain text (ShownName); a value that is not a finite number reads 0.
    static std::string Line(int position, const std::optional<std::string>& nickname, double value,
                            const std::string& realm);
    /// A nickname as the list shows it: markup brackets replaced by their full-width forms, so no
    /// tag forms; control characters and line breaks removed; at most 32 characters.
    static std::string ShownName(std::string_view nickname);
    /// The score a realm is looked up by: the value truncated toward zero, 0 when not finite.
    static int ScoreOf(double value);
};

}  // namespace Velk::Engine
