#pragma once
// The result popup after every battle that does not end the run: outcome, lives, wins, and the
// button back to the shop.
#include "platform/core/object.hpp"
#include "platform/ui/ui_text.hpp"
#include "screens/popup_slide.hpp"
#include "screens/setting_ui_data.hpp"

#include <memory>

namespace Velk::Engine {

class BattleEndUI : public PopupSlideUI {
public:
    BattleEndUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/BattleEndUI.prefab"; }

    /// The open data as a SettingUIData; none for any other kind. Nothing reads it.
    std::shared_ptr<SettingUIData> data;
    Platform::Ref<Platform::UIText> Title;
    Platform::Ref<Platform::UIText> Health;
    Platform::Ref<Platform::UIText> Win;

    void Init(Platform::GameObject* uiObject) override;
    /// Title by the battle state, the lives and wins lines, then the slide-in.
    void Open() override;
    /// The first press of an opening: the slide-out starts, the battle closes and the shop opens
    /// for the next round, all in this call. Later presses of the same opening do nothing.
    void OnCloseButton();

private:
    bool closing_ = false;
};

}  // namespace Velk::Engine
